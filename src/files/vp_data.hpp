// The points of a fit run from a VP data file (three comment lines, then records of
// temperature, vapour pressure and a set integer), and the scratch lines that carry
// the records of selected sets.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <span>
#include <string>

#include "core/fit.hpp"
#include "files/data_file.hpp"
#include "files/file_table.hpp"

namespace zelta {

// One record on its way to the fit's points; `line` is the file line where it ended.
struct VpRecord {
  double T = 0;
  double P = 0;
  std::int32_t ID = 0;
  int line = 0;
};

// All data sets: as many records as d holds (the menus' 300), up to the end of the
// data, into d (emptied first). Returns the line of a point with P <= 0, which the fit cannot take
// (its logarithm), or 0; the reading stops there.
int read_all_points(DataFileReader& r, FitPoints& d);

// Selected data sets: for each set integer in the order given, every record of the
// file whose integer without its sign equals it, handed to `keep` in file order. The
// first pass reads from `first`, which stands after the comment lines; the file is
// rewound and its comments skipped for each further pass, so `first` keeps how the
// data of the file ended. Only the first `limit` selected records (the menus' 300),
// which the fit uses, go to `keep`. A selected point with P <= 0 that would be stored
// stops the selection.
struct SetsRead {
  std::int64_t total = 0;     // records handed to keep, at most limit
  int bad_pressure_line = 0;  // the line of a point with P <= 0
  bool rewind_failed = false;
};
SetsRead select_sets(DataFileReader& first, std::istream& in, const std::function<bool()>& rewind,
                     std::span<const std::int32_t> sets,
                     const std::function<void(const VpRecord&)>& keep,
                     std::size_t limit = kMaxFitPoints);

// The most set integers a selection names.
inline constexpr int kMaxSelectedSets = 25;

// Selected data sets as the fit takes them: select_sets over the input file (rewound
// for each further set), each record kept as a scratch line (as many as d holds), and
// the points read back from the scratch file, so T and P are those of the scratch line's 9 digits.
// `data` stands after the comment lines of `in`.
struct SelectedPoints {
  enum class Status { ok, bad_pressure, rewind_failed, scratch_failed } status = Status::ok;
  int line = 0;   // bad_pressure: the line of the point with P <= 0
  int error = 0;  // rewind_failed, scratch_failed: the errno
};
SelectedPoints read_selected_points(DataFileReader& data, InputFile& in, ScratchFile& scratch,
                                    std::span<const std::int32_t> sets, FitPoints& d);

// Reads back the first `count` scratch lines, storing as many points as d holds into d
// (emptied first); false when a line is missing or is not a scratch line.
bool read_scratch(std::istream& in, std::int64_t count, FitPoints& d);

// One scratch line: a blank, T and P in exponent form 16 wide with 9 digits, a blank
// before each, the integer 7 wide.
std::string scratch_line(double T, double P, std::int32_t ID);
// The record of a scratch line; false when it is not one.
bool parse_scratch_line(const std::string& line, double& T, double& P, std::int32_t& ID);

}  // namespace zelta
