// VP data files of the fit: three comment lines, then records of temperature, vapour
// pressure and a set integer; and the scratch lines that carry selected records.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <span>
#include <string>

#include "core/fit.hpp"
#include "files/record_reader.hpp"

namespace zelta {

inline constexpr int kCommentLines = 3;

// One data record; `line` is the file line of its pressure (for messages).
struct VpRecord {
  enum class Status { record, end, malformed };
  Status status = Status::end;  // end: end of file or integer 0
  double T = 0;
  double P = 0;
  std::int32_t ID = 0;
  int line = 0;  // malformed: the line of the value that cannot be read
};

// Reads the next record: two numbers and an integer, over as many lines as needed.
VpRecord read_vp_record(RecordReader& r);

// Skips the comment lines; a file shorter than that simply has no data.
void skip_comments(RecordReader& r);

// How a reading of points ended, beyond the points themselves.
struct PointsRead {
  int malformed_line = 0;     // a record that cannot be read stopped the reading
  int bad_pressure_line = 0;  // a point with P <= 0: the run cannot go on
};

// All data sets: at most 300 records after the comments, up to the end or an integer
// 0, into d (which is emptied first).
PointsRead read_all_points(RecordReader& r, FitData& d);

// Selected data sets: for each set integer in the order given, every record of the
// file whose integer without its sign equals it, handed to `keep` in file order; the
// file is rewound (and its comments skipped) after each pass. A malformed record ends
// each pass like the end of the data; a selected point with P <= 0 that would be
// stored (among the first 300) stops the selection.
struct SetsRead : PointsRead {
  std::int64_t total = 0;  // records handed to keep
  bool rewind_failed = false;
};
SetsRead select_sets(RecordReader& r, const std::function<bool()>& rewind,
                     std::span<const std::int32_t> sets,
                     const std::function<void(const VpRecord&)>& keep);

// Reads back the first `count` scratch lines, storing at most 300 points into d
// (emptied first); false when a line is missing or is not a scratch line.
bool read_scratch(std::istream& in, std::int64_t count, FitData& d);

// One scratch line: a blank, T and P in exponent form 16 wide with 9 digits, a blank
// before each, the integer 7 wide.
std::string scratch_line(double T, double P, std::int32_t ID);
// The record of a scratch line; false when it is not one.
bool parse_scratch_line(const std::string& line, double& T, double& P, std::int32_t& ID);

}  // namespace zelta
