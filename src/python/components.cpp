// The records of ZELTA.DAT, found where the program finds it.
#include <dlfcn.h>
#include <pybind11/stl.h>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "api/components.hpp"
#include "core/component.hpp"
#include "files/zelta_dat_location.hpp"
#include "python/file_errors.hpp"
#include "python/module.hpp"
#include "text/fields.hpp"
#include "text/utf8.hpp"

namespace zelta::python {

namespace py = pybind11;

namespace {

// The places the program would look, with the installed copy of this module's own prefix:
// the module sits in PREFIX/lib/python3.X/dist-packages/zelta/ (or lib/python3/...), the
// data in PREFIX/share/zelta/, as the executable finds its copy from PREFIX/bin. The
// interpreter's own path says nothing about where the module was installed.
ZeltaDatPlaces places_of_this_module() {
  ZeltaDatPlaces places = ZeltaDatPlaces::of_this_process();
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&places_of_this_module), &info) != 0 && info.dli_fname) {
    std::error_code ec;
    const std::filesystem::path module = std::filesystem::weakly_canonical(info.dli_fname, ec);
    const std::filesystem::path data = module.parent_path() / "../../../../share/zelta";
    if (!ec && std::filesystem::is_directory(data, ec))
      places.installed = std::filesystem::weakly_canonical(data, ec) / "ZELTA.DAT";
  }
  return places;
}

}  // namespace

ZeltaDat open_components(const std::string& path) {
  std::string file = path;
  if (file.empty()) {
    const ZeltaDatSource source = find_zelta_dat(places_of_this_module());
    if (source.path.empty()) { raise_error(api::ErrorKind::not_found, source.not_found); }
    file = source.path;
  }
  std::string error;
  std::optional<ZeltaDat> dat = ZeltaDat::open(file, error);
  if (!dat) {
    std::error_code ec;
    const api::ErrorKind kind = std::filesystem::is_directory(file, ec)
                                    ? api::ErrorKind::is_directory
                                : std::filesystem::exists(file, ec) ? api::ErrorKind::io
                                                                    : api::ErrorKind::not_found;
    raise_error(kind, file + ": " + error);
  }
  return std::move(*dat);
}

namespace {

// A record for the package: (index, name, Tc [K], Pc [torr], om, Tm [K], Mw [g/mol] or
// None, line, why it cannot be used or None). The name decoded as the commands show it.
py::tuple record_tuple(const api::ComponentRecord& c) {
  const DatRecord& r = c.record;
  const std::optional<double> mw = mw_from_shown(r.MW);
  return py::make_tuple(
      r.index, utf8::printable(r.NAME), r.TC, r.PC, r.OM, r.TM,
      mw ? py::object(py::float_(*mw)) : py::object(py::none()), c.line,
      c.refusal.empty() ? py::object(py::none()) : py::object(py::str(exception_text(c.refusal))));
}

api::ComponentFile component_file(const std::optional<py::bytes>& path) {
  ZeltaDat dat = open_components(path ? path_arg(*path) : std::string());
  return api::read_component_file(dat, dat.path());
}

// (path read, [record, ...], why the reading stopped or None).
py::tuple read_components(const std::optional<py::bytes>& path) {
  const api::ComponentFile file = component_file(path);
  py::list records;
  for (const api::ComponentRecord& c : file.records) records.append(record_tuple(c));
  return py::make_tuple(
      exception_text(file.label), records,
      file.stop.empty() ? py::object(py::none()) : py::object(py::str(exception_text(file.stop))));
}

// The record `key` names: an index (int) or what a person types (str).
py::tuple find_component(const std::variant<std::int64_t, std::string>& key,
                         const std::optional<py::bytes>& path) {
  const api::ComponentFile file = component_file(path);
  try {
    if (const auto* index = std::get_if<std::int64_t>(&key))
      return record_tuple(api::find_component(file, *index));
    return record_tuple(api::find_component(file, std::get<std::string>(key)));
  } catch (const api::Error& e) { raise_error(e, true); }
}

}  // namespace

void define_components(py::module_& m) {
  m.def("read_components", &read_components, py::arg("path") = py::none(),
        "(path read, [(index, name, Tc [K], Pc [torr], om, Tm [K], Mw or None, line, "
        "refusal or None)], why the reading stopped or None).");
  m.def("find_component", &find_component, py::arg("key"), py::arg("path") = py::none(),
        "The record of ZELTA.DAT that an index or a name picks, as read_components gives it.");
}

}  // namespace zelta::python
