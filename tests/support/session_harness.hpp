// Runs the whole program in-process, in a fresh temporary working folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "screens/session.hpp"

namespace zelta::testing {

struct SessionResult {
  int status = 0;
  std::string screen;                 // everything written to standard output
  std::string err;                    // everything written to standard error
  std::vector<std::string> commands;  // lines the pause handed to the shell (never run)
  // Where the screen stood while the input was taken: from input byte `input` on, each
  // byte was read when the screen held `screen` bytes, up to the next mark.
  struct ReadMark {
    std::size_t input;
    std::size_t screen;
  };
  std::vector<ReadMark> read_marks;
  std::size_t input_read = 0;  // bytes of the input the run took
};

// A temporary folder that becomes the working directory for its lifetime and is
// removed afterwards. It starts with a copy of the fixture ZELTA.DAT unless told not to.
class WorkDir {
 public:
  explicit WorkDir(bool with_fixture_dat = true);
  ~WorkDir();
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;

  const std::filesystem::path& path() const { return dir_; }
  // Writes a file into the folder (replacing one of the same name).
  void write(const std::string& name, const std::string& content) const;
  // The content of a file in the folder; empty when it does not exist.
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  // The names of every file in the folder, sorted.
  std::vector<std::string> names() const;
  // The outputs being written, by their temporary names (".NAME.zelta-tmp-PID").
  std::vector<std::string> temporaries() const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

// The typed lines of a session, each followed by its line end.
std::string lines(std::initializer_list<std::string> typed);

// A Session on string streams over the ZELTA.DAT of the current folder, for calling
// one screen directly with the given typed lines.
struct SessionOnStreams {
  explicit SessionOnStreams(const std::string& typed = "");
  Session& session() { return *s; }
  std::string screen() const { return out.str(); }

  std::istringstream in;
  std::ostringstream out;
  Console con{in, out};
  FileTable files;
  std::optional<ZeltaDat> dat;
  std::optional<Session> s;
};

// The eight header lines of a ZELTA.DAT a test writes; its records follow them.
inline const std::string kDatHeader = "h1\nh2\nh3\nh4\nh5\nh6\nh7\nh8\n";

// A SessionOnStreams over a ZELTA.DAT written into the current folder first: kDatHeader,
// then the given records. Nothing is typed.
struct SessionOverRecords : SessionOnStreams {
  explicit SessionOverRecords(const std::string& records);
};

// Runs one session with `input` as the typed lines, in the current working folder. The
// pause's commands are recorded, not run.
SessionResult run_session(const std::string& input);

// What a command given on the command line did.
struct CommandResult {
  int status = 0;
  std::string out;
  std::string err;
};

// Runs `zelta ARGS...` in-process, in the current working folder; a session (no
// arguments) is not run but failed.
CommandResult run_command(const std::vector<std::string>& args);

// Which prompt each typed line answered, one line each: the prompt (or, where the
// prompt is no more than a colon, the first line of the block above it, then " ... "
// and the prompt), " | " and the typed line; "(never read)" for a line the run left;
// a last line "PROMPT | (end of input)" when the run ended at the end of the input.
std::string answered_prompts(const std::string& input, const SessionResult& result);

// The screen as a terminal shows it: each typed line that was read echoed where it was
// read, with the line end of its Enter.
std::string terminal_view(const std::string& input, const SessionResult& result);

// The fixture folder tests/data and the sessions folder.
std::filesystem::path fixture_dir();
std::filesystem::path sessions_dir();

// The file's whole content.
std::string slurp(const std::filesystem::path& path);

// "" when equal; else where the first difference is (line and column) and both lines.
std::string first_difference(const std::string& expected, const std::string& actual);

// The value of a number as the program prints it, worked out apart from the program's
// own reading: the letter D, or none before a three-digit exponent's sign, made an E.
// `unread` gets what is left of the text after the number ("" when it is all number).
double printed_value(const std::string& text, std::string* unread = nullptr);

// The last `size` bytes of a screen (all of a shorter one), for a failure message.
std::string screen_tail(const std::string& screen, std::size_t size = 300);

}  // namespace zelta::testing
