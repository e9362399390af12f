// The pieces of RFC 4180 CSV that every command writes: text fields quoted where they
// must be, header lines, and numbers that read back to the same double.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelta::commands {

// A field of text: quoted when it holds a comma, a quote or a line end.
void append_csv_text(std::string& out, std::string_view text);

// The column names, comma-separated, and the CRLF that ends a CSV line.
void append_csv_header(std::string& out, const std::vector<std::string>& names);

// The value with 17 significant digits, so that it reads back to the same double, in
// the shortest of the fixed and exponent forms ("760", "4412.3456789012345",
// "1.2345678901234567E-05"). Nothing for an infinite or NaN value, which CSV has no
// number for: its field stays empty.
void append_round_trip(std::string& out, double value);

}  // namespace zelta::commands
