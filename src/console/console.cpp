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

void Console::line(std::string_view text) { out_ << text << '\n'; }

void Console::prompt(std::string_view text) { out_ << text << std::flush; }

void Console::text(std::string_view text) { out_ << text; }

void Console::blanks(int n) {
  for (int i = 0; i < n; ++i) out_ << '\n';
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

std::string Console::read_line() {
  out_.flush();
  std::string text;
  if (!lines_.next(text)) throw EndOfInput();
  return text;
}

bool Console::gather(std::string_view prompt_text, int count, std::vector<std::string>& fields) {
  (void)prompt_text;
  fields.clear();
  while (static_cast<int>(fields.size()) < count) {
    const std::string text = read_line();
    for (auto field : freeform::split(text)) {
      if (static_cast<int>(fields.size()) == count) break;
      fields.emplace_back(field);
    }
  }
  return true;
}

std::int32_t Console::ask_int(std::string_view prompt_text) {
  std::vector<std::string> fields;
  for (;;) {
    prompt(prompt_text);
    gather(prompt_text, 1, fields);
    if (auto value = freeform::parse_int(fields[0])) return *value;
    line(kNotANumber);
  }
}

double Console::ask_real(std::string_view prompt_text) { return ask_reals(prompt_text, 1)[0]; }

std::vector<double> Console::ask_reals(std::string_view prompt_text, int count) {
  std::vector<std::string> fields;
  for (;;) {
    prompt(prompt_text);
    gather(prompt_text, count, fields);
    std::vector<double> values;
    for (const auto& field : fields) {
      auto value = freeform::parse_real(field);
      if (!value) break;
      values.push_back(*value);
    }
    if (static_cast<int>(values.size()) == count) return values;
    line(kNotANumber);
  }
}

std::string Console::ask_file_name(std::string_view prompt_text) {
  prompt(prompt_text);
  std::string name = read_line().substr(0, kFileNameWidth);
  // Blanks at either end are not part of the name on disk.
  const auto first = name.find_first_not_of(" \t");
  name.erase(0, first == std::string::npos ? name.size() : first);
  return fields::pad(name, kFileNameWidth);
}

std::string Console::ask_text(std::string_view prompt_text, std::size_t width) {
  prompt(prompt_text);
  return fields::pad(read_line(), width);
}

}  // namespace zelta
