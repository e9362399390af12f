// The records of ZELTA.DAT, found where the program finds it.
#include <dlfcn.h>
#include <pybind11/stl.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/component.hpp"
#include "files/zelta_dat_location.hpp"
#include "python/module.hpp"
#include "text/fields.hpp"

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
    if (source.path.empty()) {
      PyErr_SetString(PyExc_FileNotFoundError, source.not_found.c_str());
      throw py::error_already_set();
    }
    file = source.path;
  }
  std::string error;
  std::optional<ZeltaDat> dat = ZeltaDat::open(file, error);
  if (!dat) {
    std::error_code ec;
    const std::string text = file + ": " + error;
    PyErr_SetString(std::filesystem::exists(file, ec) ? PyExc_OSError : PyExc_FileNotFoundError,
                    text.c_str());
    throw py::error_already_set();
  }
  return std::move(*dat);
}

namespace {

// (path, [(index, name, Tc [K], Pc [torr], om, Tm [K], Mw [g/mol] or None), ...])
py::tuple read_components(const std::optional<std::string>& path) {
  ZeltaDat dat = open_components(path.value_or(""));
  py::list records;
  for (;;) {
    const DatRead read = dat.next();
    if (read.status == DatRead::Status::malformed)
      throw py::value_error(malformed_record_message(read.line, dat.path()));
    if (read.status == DatRead::Status::end_of_file) {
      if (read.cut_short)
        throw py::value_error(dat.path() + ", line " + std::to_string(read.line) +
                              ": expected the rest of a record; the file ends inside it");
      break;
    }
    const DatRecord& r = read.record;
    const std::optional<double> mw = mw_from_shown(r.MW);
    records.append(py::make_tuple(r.index, fields::rtrim(r.NAME), r.TC, r.PC, r.OM, r.TM,
                                  mw ? py::object(py::float_(*mw)) : py::object(py::none())));
  }
  return py::make_tuple(dat.path(), records);
}

}  // namespace

void define_components(py::module_& m) {
  m.def("read_components", &read_components, py::arg("path") = py::none(),
        "(path read, records of (index, name, Tc [K], Pc [torr], om, Tm [K], Mw or None)).");
}

}  // namespace zelta::python
