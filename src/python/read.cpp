// Any file that ZELTA writes or reads, through the readers `zelta csv` uses: the rows
// gathered into columns, the header values into a dict. A data file is read as csv reads
// it (api/data_reading.hpp): in the units it is in, shown in the units asked, its columns
// named and its values converted as csv heads and lists them.
#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "api/data_reading.hpp"
#include "api/error.hpp"
#include "files/written_file.hpp"
#include "python/arguments.hpp"
#include "python/file_errors.hpp"
#include "python/module.hpp"
#include "text/utf8.hpp"

namespace zelta::python {
namespace {

// The cells of one table, column by column: a column is text when a cell in it holds
// text that is no number (a component name); a field of asterisks is a number, NaN. Each
// column is one vector of values, handed to numpy as it is (no copy), and the texts of
// the cells that hold text, so that a long file costs little more than its arrays.
class Columns {
 public:
  void add(std::span<const Cell> cells) {
    if (cells.size() > columns_.size()) {
      const std::size_t old = columns_.size();
      columns_.resize(cells.size());
      for (std::size_t i = old; i < columns_.size(); ++i)
        columns_[i].values.resize(rows_, kMissing);
    }
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      Column& column = columns_[i];
      const Cell c = i < cells.size() ? cells[i] : Cell{};
      column.values.push_back(c.value);
      if (std::isnan(c.value) && !c.text.empty()) {
        column.texts.emplace_back(rows_, utf8::printable(c.text));
        if (!all_stars(c.text)) column.text = true;
      }
    }
    ++rows_;
  }

  // Each finite value of column i replaced by f(value); text and NaN left as they are.
  template <typename F>
  void convert(std::size_t i, const F& f) {
    if (i >= columns_.size() || columns_[i].text) return;
    for (double& v : columns_[i].values)
      if (std::isfinite(v)) v = f(v);
  }

  // The columns under their names: float64 arrays (int64 for the columns of whole
  // numbers: indexes, set ids, counts), or lists of str. The columns are given up.
  py::dict take(const std::vector<std::string>& names) {
    py::dict out;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const py::str name(utf8::printable(names[i]));
      if (i >= columns_.size()) {
        out[name] = handed_over(std::vector<double>(rows_, kMissing), is_integer_column(names[i]));
        continue;
      }
      Column& column = columns_[i];
      if (column.text) {
        py::list texts(static_cast<py::ssize_t>(rows_));
        for (std::size_t j = 0; j < rows_; ++j) texts[j] = py::str("");
        for (auto& [row, text] : column.texts) texts[row] = py::str(text);
        out[name] = texts;
      } else {
        out[name] = handed_over(std::move(column.values), is_integer_column(names[i]));
      }
      column = Column{};
    }
    return out;
  }

 private:
  struct Column {
    std::vector<double> values;
    std::vector<std::pair<std::size_t, std::string>> texts;
    bool text = false;
  };

  static bool is_integer_column(std::string_view name) {
    for (const char* word : {"Index", "index", "ID", "Set ID", "N", "NS", "Grid"})
      if (name == word) return true;
    return false;
  }

  // The values as a numpy array that owns them: int64 where asked and every value is
  // a whole number that float64 holds exactly, float64 otherwise.
  static py::array handed_over(std::vector<double>&& values, bool integer) {
    constexpr double kExact = 9007199254740992.0;  // 2^53
    const auto n = static_cast<py::ssize_t>(values.size());
    if (n == 0)
      return integer ? py::array(py::array_t<std::int64_t>(0)) : py::array(py::array_t<double>(0));
    integer = integer && std::all_of(values.begin(), values.end(), [&](double v) {
                return v == std::trunc(v) && std::fabs(v) <= kExact;
              });
    auto* held = new std::vector<double>(std::move(values));
    const py::capsule owner(held, [](void* p) { delete static_cast<std::vector<double>*>(p); });
    if (!integer) return py::array_t<double>(n, held->data(), owner);
    // The same storage, each value rewritten as the bytes of its int64.
    for (double& v : *held) {
      const auto k = static_cast<std::int64_t>(v);
      std::memcpy(&v, &k, sizeof k);
    }
    return py::array_t<std::int64_t>(n, reinterpret_cast<const std::int64_t*>(held->data()), owner);
  }

  std::size_t rows_ = 0;
  std::vector<Column> columns_;
};

class Gather : public RowSink {
 public:
  void point(std::span<const Cell> cells, int) override { points.add(cells); }
  void grid_line(int grid, std::span<const Cell> cells, int) override {
    // Under its grid's number, 1 for the report's first, as zelta csv --grid lists it.
    with_grid_.assign(1, Cell{"", static_cast<double>(grid + 1)});
    with_grid_.insert(with_grid_.end(), cells.begin(), cells.end());
    grids.add(with_grid_);
  }
  Columns points, grids;

