// Any file that ZELTA writes or reads, through the readers `zelta csv` uses: the rows
// gathered into columns, the header values into a dict.
#include <pybind11/stl.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/written_file.hpp"
#include "python/arguments.hpp"
#include "python/module.hpp"

namespace zelta::python {
namespace {

// The cells of one table, column by column: a column is text when a cell in it holds
// text that is no number (a component name); a field of asterisks is a number, NaN.
class Columns {
 public:
  // Rows may differ in length. All columns keep exactly rows_ entries: a wider row adds columns
  // filled back to the first row, and a shorter one is padded with default cells. If two rows of 3
  // cells are followed by one of 4, the fourth column starts with two kMissing.
  void add(std::span<const Cell> cells) {
    if (cells.size() > values_.size()) {
      values_.resize(cells.size(), std::vector<double>(rows_, kMissing));
      texts_.resize(cells.size(), std::vector<std::string>(rows_));
      text_.resize(cells.size(), false);
    }
    for (std::size_t i = 0; i < values_.size(); ++i) {
      const Cell c = i < cells.size() ? cells[i] : Cell{};
      values_[i].push_back(c.value);
      // The text is stored for number columns too, since a column may turn into text at a later
      // row and then needs the earlier cells as text.
      texts_[i].emplace_back(c.text);
      if (std::isnan(c.value) && !c.text.empty() && !all_stars(c.text)) text_[i] = true;
    }
    // Counted last, because the widening above needs the number of rows before this one.
    ++rows_;
  }

  // The columns under their names: float64 arrays, or lists of str.
  py::dict take(const std::vector<std::string>& names) const {
    py::dict out;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i < values_.size() && text_[i]) {
        out[py::str(names[i])] = py::cast(texts_[i]);
        continue;
      }
      FloatArray a(static_cast<py::ssize_t>(rows_));
      for (std::size_t j = 0; j < rows_; ++j)
        a.mutable_data()[j] = i < values_.size() ? values_[i][j] : kMissing;
      out[py::str(names[i])] = a;
    }
    return out;
  }

 private:
  std::size_t rows_ = 0;
  std::vector<std::vector<double>> values_;
  std::vector<std::vector<std::string>> texts_;
  std::vector<bool> text_;
};

// Runs while read_file has released the GIL, so its methods may gather C++ data only and must not
// touch a Python object.
class Gather : public RowSink {
 public:
  void point(std::span<const Cell> cells, int) override { points.add(cells); }
  void grid_line(int grid, std::span<const Cell> cells, int) override {
    // Under its grid's number, 1 for the report's first, as zelta csv --grid lists it.
    std::vector<Cell> with_grid{{"", static_cast<double>(grid + 1)}};
    // The number cell has empty text, so the grid column can never be turned into a text column.
    with_grid.insert(with_grid.end(), cells.begin(), cells.end());
    grids.add(with_grid);
  }
  Columns points, grids;
};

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
  // None tells a caller that the file holds no fit, as opposed to a fit whose fields are all None.
  if (!f.present) return py::none();
  py::dict out;
  const std::pair<const char*, const Number*> fields[] = {
      {"C1", &f.C1},     {"C2", &f.C2},       {"INFO", &f.INFO},   {"Tc", &f.Tc},
      {"Pc", &f.Pc},     {"om", &f.om},       {"N", &f.N},         {"RMSY", &f.RMSY},
      {"RMS1Y", &f.RMS1Y}, {"RMSP", &f.RMSP}, {"RMS1P", &f.RMS1P}, {"AAD1P", &f.AAD1P},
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

// (kind, columns, grid columns or None, header)
py::tuple read_file(const std::string& path) {
  Gather rows;
  ReadResult r;
  {
    // Other Python threads may run during the read. The block ends before the failure is examined,
    // because raising and building dicts need the GIL again.
    py::gil_scoped_release release;
    r = read_written_file(path, rows);
  }
  if (!r.info) {
    const std::string text = failure_message(path, r.failure);
    // A failure with a line number concerns the file's content and is a ValueError. Without one it
    // concerns the file itself, and the exact wording of `what` selects the OSError subclass, so
    // those strings must match the reader's.
    if (r.failure.line > 0) throw py::value_error(text);
    PyObject* type = r.failure.what == "no such file"    ? PyExc_FileNotFoundError
                     : r.failure.what == "is a directory" ? PyExc_IsADirectoryError
                                                          : PyExc_OSError;
    PyErr_SetString(type, text.c_str());
    throw py::error_already_set();
  }
  // A reference into `r`, which therefore has to outlive its use below.
  const FileInfo& info = *r.info;
  py::dict header;
  header["kind_name"] = std::string(kind_name(info.kind));
  header["description"] = info.description;
  header["Tc"] = number(info.TC);
  header["Pc"] = number(info.PC);
  header["om"] = number(info.OM);
  header["Mw"] = number(info.MW);
  header["t_label"] = info.t_label;
  header["value_label"] = info.value_label;
  header["relative"] = info.relative;
  header["statistics"] = info.statistics ? py::object(statistics(*info.statistics)) : py::none();
  header["fit"] = fit_results(info.fit);
  header["grids"] = info.grids;
  py::object grid = py::none();
  if (info.kind == FileKind::fit_report) {
    std::vector<std::string> names = info.grid_columns;
    // "Grid" goes in front to line up with the number that Gather::grid_line puts before the
    // cells. A fit report without grid lines gives empty columns, not None.
    names.insert(names.begin(), "Grid");
    grid = rows.grids.take(names);
  }
  return py::make_tuple(kind_word(info.kind), rows.points.take(info.columns), grid, header);
}

}  // namespace

void define_read(py::module_& m) {
  m.def("read_file", &read_file, py::arg("path"));
}

}  // namespace zelta::python
