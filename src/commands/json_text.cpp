#include "commands/json_text.hpp"

#include <cmath>

#include "commands/csv_fields.hpp"
#include "text/utf8.hpp"

namespace zelta::commands {

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  // Valid UTF-8 without control characters, as the drawings take a file's text; what
  // is left to escape is the quote and the backslash.
  for (const char c : utf8::printable(text)) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

void append_json_number(std::string& out, double value) {
  if (std::isfinite(value)) append_round_trip(out, value);
  else out += "null";
}

}  // namespace zelta::commands
