// Text in JSON output.
#pragma once

#include <string>
#include <string_view>

namespace zelta::commands {

// The text as a JSON string, quotes included: quotes, backslashes and control
// characters escaped; a byte that is not part of valid UTF-8 becomes U+FFFD.
void append_json_string(std::string& out, std::string_view text);

}  // namespace zelta::commands
