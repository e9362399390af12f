// The free-form reader and the console's answers on arbitrary bytes: every read ends
// at the end of the input, each answer has its documented shape, and the line splitter
// agrees with a plain reference splitter.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "fuzz_support.hpp"
#include "text/freeform.hpp"
#include "text/lines.hpp"

namespace {

using zelta::fuzz::check;

// LF, CR LF and a lone CR end a line; text after the last end is a line; long lines
// keep their first `max` bytes.
std::vector<std::string> reference_lines(const std::string& data, std::size_t max) {
  std::vector<std::string> lines;
  std::string current;
  // Set by bytes past the limit too, so whether a last line exists does not depend on max: "a\n"
  // gives one line and "a\nb" gives two.
  bool open = false;
  for (std::size_t i = 0; i < data.size(); ++i) {
    const char c = data[i];
    if (c == '\n' || c == '\r') {
      lines.push_back(current);
      current.clear();
      open = false;
      // Skips the LF of a CR LF pair; otherwise "a\r\nb" would give an extra empty line between a
      // and b.
      if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
      continue;
    }
    open = true;
    if (current.size() < max) current.push_back(c);
  }
  if (open) lines.push_back(current);
  return lines;
}

void check_lines(const std::string& data) {
  // The limit of 7 lets short inputs reach the cut: "abcdefghij" must come back as "abcdefg".
  for (std::size_t max : {std::size_t{7}, zelta::kMaxLineLength}) {
    std::istringstream in(data);
    zelta::LineSource source(in, max);
    std::vector<std::string> lines;
    std::string text;
    while (source.next(text)) {
      lines.push_back(text);
      // Each line uses up at least one byte, so a source that never ends fails here instead of
      // looping.
      check(lines.size() <= data.size() + 1, "more lines than bytes");
    }
    check(lines == reference_lines(data, max), "line splitting differs from the reference");
  }
}

void check_fields(const std::string& line) {
  for (auto field : zelta::freeform::split(line)) {
    check(!field.empty(), "empty field");
    for (char c : field) check(c != ' ' && c != '\t' && c != ',', "separator inside a field");
    const auto real = zelta::freeform::parse_real(field);
    if (real) check(std::isfinite(*real), "a real that is not finite");
    if (const auto integer = zelta::freeform::parse_int(field)) {
      // A failed check does not return, so the next line dereferences real only when it holds a
      // value.
      check(real.has_value(), "an integer that is not a real");
      check(*real == static_cast<double>(*integer), "an integer read as another real");
    }
  }
}

// Makes console calls until one throws EndOfInput, the loop's only normal way out; the step bound
// catches calls that return without using up input.
void drive_console(const std::string& data, std::uint8_t script) {
  std::istringstream in(data);
  std::ostringstream out;
  zelta::Console con(in, out);
  int commands = 0;
  con.set_shell([&](const std::string& command) {
    check(command.size() > 1 && command.size() <= 128, "pause command length");
    ++commands;
  });
  try {
    for (unsigned step = 0;; ++step) {
      check(step <= data.size() + 1, "a console read that consumed no line");
      // Reads script two bits at a time, lowest pair first, and starts over every four steps: 0xE4
      // picks cases 0, 1, 2, 3 in turn.
      switch ((script >> (2 * (step % 4))) & 3) {
        case 0: (void)con.ask_int("? "); break;
        case 1: {
          const int count = 1 + static_cast<int>(step % 3);
          check(static_cast<int>(con.ask_reals("? ", count).size()) == count, "ask_reals count");
          break;
        }
        case 2:
          if (const auto name = con.ask_file_name("? "))
            check(name->size() == zelta::kFileNameWidth, "file name width");
          // Runs whether or not a name came back, since the if above governs only the name's width
          // check.
          check(con.ask_text("? ").size() == 80, "description width");
          break;
        case 3: con.pause(); break;
      }
    }
  } catch (const zelta::EndOfInput&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  // The first byte is the script and the rest is the text, so with no bytes size - 1 would wrap to
  // a huge length.
  if (size == 0) return 0;
  const std::string data(reinterpret_cast<const char*>(bytes) + 1, size - 1);
  check_lines(data);
  std::istringstream in(data);
  zelta::LineSource source(in);
  std::string line;
  while (source.next(line)) check_fields(line);
  drive_console(data, bytes[0]);
  return 0;
}
