// Text and numbers in JSON output.
#pragma once

#include <string>
#include <string_view>

namespace zelta::commands {

// The text as a JSON string, quotes included, every character of it kept: made valid
// UTF-8 (utf8::decoded: a stray byte read as Latin-1), control characters (C0, DEL, C1)
// written as \u00XX, quotes and backslashes escaped.
void append_json_string(std::string& out, std::string_view text);

// The value with 17 significant digits (append_round_trip), or null for an infinite or
// NaN value, which JSON has no number for.
void append_json_number(std::string& out, double value);

}  // namespace zelta::commands
