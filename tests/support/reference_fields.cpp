/*
 * Formats a double into a field of exactly w characters, in fixed or exponent form. Both forms let
 * to_chars do the rounding, then rearrange its digits and pad on the left. Values that are not
 * finite, and bodies wider than the field, become a row of asterisks.
 */
#include "reference_fields.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace zelta::testing::reference {
namespace {

std::string stars(int w) { return std::string(w > 0 ? w : 0, '*'); }

std::string right(std::string_view body, int w) {
  if (static_cast<int>(body.size()) > w) return stars(w);
  std::string out(static_cast<std::size_t>(w) - body.size(), ' ');
  out += body;
  return out;
}

}  // namespace

std::string fixed(double value, int w, int d) {
  if (!std::isfinite(value)) return stars(w);
  char buf[512];
  // The spare byte in front takes the minus sign, and the one kept at the end takes the point
  // added when d is 0.
  char* digits = buf + 1;
  const auto [end, error] =
      std::to_chars(digits, buf + sizeof buf - 1, std::fabs(value), std::chars_format::fixed, d);
  if (error != std::errc()) return stars(w);
  char* last = end;
  // 0.35 with d = 2 becomes .35, while 0 with d = 0 keeps its digit and gives "0.".
  if (last - digits > 1 && digits[0] == '0' && digits[1] == '.' && d > 0) ++digits;
  if (d == 0) *last++ = '.';
  if (value < 0) *--digits = '-';
  return right(std::string_view(digits, static_cast<std::size_t>(last - digits)), w);
}

std::string expo(double value, int w, int d, char letter) {
  if (!std::isfinite(value) || d < 1) return stars(w);
  std::string body(value < 0 ? "-." : ".");
  int exponent = 0;
  if (value == 0) {
    body.append(static_cast<std::size_t>(d), '0');
  } else {
    char buf[512];
    // One digit comes before the point, hence d - 1. With d = 3, 20551.7 gives 2.06e+04; moving
    // the point left makes it .206E+05.
    const auto [end, error] = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                            std::chars_format::scientific, d - 1);
    if (error != std::errc()) return stars(w);
    const std::string_view s(buf, static_cast<std::size_t>(end - buf));
    const auto e = s.find('e');
    for (char c : s.substr(0, e))
      if (c != '.') body += c;
    // from_chars does not accept a plus sign, so it is stepped over.
    std::from_chars(buf + e + 1 + (buf[e + 1] == '+'), end, exponent);
    exponent += 1;
  }
  const int magnitude = std::abs(exponent);
  // A three-digit exponent takes the letter's place: 1e100 with d = 3 is .100+101.
  if (magnitude <= 99) body += letter;
  body += exponent < 0 ? '-' : '+';
  if (magnitude > 99) body += static_cast<char>('0' + magnitude / 100);
  body += static_cast<char>('0' + magnitude / 10 % 10);
  body += static_cast<char>('0' + magnitude % 10);
  return right(body, w);
}

}  // namespace zelta::testing::reference
