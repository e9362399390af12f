// The one place where input is cut into lines: the console and every file reader.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace zelta {

// A line longer than this keeps its first kMaxLineLength characters; the rest up to
// the line end is dropped, so no input, however long, can exhaust memory. The line
// sources say when they cut one: a file reader refuses the file there.
inline constexpr std::size_t kMaxLineLength = std::size_t{16} << 20;

// What the file readers say of a line they cut, after "FILE, line N: ".
inline constexpr const char* kLineTooLong =
    "longer than the 16 MiB (16777216 bytes) a line may hold";

// Lines end at LF, at CR LF and at a lone CR (files from old editors). Other bytes,
// NUL included, belong to the line. A CR is taken as a line end at once, without
// waiting for the next character, so a console never blocks on it; an LF that
// follows it is dropped when the next line is read.
class LineSource {
 public:
  explicit LineSource(std::istream& in, std::size_t max_length = kMaxLineLength)
      : in_(in), max_(max_length) {}

  // The next line without its end. False at the end of the input: text that follows
  // the last line end still makes a line.
  bool next(std::string& text);

  // Forgets a pending CR, after the owner has repositioned the stream.
  void reset() { after_cr_ = false; }

  // The last line was longer than the limit and keeps only its first max_length bytes.
  bool cut() const { return cut_; }

 private:
  std::istream& in_;
  std::size_t max_;
  bool after_cr_ = false;  // the last line ended in CR
  bool cut_ = false;
};

// The same lines of a file read in blocks: the cutting of LineSource without a call per
// byte. It reads ahead, so it is for files only, never for a console.
class BlockLineSource {
 public:
  explicit BlockLineSource(std::istream& in, std::size_t max_length = kMaxLineLength,
                           std::size_t block = std::size_t{1} << 16)
      : in_(in), max_(max_length), buf_(block, '\0') {}

  // As LineSource::next.
  bool next(std::string& text);
  // As LineSource::cut.
  bool cut() const { return cut_; }

 private:
  bool fill();

  std::istream& in_;
  std::size_t max_;
  std::string buf_;
  std::size_t pos_ = 0, end_ = 0;
  bool after_cr_ = false;
  bool cut_ = false;
};

}  // namespace zelta
