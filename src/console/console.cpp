/*
 * Carries the dialogue with the user: output goes to one stream, and answers come from a line
 * reader if one is set, else from the input stream. Each answer passes through read_line, which
 * flushes the output first so that the question is visible, and throws when the input ends. Number
 * prompts repeat until gather has enough valid fields. The text left open on the cursor's line is
 * tracked alongside the output, because the line reader needs it to redraw the prompt.
 */
#include "console/console.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "text/fields.hpp"
#include "text/freeform.hpp"

namespace zelta {

extern "C" char** environ;

Console::Shell Console::command_interpreter() {
  return [](const std::string& command) {
    // "--" ends sh's options, so that a line starting with '-' is a command too.
    const char* argv[] = {"sh", "-c", "--", command.c_str(), nullptr};
    // Like system(): the child gets the keyboard's interrupt and quit, the program
    // ignores them while it waits, so ^C stops the command and not the session.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults, mask;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    // With no new set given, this only reads the current mask, which the child then starts with.
    sigprocmask(SIG_SETMASK, nullptr, &mask);
    // Ignored signals stay ignored across an exec, and the parent ignores both before it spawns.
    // Without this reset the command could not be interrupted from the keyboard.
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &mask);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    struct sigaction ignore = {}, old_int = {}, old_quit = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &old_int);
    sigaction(SIGQUIT, &ignore, &old_quit);
    pid_t pid;
    // A nonzero result means that no child was started, so there is nothing to wait for; the old
    // signal actions are restored either way.
    if (posix_spawn(&pid, "/bin/sh", nullptr, &attr, const_cast<char* const*>(argv), environ) ==
        0) {
      int status;
      // A signal handled during the wait makes waitpid fail with EINTR; without the retry the
      // session would go on while the command still ran.
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    posix_spawnattr_destroy(&attr);
  };
}

Console::Console(std::istream& in, std::ostream& out)
    : lines_(in), out_(out), shell_(command_interpreter()) {}

void Console::line(std::string_view text) {
  out_ << text << '\n';
  open_line_.clear();
}

void Console::prompt(std::string_view text) {
  out_ << text << std::flush;
  shown(text);
}

void Console::text(std::string_view text) {
  out_ << text;
  shown(text);
}

void Console::blanks(int n) {
  for (int i = 0; i < n; ++i) out_ << '\n';
  if (n > 0) open_line_.clear();
}

// Only what follows the last line end is still on the cursor's line: with "AB" open, "C\nDE"
// leaves "DE", while "C" alone leaves "ABC".
void Console::shown(std::string_view text) {
  const auto end = text.rfind('\n');
  if (end == std::string_view::npos)
    open_line_ += text;
  else
    open_line_.assign(text.substr(end + 1));
}

void Console::menu_header() {
  blanks(2);
  line("MAIN MENU:   Select an Option and Press Enter");
  blanks(1);
}

void Console::pause() {
  for (;;) {
    line("Pause - Please enter a blank line (to continue) or a DOS command.");
    out_.flush();
    std::string command = read_line();
    const auto end = command.find_last_not_of(" \t");
    command.erase(end == std::string::npos ? 0 : end + 1);
    // A cut command would run something else than what was typed.
    if (command.size() > kMaxCommandLength) {
      line(kCommandTooLong);
      continue;
    }
    if (command.size() > 1) {
      out_.flush();
      shell_(command);
    }
    return;
  }
}

std::string Console::read_line(InputKind kind) {
  out_.flush();
  std::string text;
  if (reader_) {
    auto typed = reader_(open_line_, kind);
    // Cleared before the end-of-input test, so the prompt is forgotten even when this read throws.
    open_line_.clear();
    if (!typed) throw EndOfInput();
    text = std::move(*typed);
    // An editor's line has no line end; one that slipped through is not part of it.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.size() > kMaxLineLength) text.resize(kMaxLineLength);
    return text;
  }
  if (!lines_.next(text)) throw EndOfInput();
  return text;
}

bool Console::gather(int count, std::vector<std::string>& fields,
                     bool (*ok)(std::string_view field)) {
  fields.clear();
  while (static_cast<int>(fields.size()) < count) {
    const std::string text = read_line();
    for (auto field : freeform::split(text)) {
      // The count is tested before the field is checked, so surplus text is never judged: asked
      // for one number, "12 abc" gives 12 without a complaint.
      if (static_cast<int>(fields.size()) == count) break;
      // The fields gathered so far stay in the vector; the next call clears them.
      if (!ok(field)) return false;
      fields.emplace_back(field);
    }
  }
  return true;
}

namespace {

bool is_int(std::string_view field) { return freeform::parse_int(field).has_value(); }
bool is_real(std::string_view field) { return freeform::parse_real(field).has_value(); }

}  // namespace

std::int32_t Console::ask_int(std::string_view prompt_text) {
  std::vector<std::string> fields;
  for (;;) {
    prompt(prompt_text);
    // Dereferencing is sound because is_int has already accepted this same text with the same
    // parser.
    if (gather(1, fields, is_int)) return *freeform::parse_int(fields[0]);
    line(kNotANumber);
  }
}

double Console::ask_real(std::string_view prompt_text) { return ask_reals(prompt_text, 1)[0]; }

std::vector<double> Console::ask_reals(std::string_view prompt_text, int count) {
  std::vector<std::string> fields;
  for (;;) {
    prompt(prompt_text);
    if (gather(count, fields, is_real)) {
      std::vector<double> values;
      for (const auto& field : fields) values.push_back(*freeform::parse_real(field));
      return values;
    }
    line(kNotANumber);
  }
}

std::optional<std::string> Console::ask_file_name(std::string_view prompt_text) {
  prompt(prompt_text);
  std::string name = read_line(InputKind::file_name);
  // Blanks at either end are not part of the name on disk.
  const auto first = name.find_first_not_of(" \t");
  // The blank result has the full width, like a real name, so callers can tell leaving from the
  // empty optional of a name that is too long.
  if (first == std::string::npos) return std::string(kFileNameWidth, ' ');
  const auto last = name.find_last_not_of(" \t");
  // The length is counted between the outer blanks: "  AB.DAT " has first 2 and last 7, so 6
  // characters.
  if (last + 1 - first > kFileNameWidth) return std::nullopt;
  // Trailing blanks are still in this piece, but after the test above only they can lie beyond the
  // width.
  return fields::pad(std::string_view(name).substr(first), kFileNameWidth);
}

std::string Console::ask_text(std::string_view prompt_text, std::size_t width) {
  prompt(prompt_text);
  return fields::pad(read_line(), width);
}

}  // namespace zelta
