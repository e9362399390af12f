/*
 * Cuts a line into fields and turns a field into a number, giving nothing unless the whole field
 * is one. The fields are views into the caller's line, which must outlive them. parse_file_real
 * goes through parse_real first and respells the field only when that refuses it.
 */
#include "text/freeform.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace zelta::freeform {
namespace {

bool is_separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::vector<std::string_view> split(std::string_view line) {
  std::vector<std::string_view> fields;
  split(line, fields);
  return fields;
}

// A run of separators counts as one, so "1,,2" gives two fields and an omitted value leaves no
// empty field behind.
void split(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_separator(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !is_separator(line[i])) ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
}

std::optional<std::int32_t> parse_int(std::string_view field) {
  std::size_t i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  if (i == field.size()) return std::nullopt;
  long long value = 0;
  for (; i < field.size(); ++i) {
    if (!is_digit(field[i])) return std::nullopt;
    value = value * 10 + (field[i] - '0');
    // One above the maximum passes here, since -2147483648 is built as a positive number first;
    // the range check below refuses it without the minus. Testing at each digit keeps a long field
    // from overflowing value.
    if (value > static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 1)
      return std::nullopt;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<double> parse_real(std::string_view field) {
  // The syntax first; the conversion then reads the same characters.
  std::size_t i = 0;
  const bool plus = !field.empty() && field[0] == '+';
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
  int digits = 0;
  for (; i < field.size() && is_digit(field[i]); ++i) ++digits;
  if (i < field.size() && field[i] == '.')
    for (++i; i < field.size() && is_digit(field[i]); ++i) ++digits;
  // "5." and ".5" pass, but a lone sign or point has no digit and is refused.
  if (digits == 0) return std::nullopt;
  const std::size_t letter = i;
  if (i < field.size()) {
    const char e = field[i];
    if (e != 'e' && e != 'E' && e != 'd' && e != 'D') return std::nullopt;
    ++i;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
    int exp_digits = 0;
    for (; i < field.size() && is_digit(field[i]); ++i) ++exp_digits;
    if (exp_digits == 0 || i != field.size()) return std::nullopt;
  }
  // from_chars rounds correctly, as strtod does, but takes no leading '+' and no D.
  std::string text;
  std::string_view number = field.substr(plus ? 1 : 0);
  if (letter < field.size() && (field[letter] == 'd' || field[letter] == 'D')) {
    text.assign(number);
    // Dropping the plus moves the letter one place left: in "+1D3" it is at 2, in text at 1.
    text[letter - (plus ? 1 : 0)] = 'e';
    number = text;
  }
  const char* stop = number.data() + number.size();
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), stop, value);
  if (error == std::errc() && end == stop) return value;
  // Beyond the range: strtod's answer, an infinity (refused) or what underflow leaves.
  text.assign(number);
  char* strtod_end = nullptr;
  value = std::strtod(text.c_str(), &strtod_end);
  // "1e400" becomes infinite and is refused, while "1e-400" is accepted as 0.
  if (strtod_end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<double> parse_file_real(std::string_view field) {
  if (auto value = parse_real(field)) return value;
  // The sign of a letterless exponent follows a digit or the point of the mantissa.
  const auto sign = field.find_last_of("+-");
  // A sign at position 0 belongs to the mantissa, so there is no exponent to split off.
  if (sign == std::string_view::npos || sign == 0) return std::nullopt;
  const char before = field[sign - 1];
  if (!is_digit(before) && before != '.') return std::nullopt;
  // "1.5-3" becomes "1.5E-3". A second stray sign, as in "1-2-3", stays in the mantissa and makes
  // parse_real refuse the text.
  std::string text(field.substr(0, sign));
  text += 'E';
  text += field.substr(sign);
  return parse_real(text);
}

}  // namespace zelta::freeform
