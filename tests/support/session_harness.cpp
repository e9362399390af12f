#include "session_harness.hpp"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string_view>

#include "cli.hpp"
#include "console/stop_program.hpp"
#include "program.hpp"
#include "text/lines.hpp"

namespace fs = std::filesystem;

namespace zelta::testing {

fs::path fixture_dir() { return ZELTA_TEST_DATA_DIR; }
#ifdef ZELTA_SESSIONS_DIR
fs::path sessions_dir() { return ZELTA_SESSIONS_DIR; }
#else
fs::path sessions_dir() { return fs::path(ZELTA_TEST_DATA_DIR).parent_path() / "sessions"; }
#endif

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

WorkDir::WorkDir(bool with_fixture_dat) : previous_(fs::current_path()) {
  std::random_device rd;
  for (;;) {
    dir_ = fs::temp_directory_path() /
           ("zelta-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    if (fs::create_directory(dir_)) break;
  }
  if (with_fixture_dat) fs::copy_file(fixture_dir() / "ZELTA.DAT", dir_ / "ZELTA.DAT");
  fs::current_path(dir_);
}

WorkDir::~WorkDir() {
  std::error_code ec;
  fs::current_path(previous_, ec);
  // Tests may leave read-only folders behind; give the owner the rights back first.
  for (auto it = fs::recursive_directory_iterator(dir_, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(dir_, ec);
}

void WorkDir::write(const std::string& name, const std::string& content) const {
  std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
  out << content;
}

std::string WorkDir::read(const std::string& name) const { return slurp(dir_ / name); }

bool WorkDir::exists(const std::string& name) const { return fs::exists(dir_ / name); }

std::vector<std::string> WorkDir::names() const {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(dir_)) out.push_back(entry.path().filename());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> WorkDir::temporaries() const {
  std::vector<std::string> out;
  for (const auto& name : names())
    if (name.find(".zelta-tmp-") != std::string::npos) out.push_back(name);
  return out;
}

SessionOnStreams::SessionOnStreams(const std::string& typed) : in(typed) {
  std::string error;
  auto opened = ZeltaDat::open(kZeltaDatName, error);
  // Without it every screen would run on nothing; the test stops here and says why.
  if (!opened)
    throw std::runtime_error("the test cannot open " + std::string(kZeltaDatName) + " in " +
                             fs::current_path().string() + ": " + error);
  dat.emplace(std::move(*opened));
  s.emplace(Session{con, *dat, files, RunState{}});
}

namespace {

// Runs before the base class opens the file: the base takes what it returns as the
// typed lines.
std::string write_records(const std::string& records) {
  std::ofstream(kZeltaDatName) << kDatHeader << records;
  return "";
}

}  // namespace

SessionOverRecords::SessionOverRecords(const std::string& records)
    : SessionOnStreams(write_records(records)) {}

std::string lines(std::initializer_list<std::string> typed) {
  std::string text;
  for (const auto& t : typed) text += t + "\n";
  return text;
}

namespace {

// The typed lines, handed out one byte at a time so that each read is seen as it
// happens, together with how much of the screen had been written by then.
class WatchedInput : public std::streambuf {
 public:
  WatchedInput(const std::string& text, std::ostringstream& screen, SessionResult& result)
      : text_(text), screen_(screen), result_(result) {}

 protected:
  int_type underflow() override {
    return pos_ < text_.size() ? traits_type::to_int_type(text_[pos_]) : traits_type::eof();
  }
  int_type uflow() override {
    if (pos_ == text_.size()) return traits_type::eof();
    const auto shown = static_cast<std::size_t>(screen_.tellp());
    auto& marks = result_.read_marks;
    if (marks.empty() || marks.back().screen != shown) marks.push_back({pos_, shown});
    result_.input_read = ++pos_;
    return traits_type::to_int_type(text_[pos_ - 1]);
  }

 private:
  const std::string& text_;
  std::ostringstream& screen_;
  SessionResult& result_;
  std::size_t pos_ = 0;
};

// The same bytes without the watching: where each line starts, as the console cuts them.
class CountedInput : public std::streambuf {
 public:
  explicit CountedInput(const std::string& text) : text_(text) {}
  std::size_t pos() const { return pos_; }

 protected:
  int_type underflow() override {
    return pos_ < text_.size() ? traits_type::to_int_type(text_[pos_]) : traits_type::eof();
  }
  int_type uflow() override {
    return pos_ < text_.size() ? traits_type::to_int_type(text_[pos_++]) : traits_type::eof();
  }

 private:
  const std::string& text_;
  std::size_t pos_ = 0;
};

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

bool has_word(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0; });
}

// The screen's lines before `end`, the last one (the cursor's) possibly open.
std::vector<std::string_view> lines_before(std::string_view screen, std::size_t end) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    const auto nl = screen.find('\n', start);
    if (nl == std::string_view::npos || nl >= end) {
      out.push_back(screen.substr(start, end - start));
      return out;
    }
    out.push_back(screen.substr(start, nl - start));
    start = nl + 1;
  }
}

// What the user saw as the question when the screen held `shown` bytes.
std::string prompt_at(std::string_view screen, std::size_t shown) {
  const auto lines = lines_before(screen, shown);
  const std::string open = trimmed(lines.back());
  if (has_word(open)) return open;
  // The cursor stands on an empty line (after the pause's line, a description's
  // prompt) or after a bare colon under a menu: name the menu by its first line.
  std::size_t last = lines.size() - 1;
  while (last > 0 && trimmed(lines[last - 1]).empty()) --last;
  if (last == 0) return open;
  if (open.empty()) return trimmed(lines[last - 1]);
  std::size_t first = last - 1;
  while (first > 0 && !trimmed(lines[first - 1]).empty()) --first;
  return trimmed(lines[first]) + " ... " + open;
}

struct TypedLine {
  std::string typed;
  std::optional<std::size_t> read_at;  // the screen's size when the line was read
};

std::vector<TypedLine> typed_lines(const std::string& input, const SessionResult& result) {
  CountedInput buf(input);
  std::istream in(&buf);
  LineSource source(in);
  const auto& marks = result.read_marks;
  std::vector<TypedLine> lines;
  std::string text;
  for (;;) {
    const std::size_t start = buf.pos();
    if (!source.next(text)) break;
    // The mark in force when the line's first byte was taken.
    auto after = std::upper_bound(marks.begin(), marks.end(), start,
                                  [](std::size_t at, const auto& mark) { return at < mark.input; });
    TypedLine line{text, std::nullopt};
    if (start < result.input_read && after != marks.begin())
      line.read_at = std::prev(after)->screen;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

std::string terminal_view(const std::string& input, const SessionResult& result) {
  std::string view;
  std::size_t copied = 0;
  for (const auto& line : typed_lines(input, result)) {
    if (!line.read_at) continue;
    view.append(result.screen, copied, *line.read_at - copied);
    copied = *line.read_at;
    view += line.typed + '\n';
  }
  return view.append(result.screen, copied);
}

std::string answered_prompts(const std::string& input, const SessionResult& result) {
  const std::vector<TypedLine> lines = typed_lines(input, result);
  // The screen as a terminal shows it: the Enter that ends each typed line starts a new
  // line there, so a prompt written right after an answer stands on a line of its own.
  std::string view;
  std::size_t copied = 0;
  const auto view_up_to = [&](std::size_t shown) {
    view.append(result.screen, copied, shown - copied);
    copied = shown;
  };
  std::string answers;
  for (const auto& line : lines) {
    if (line.read_at) {
      view_up_to(*line.read_at);
      answers += prompt_at(view, view.size());
      view += '\n';
    } else {
      answers += "(never read)";
    }
    answers += line.typed.empty() ? " |" : " | " + line.typed;
    answers += '\n';
  }
  // The end of the input ends the run with status 1, its line end and the stop line:
  // the prompt that waited is what stood before them.
  if (result.status == 1) {
    const std::string closing = "\n" + std::string(kStopLine) + "\n";
    std::size_t shown = result.screen.size();
    if (result.screen.ends_with(closing)) shown -= closing.size();
    view_up_to(std::max(shown, copied));
    answers += prompt_at(view, view.size()) + " | (end of input)\n";
  }
  return answers;
}

CommandResult run_command(const std::vector<std::string>& args) {
  const std::vector<std::string_view> views(args.begin(), args.end());
  std::ostringstream out, err;
  CommandResult r;
  const std::optional<int> status = handle_arguments(views, out, err);
  if (!status) throw std::logic_error("run_command: no command given");
  r.status = *status;
  r.out = out.str();
  r.err = err.str();
  return r;
}

SessionResult run_session(const std::string& input) {
  std::ostringstream out, err;
  SessionResult result;
  WatchedInput typed(input, out, result);
  std::istream in(&typed);
  result.status = zelta::run(
      in, out, err, [&result](const std::string& command) { result.commands.push_back(command); });
  result.screen = out.str();
  result.err = err.str();
  return result;
}

double printed_value(const std::string& text, std::string* unread) {
  std::string t = text;
  const auto letter = t.find_first_of("DdEe");
  if (letter != std::string::npos) {
    t[letter] = 'E';
  } else {
    const auto sign = t.find_last_of("+-");
    if (sign != std::string::npos && sign > 0) t.insert(sign, "E");
  }
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (unread) *unread = end;
  return v;
}

std::string screen_tail(const std::string& screen, std::size_t size) {
  return screen.substr(screen.size() - std::min(screen.size(), size));
}

std::string first_difference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  std::istringstream e(expected), a(actual);
  std::string el, al;
  for (int line = 1;; ++line) {
    const bool has_e = static_cast<bool>(std::getline(e, el));
    const bool has_a = static_cast<bool>(std::getline(a, al));
    if (!has_e && !has_a) return "the texts differ only in their last line end";
    if (!has_e) return "line " + std::to_string(line) + ": unexpected extra line [" + al + "]";
    if (!has_a) return "line " + std::to_string(line) + ": missing line [" + el + "]";
    if (el != al) {
      std::size_t col = 0;
      while (col < el.size() && col < al.size() && el[col] == al[col]) ++col;
      return "line " + std::to_string(line) + ", column " + std::to_string(col + 1) +
             ":\n  expected [" + el + "]\n  actual   [" + al + "]";
    }
  }
}

}  // namespace zelta::testing
