// Text in JSON output.
#pragma once

#include <string>
#include <string_view>

namespace zelta::commands {

// The text as a JSON string, quotes included: made valid UTF-8 without control
// characters (utf8::printable: a stray byte read as Latin-1), quotes and backslashes
// escaped.
void append_json_string(std::string& out, std::string_view text);

}  // namespace zelta::commands
