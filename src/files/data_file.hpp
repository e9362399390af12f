// Data files of temperature, value and set index: three comment lines, then free-form
// records. Deviation files read the same way, so the statistics use this reader too.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>

#include "files/record_reader.hpp"

namespace zelta {

struct DataPoint {
  double T = 0;  // as read, in the data's unit
  double X = 0;  // the property, or the deviation
  std::int32_t index = 0;
};

class DataFileReader {
 public:
  // Why the data ended. long_line: a record line longer than kMaxLineLength, whose
  // values could not all be read.
  enum class End { not_yet, end_of_file, index_zero, short_header, bad_record, long_line };

  explicit DataFileReader(std::istream& in) : reader_(in) {}

  // Reads and ignores the three comment lines; false when the file has fewer.
  bool skip_comments();
  // The next record; nullopt when the data end (index 0, end of file, or a record
  // that does not hold two numbers and a 32-bit integer).
  std::optional<DataPoint> next();

  End end() const { return end_; }
  // The three fields of the record last read, spelled as in the file.
  const std::array<std::string, 3>& fields() const { return text_; }
  // The line where the data ended (the last line read).
  int line() const { return reader_.line_number(); }

 private:
  RecordReader reader_;
  End end_ = End::not_yet;
  std::array<std::string, 3> text_;
};

}  // namespace zelta
