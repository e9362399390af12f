// Internals shared by the readers of the files that ZELTA writes.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "files/written_file.hpp"
#include "text/fields.hpp"
#include "text/lines.hpp"

namespace zelta::written {

// Thrown by Lines::next at a line longer than kMaxLineLength: every line of these files
// is read whole or not at all. read_written_file makes it a failure at that line.
struct LongLine {
  int line;
};

// Lines of a file with their numbers.
class Lines {
 public:
  explicit Lines(std::istream& in) : source_(in) {}

  // The next line, or nullptr at the end of the file; LongLine at a line too long.
  const std::string* next();
  // The number of the line last taken by next().
  int number() const { return number_; }

 private:
  BlockLineSource source_;
  std::string line_;
  int number_ = 0;
};

// A number field as the program prints it (fixed, exponent with E or D, or the
// letterless exponent beyond +-99), or a field of asterisks (value NaN).
std::optional<double> field_number(std::string_view text);
// An integer field, or a field of asterisks (value NaN).
std::optional<double> field_integer(std::string_view text);

// The text of the first "[...]" at or after `from`, brackets included; `from` moves
// past it. Empty when there is none.
std::string bracketed(std::string_view line, std::size_t& from);

// The number that follows `key` in `line` (blanks skipped); absent when `key` is not
// in the line or no number follows it.
Number number_after(std::string_view line, std::string_view key);

// True when every line from here to the end is blank; the lines are taken.
bool rest_is_blank(Lines& lines);

// Statistics report lines from the current position of `lines` to the end of its
// definitions block; the reading stops at the line "STATISTICAL DEFINITIONS :" and
// checks the definitions that follow. nullopt with `failure` set when it is not one.
std::optional<Statistics> read_statistics(Lines& lines, ReadFailure& failure);

// Readers of the kinds whose first lines say what they are; `first` holds lines 1 to 3
// (fewer when the file is shorter), already taken from `lines`.
ReadResult read_table_or_deviation(FileKind kind, const std::string (&first)[3], Lines& lines,
                                   RowSink& sink);
ReadResult read_statistics_file(const std::string (&first)[3], Lines& lines);
ReadResult read_fit_report(const std::string (&first)[3], Lines& lines, RowSink& sink);

inline ReadResult fail(int line, std::string what) {
  return ReadResult{std::nullopt, ReadFailure{line, std::move(what)}};
}

}  // namespace zelta::written
