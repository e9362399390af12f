// Text from a file made fit for a drawing or a terminal: valid UTF-8 without control
// characters, whatever bytes the file held.
#pragma once

#include <string>
#include <string_view>

namespace zelta::utf8 {

// `text` as valid UTF-8: well-formed sequences stay, any other byte is taken as the
// Latin-1 character of that code (a comment typed on an older system), and the control
// characters (C0, DEL and the C1 range U+0080-U+009F) are dropped, line ends included
// unless `keep_line_ends`.
std::string printable(std::string_view text, bool keep_line_ends = false);

// `text` as valid UTF-8 with every character kept, control characters included: a byte
// that starts no well-formed sequence is taken as the Latin-1 character of its code, as
// printable() takes it.
std::string decoded(std::string_view text);

// A C0 control, DEL or a C1 control (U+0080-U+009F).
bool is_control(char32_t c);

// Appends the UTF-8 form of the code point c (at most U+10FFFF).
void append(std::string& out, char32_t c);

// The number of characters (code points) of valid UTF-8 text.
std::size_t length(std::string_view text);

}  // namespace zelta::utf8
