// Free-form records from a text file: values over one or more lines, quoted names.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "text/lines.hpp"

namespace zelta {

// Reads values the way every data file of the program is read: each record starts on
// a new line, may continue over lines, and whatever follows its last value on its last
// line is ignored. Tracks the line number for messages.
class RecordReader {
 public:
  explicit RecordReader(std::istream& in) : in_(in), lines_(in) {}

  // The next whole line (CR LF and a lone CR read as LF); nullopt at the end of the file.
  std::optional<std::string> line();

  // The next value of the current record, moving to further lines as needed;
  // nullopt at the end of the file, and at a line longer than kMaxLineLength, where
  // the reading stops (long_line()).
  std::optional<std::string> value();

  enum class Quoted { ok, end_of_file, no_apostrophe };
  // A name enclosed in apostrophes, '' standing for one apostrophe; a line end
  // inside the name is not part of it. Only the first `max_length` characters are
  // kept: a name without its closing apostrophe may run on to the end of the file.
  Quoted quoted(std::string& text, std::size_t max_length = std::string::npos);

  // Ends the current record: the rest of its last line is dropped.
  void end_record() { pos_ = std::string::npos; }

  // Forgets the position, after the stream has been rewound by the owner.
  void reset(int line_number = 0);

  int line_number() const { return line_no_; }

  // The line, longer than kMaxLineLength, at which the values stopped; 0 when none.
  // Its values could not all be read, so none after it is. line() hands such a line on
  // cut: the comment lines it reads are skipped.
  int long_line() const { return long_line_; }

 private:
  bool fill();  // loads the next line when the current one is used up

  std::istream& in_;
  LineSource lines_;
  std::string buf_;
  std::size_t pos_ = std::string::npos;  // npos: no current line
  int line_no_ = 0;
  int long_line_ = 0;
};

}  // namespace zelta
