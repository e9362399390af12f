#include "commands/json_text.hpp"

#include <cmath>

#include "commands/csv_fields.hpp"
#include "text/utf8.hpp"

namespace zelta::commands {
namespace {

void append_escape(std::string& out, unsigned code) {
  constexpr char hex[] = "0123456789abcdef";
  out += "\\u00";
  out += hex[code >> 4];
  out += hex[code & 0xf];
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  // Every character is kept: a file name with a tab or an ESC in it is still that file.
  // The controls, C1 ones (U+0080-U+009F, C2 80-9F in UTF-8) among them, are escaped so
  // that no terminal acts on them.
  const std::string valid = utf8::decoded(text);
  for (std::size_t i = 0; i < valid.size(); ++i) {
    const auto b = static_cast<unsigned char>(valid[i]);
    if (b == 0xc2 && i + 1 < valid.size()) {
      const auto next = static_cast<unsigned char>(valid[i + 1]);
      if (utf8::is_control(next)) {
        append_escape(out, next);
        ++i;
        continue;
      }
    }
    if (b < 0x80 && utf8::is_control(b)) {
      append_escape(out, b);
      continue;
    }
    if (b == '"' || b == '\\') out += '\\';
    out += valid[i];
  }
  out += '"';
}

void append_json_number(std::string& out, double value) {
  if (std::isfinite(value))
    append_round_trip(out, value);
  else
    out += "null";
}

}  // namespace zelta::commands
