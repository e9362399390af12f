// The console: line output, prompts, and the free-form readers for every answer.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "text/lines.hpp"

namespace zelta {

// Thrown when the input ends at any prompt; caught once, at the top of the run.
class EndOfInput : public std::runtime_error {
 public:
  EndOfInput() : std::runtime_error("end of input") {}
};

// Thrown when reading an answer fails (an I/O error, a folder as standard input): not
// the end of the input, and not to be taken for it.
class InputError : public std::runtime_error {
 public:
  explicit InputError(int error) : std::runtime_error("input error"), error_(error) {}
  int error() const { return error_; }

 private:
  int error_;
};

// What an answer is for: a line editor at a terminal completes file names.
enum class InputKind { text, file_name };

class Console {
 public:
  // Runs a line handed over by the pause; the default is the command interpreter.
  using Shell = std::function<void(const std::string&)>;
  // Reads one answer at a terminal instead of the input stream. It gets the text
  // already shown on the cursor's line (the prompt) and returns the typed line without
  // its line end, or nothing at the end of input.
  using LineReader =
      std::function<std::optional<std::string>(std::string_view open_line, InputKind kind)>;

  // The default: the line goes to the operating system's command interpreter.
  static Shell command_interpreter();

  Console(std::istream& in, std::ostream& out);

  // One screen line: the text and a line end.
  void line(std::string_view text = {});
  // A prompt: the text, flushed, with the cursor left after it.
  void prompt(std::string_view text);
  // Text without a line end (the start of a line built in pieces).
  void text(std::string_view text);
  // BLANKS: n empty lines; n of 0 or less writes nothing.
  void blanks(int n);
  // MENUHD: two empty lines, the MAIN MENU title line, one empty line.
  void menu_header();
  // The pause: its line, then one line of input handed to the shell when it holds
  // more than one character; a line too long to run is refused and the pause repeats.
  void pause();

  // A whole input line, its line end (LF, CR LF or CR) removed. Throws EndOfInput.
  std::string read_line(InputKind kind = InputKind::text);

  // Free-form answers. A line of blanks is skipped; a read that needs several values
  // continues over lines; whatever follows the values is ignored. Text that is not a
  // number writes "Not a number.  Try again !" as soon as it is read (the values read
  // before it on the answer are dropped) and shows the prompt again.
  std::int32_t ask_int(std::string_view prompt_text);
  double ask_real(std::string_view prompt_text);
  std::vector<double> ask_reals(std::string_view prompt_text, int count);

  // A file name: the whole line without its leading blanks, padded with blanks to 32
  // characters. An all-blank result means the user wants to leave the prompt. Nothing
  // when the name, without blanks at either end, is longer than 32 characters: cut, it
  // would name another file than the one typed.
  std::optional<std::string> ask_file_name(std::string_view prompt_text);
  // A description line: the whole line cut to width characters, blank-padded.
  std::string ask_text(std::string_view prompt_text, std::size_t width = 80);

  void set_shell(Shell shell) { shell_ = std::move(shell); }
  // With a reader set, answers come from it; without one, from the input stream.
  void set_line_reader(LineReader reader) { reader_ = std::move(reader); }

 private:
  // Reads lines until `count` fields have been gathered. A field that `ok` refuses ends
  // the read at once (false): the user hears of it without typing the other values.
  bool gather(int count, std::vector<std::string>& fields, bool (*ok)(std::string_view field));

  // Keeps track of the text on the cursor's line, which a line reader redraws.
  void shown(std::string_view text);

  LineSource lines_;
  std::ostream& out_;
  Shell shell_;
  LineReader reader_;
  std::string open_line_;
};

inline constexpr std::size_t kFileNameWidth = 32;
inline constexpr std::string_view kFileNameTooLong =
    "A file name may have at most 32 characters.  Try again !";
// The longest command the pause runs, trailing blanks and tabs not counted.
inline constexpr std::size_t kMaxCommandLength = 128;
inline constexpr std::string_view kCommandTooLong =
    "Command longer than 128 characters.  Try again !";
inline constexpr std::string_view kNotANumber = "Not a number.  Try again !";

}  // namespace zelta