 private:
  std::vector<Cell> with_grid_;
};

// A statistics file's rows as zelta csv lists them: one a set, then all the points
// under set id 0 (no set has that id).
void add_statistics_rows(const Statistics& s, Columns& rows) {
  for (const auto& set : s.sets) {
    const Cell cells[5] = {{set.id.text, set.id.value},
                           {set.NS.text, set.NS.value},
                           {set.RMS.text, set.RMS.value},
                           {set.AAD.text, set.AAD.value},
                           {set.BIAS.text, set.BIAS.value}};
    rows.add(cells);
  }
  const Cell all[5] = {{"all", 0.0},
                       {s.N.text, s.N.value},
                       {s.RMS.text, s.RMS.value},
                       {s.AAD.text, s.AAD.value},
                       {s.BIAS.text, s.BIAS.value}};
  rows.add(all);
}

// An absent value becomes None, which keeps it apart from NaN. A present one is always a float,
// counts such as N included.
py::object number(const Number& n) {
  return n.present() ? py::object(py::float_(n.value)) : py::object(py::none());
}

py::dict statistics(const Statistics& s) {
  py::dict out;
  out["N"] = number(s.N);
  out["RMS"] = number(s.RMS);
  out["AAD"] = number(s.AAD);
  out["BIAS"] = number(s.BIAS);
  py::list sets;
  for (const auto& set : s.sets) {
    py::dict d;
    d["id"] = number(set.id);
    d["NS"] = number(set.NS);
    d["RMS"] = number(set.RMS);
    d["AAD"] = number(set.AAD);
    d["BIAS"] = number(set.BIAS);
    sets.append(d);
  }
  out["sets"] = sets;
  return out;
}

py::object fit_results(const FitResults& f) {
  if (!f.present) return py::none();
  py::dict out;
  const std::pair<const char*, const Number*> fields[] = {
      {"C1", &f.C1},        {"C2", &f.C2},     {"INFO", &f.INFO},   {"Tc", &f.Tc},
      {"Pc", &f.Pc},        {"om", &f.om},     {"N", &f.N},         {"RMSY", &f.RMSY},
      {"RMS1Y", &f.RMS1Y},  {"RMSP", &f.RMSP}, {"RMS1P", &f.RMS1P}, {"AAD1P", &f.AAD1P},
      {"BIAS1P", &f.BIAS1P}};
  for (const auto& [name, n] : fields) out[name] = number(*n);
  return out;
}

// These words are what Python code receives as the kind. The return after the switch serves a
// value that matches no case.
constexpr const char* kind_word(FileKind kind) {
  switch (kind) {
    case FileKind::vp_table: return "vp_table";
    case FileKind::hv_table: return "hv_table";
    case FileKind::vp_deviation: return "vp_deviation";
    case FileKind::hv_deviation: return "hv_deviation";
    case FileKind::statistics: return "statistics";
    case FileKind::fit_report: return "fit_report";
    case FileKind::data_file: return "data_file";
    case FileKind::zelta_dat: return "zelta_dat";
  }
  return "file";
}

// The short name of a unit keyword's value, or nullopt for None; TypeError for what is
// no str.
std::optional<std::string> unit_word(const py::object& value, const char* keyword) {
  if (value.is_none()) return std::nullopt;
  if (!py::isinstance<py::str>(value))
    throw py::type_error(
        api::argument_message(keyword, shown_object(value), "a unit is named by a str"));
  return value.cast<std::string>();
}

[[noreturn]] void refuse(const char* keyword, const std::string& value, const std::string& why) {
  raise_error(api::ErrorKind::bad_value, api::argument_message(keyword, "'" + value + "'", why));
}

