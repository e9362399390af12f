#include "console/console.hpp"

#include <cstdlib>

#include "console/fields.hpp"
#include "console/freeform.hpp"

namespace zelta {

Console::Shell Console::command_interpreter() {
  return [](const std::string& command) { (void)std::system(command.c_str()); };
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
  line("Pause - Please enter a blank line (to continue) or a DOS command.");
  out_.flush();
  std::string command = read_line().substr(0, 128);
  const auto end = command.find_last_not_of(" \t");
  command.erase(end == std::string::npos ? 0 : end + 1);
  if (command.size() > 1) {
    out_.flush();
    shell_(command);
  }
}

std::string Console::read_line(InputKind kind) {
  out_.flush();
  std::string text;
  if (reader_) {
    auto typed = reader_(open_line_, kind);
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
      if (static_cast<int>(fields.size()) == count) break;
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
  if (first == std::string::npos) return std::string(kFileNameWidth, ' ');
  const auto last = name.find_last_not_of(" \t");
  if (last + 1 - first > kFileNameWidth) return std::nullopt;
  return fields::pad(std::string_view(name).substr(first), kFileNameWidth);
}

std::string Console::ask_text(std::string_view prompt_text, std::size_t width) {
  prompt(prompt_text);
  return fields::pad(read_line(), width);
}

}  // namespace zelta
