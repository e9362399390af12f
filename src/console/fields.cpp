/*
 * Formats numbers into fields of a given width, and pads or trims strings. The fixed, exponent and
 * integer forms build their digits first and pass them to `right`, which sets them flush right or
 * fills the field with stars when they do not fit.
 */
#include "console/fields.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace zelta::fields {
namespace {

std::string stars(int w) { return std::string(w > 0 ? w : 0, '*'); }

// "12." in a width of 5 gives two blanks and "12.". The size test comes first, so the subtraction
// below cannot wrap.
std::string right(std::string body, int w) {
  if (static_cast<int>(body.size()) > w) return stars(w);
  return std::string(w - body.size(), ' ') + body;
}

// A value that no field can show in digits does not fit any field.
std::string not_finite(double, int w) { return stars(w); }

}  // namespace

std::string fixed(double value, int w, int d) {
  if (!std::isfinite(value)) return not_finite(value, w);
  // The sign is that of the unrounded value: -0.001 with d = 2 gives "-.00".
  const bool negative = value < 0;
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", d, std::fabs(value));
  std::string digits = buf;
  // "0.500" -> ".500"; keep the 0 only when nothing else would be a digit.
  if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.' && d > 0) digits.erase(0, 1);
  // "%.0f" prints no point, so 12 becomes "12." here.
  if (d == 0) digits += '.';
  return right((negative ? "-" : "") + digits, w);
}

std::string expo(double value, int w, int d, char letter) {
  if (!std::isfinite(value)) return not_finite(value, w);
  if (d < 1) return stars(w);
  const bool negative = value < 0;
  int exponent = 0;
  // Zero keeps these d zeros and the exponent 0: with d = 3 and the letter E, ".000E+00".
  std::string mantissa(d, '0');
  if (value != 0) {
    // printf rounds to d significant digits as d.ddd e X; the field wants .dddd with X+1.
    char buf[64];
    // With d = 4, 1234 prints as "1.234e+03"; the digits become "1234" and the exponent 4, giving
    // ".1234E+04".
    std::snprintf(buf, sizeof buf, "%.*e", d - 1, std::fabs(value));
    const std::string_view s = buf;
    const auto e = s.find('e');
    mantissa.clear();
    for (char c : s.substr(0, e))
      if (c != '.') mantissa += c;
    exponent = std::atoi(buf + e + 1) + 1;
  }
  char exp_text[16];
  // A three-digit exponent takes the letter's place, so the part stays four characters wide: 1e120
  // with d = 3 gives ".100+121".
  if (std::abs(exponent) <= 99)
    std::snprintf(exp_text, sizeof exp_text, "%c%c%02d", letter, exponent < 0 ? '-' : '+',
                  std::abs(exponent));
  else
    std::snprintf(exp_text, sizeof exp_text, "%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return right((negative ? "-." : ".") + mantissa + exp_text, w);
}

std::string integer(long long value, int w) { return right(std::to_string(value), w); }

std::string general(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6g", value);
  return buf;
}

std::string pad(std::string_view text, std::size_t n) {
  std::string out(text.substr(0, n));
  out.resize(n, ' ');
  return out;
}

std::string rtrim(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

}  // namespace zelta::fields
