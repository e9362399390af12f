// Text and numbers in JSON output.
#pragma once

#include <string>
#include <string_view>

namespace zelta::commands {

// The text as a JSON string, quotes included: made valid UTF-8 without control
// characters (utf8::printable: a stray byte read as Latin-1), quotes and backslashes
// escaped.
void append_json_string(std::string& out, std::string_view text);

// The value with 17 significant digits (append_round_trip), or null for an infinite or
// NaN value, which JSON has no number for.
void append_json_number(std::string& out, double value);

}  // namespace zelta::commands
