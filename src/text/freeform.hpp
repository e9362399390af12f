// The free-form number syntax shared by the console and every data file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelta::freeform {

// Splits a line into its values: separated by blanks, tabs or commas.
std::vector<std::string_view> split(std::string_view line);
// The same into `fields`, emptied first: a reader of many lines keeps one vector.
void split(std::string_view line, std::vector<std::string_view>& fields);

// A 32-bit integer: optional sign and digits only ("1.5" and "1e3" are not integers).
std::optional<std::int32_t> parse_int(std::string_view field);

// A finite real: optional sign, digits with or without a decimal point, and an
// optional exponent (E, e, D or d). "nan", "inf", hex and overflow are refused.
std::optional<double> parse_real(std::string_view field);

// A real as the program's own files hold it: also the exponent form whose exponent
// beyond +-99 takes the letter's place (".104137-117"), so that every number written
// in a table or deviation file reads back.
std::optional<double> parse_file_real(std::string_view field);

}  // namespace zelta::freeform