// How a data file is read, from the keywords: kind "hv" (else VP data), the data's units
// (data_t_unit, data_p_unit, hv_unit; C, torr and kJ/mol by default) and the units shown
// (t_unit, p_unit; by default the data's). What does not go together is refused as csv
// refuses it, naming the keyword.
api::DataReading reading_of(const std::optional<std::string>& kind, const py::object& t_unit,
                            const py::object& p_unit, const py::object& data_t_unit,
                            const py::object& data_p_unit, const py::object& hv_unit) {
  api::DataReading reading;
  if (kind && *kind != "vp" && *kind != "hv")
    refuse("kind", *kind, "None (by the layout), 'vp' or 'hv'");
  reading.hv = kind == "hv";
  if (const auto w = unit_word(t_unit, "t_unit"))
    reading.shown_t = temperature_unit_arg(*w, "t_unit");
  if (const auto w = unit_word(p_unit, "p_unit")) reading.shown_p = pressure_unit_arg(*w, "p_unit");
  if (const auto w = unit_word(data_t_unit, "data_t_unit")) {
    reading.t_unit = temperature_unit_arg(*w, "data_t_unit");
    reading.t_unit_given = true;
  }
  if (const auto w = unit_word(data_p_unit, "data_p_unit")) {
    reading.p_unit = pressure_unit_arg(*w, "data_p_unit");
    reading.p_unit_given = true;
  }
  if (const auto w = unit_word(hv_unit, "hv_unit")) {
    reading.hv_unit = hv_unit_arg(*w, "hv_unit");
    reading.hv_unit_given = true;
  }
  if (reading.hv_unit_given && !reading.hv)
    refuse("hv_unit", std::string(unit_row(reading.hv_unit).word), "for Hv data: add kind='hv'");
  if (reading.hv && reading.shown_p)
    refuse("p_unit", std::string(unit_row(*reading.shown_p).word),
           "for VP data; Hv data (kind='hv') take hv_unit=");
  if (reading.hv && reading.p_unit_given)
    refuse("data_p_unit", std::string(unit_row(reading.p_unit).word),
           "for VP data; Hv data (kind='hv') take hv_unit=");
  return reading;
}

// (kind, columns, grid columns or None, header)
py::tuple read_file(const py::bytes& path_bytes, const std::optional<std::string>& kind,
                    const py::object& t_unit, const py::object& p_unit,
                    const py::object& data_t_unit, const py::object& data_p_unit,
                    const py::object& hv_unit) {
  const std::string path = path_arg(path_bytes);
  const api::DataReading reading =
      reading_of(kind, t_unit, p_unit, data_t_unit, data_p_unit, hv_unit);
  Gather rows;
  ReadResult r;
  {
    py::gil_scoped_release release;
    r = api::read_judged_file(path, rows, reading);
    // A data file's temperatures and pressures in the units shown, each the value
    // zelta csv lists: the same conversion, the same digits.
    if (r.info && r.info->kind == FileKind::data_file) {
      if (reading.converts_t())
        rows.points.convert(
            0, [&](double t) { return api::shown_value(reading.shown_temperature(t)); });
      if (!reading.hv && reading.converts_p())
        rows.points.convert(1,
                            [&](double p) { return api::shown_value(reading.shown_pressure(p)); });
    }
  }
  if (!r.info) {
    const ReadFailure& f = r.failure;
    const api::ErrorKind kind = f.line > 0     ? api::ErrorKind::malformed
                                : f.error != 0 ? api::error_kind_of_errno(f.error)
                                               : api::ErrorKind::io;
    raise_error(kind, failure_message(path, f));
  }
  const FileInfo& info = *r.info;
  const bool data = info.kind == FileKind::data_file;
  if (!data && kind)
    refuse("kind", *kind, "for data files; " + path + " is a " + std::string(kind_name(info.kind)));
  if (const std::string why =
          api::named_units_conflict(reading, info, path, api::ArgumentStyle::keywords);
      !why.empty())
    raise_error(api::ErrorKind::bad_value, why);
  py::dict header;
  header["kind_name"] = !data        ? std::string(kind_name(info.kind))
                        : reading.hv ? "Hv data file"
                                     : "VP data file";
  header["description"] = utf8::printable(info.description);
  header["Tc"] = number(info.TC);
  header["Pc"] = number(info.PC);
  header["om"] = number(info.OM);
  header["Mw"] = number(info.MW);
  header["t_label"] = utf8::printable(info.t_label);
  header["value_label"] = utf8::printable(info.value_label);
  header["relative"] = info.relative;
  header["statistics"] = info.statistics ? py::object(statistics(*info.statistics)) : py::none();
  header["fit"] = fit_results(info.fit);
  header["grids"] = info.grids;
  py::object grid = py::none();
  if (info.kind == FileKind::fit_report) grid = rows.grids.take(api::grid_columns(info));
  if (info.kind == FileKind::statistics && info.statistics)
    add_statistics_rows(*info.statistics, rows.points);
  // A data file names no unit: its columns are named in the units it is shown in, as
  // zelta csv heads them.
  const char* word = !data ? kind_word(info.kind) : reading.hv ? "hv_data" : "vp_data";
  return py::make_tuple(word, rows.points.take(data ? api::data_columns(reading) : info.columns),
                        grid, header);
}

}  // namespace

void define_read(py::module_& m) {
  m.def("read_file", &read_file, py::arg("path"), py::arg("kind") = py::none(),
        py::arg("t_unit") = py::none(), py::arg("p_unit") = py::none(),
        py::arg("data_t_unit") = py::none(), py::arg("data_p_unit") = py::none(),
        py::arg("hv_unit") = py::none(),
        "(kind, columns, grid columns or None, header) of the file at path (bytes), a data "
        "file read and shown in the units the keywords give.");
}

}  // namespace zelta::python
