/*
 * Appends CSV pieces to a string the caller owns, leaving the commas between fields to the caller
 * except in the header line.
 */
#include "commands/csv_fields.hpp"

#include <charconv>
#include <cmath>

namespace zelta::commands {

void append_csv_text(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(text);
    return;
  }
  out += '"';
  for (const char c : text) {
    // A quote within the field is doubled, so a"b comes out as "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void append_csv_header(std::string& out, const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i) out += ',';
    append_csv_text(out, names[i]);
  }
  out += "\r\n";
}

void append_round_trip(std::string& out, double value) {
  if (!std::isfinite(value)) return;
  char text[32];
  // to_chars writes no terminating null, so the text ends at the returned pointer.
  const auto end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17).ptr;
  // The letter E, as zelta csv writes its exponents.
  for (char* c = text; c != end; ++c)
    if (*c == 'e') *c = 'E';
  out.append(text, end);
}

}  // namespace zelta::commands
