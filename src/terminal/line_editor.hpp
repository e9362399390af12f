// Line editing and history at a terminal, through libedit, which is loaded only then.
// Piped input never comes here.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "text/lines.hpp"

namespace zelta {

class LineEditor {
 public:
  // A line holds at most `max_length` characters; further ones are not taken.
  LineEditor(std::FILE* in, std::FILE* out, std::FILE* err,
             std::size_t max_length = kMaxLineLength);
  ~LineEditor();
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  // One answer: the open line is redrawn as the prompt, the user edits the line
  // (history with the arrow keys, Tab completing file names when `kind` says so).
  // Nothing at the end of input.
  std::optional<std::string> read(std::string_view open_line, InputKind kind);
  // False when the editor could not be set up; answers then come from the stream.
  bool ready() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The console's line reader for this process: a LineEditor when standard input and
// standard output are both terminals, else none (answers come from standard input as they are).
Console::LineReader terminal_line_reader();

}  // namespace zelta
