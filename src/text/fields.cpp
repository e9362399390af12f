#include "text/fields.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>

namespace zelta::fields {
namespace {

// Adds the body right-aligned in w characters, or asterisks when it does not fit.
void place(std::string& out, const char* body, std::size_t n, int w) {
  if (w <= 0) return;
  const auto width = static_cast<std::size_t>(w);
  if (n > width) {
    out.append(width, '*');
    return;
  }
  out.append(width - n, ' ');
  out.append(body, n);
}

void place_stars(std::string& out, int w) {
  if (w > 0) out.append(static_cast<std::size_t>(w), '*');
}

constexpr std::uint64_t kPow10[] = {1ULL,
                                    10ULL,
                                    100ULL,
                                    1000ULL,
                                    10000ULL,
                                    100000ULL,
                                    1000000ULL,
                                    10000000ULL,
                                    100000000ULL,
                                    1000000000ULL,
                                    10000000000ULL,
                                    100000000000ULL,
                                    1000000000000ULL,
                                    10000000000000ULL,
                                    100000000000000ULL,
                                    1000000000000000ULL,
                                    10000000000000000ULL,
                                    100000000000000000ULL,
                                    1000000000000000000ULL};
constexpr int kMaxFastDecimals = 18;

// a * 10^d rounded to an integer as printf rounds it: the exact binary value, ties to
// even. False when the result would not be below 10^19.
bool scaled_integer(double a, int d, std::uint64_t& q) {
  if (!(a * static_cast<double>(kPow10[d]) < 1e19)) return false;
  if (a == 0) {
    q = 0;
    return true;
  }
  // a = m * 2^e exactly, m below 2^53 (subnormals too).
  std::uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);  // a is not negative
  std::uint64_t m = bits & ((1ULL << 52) - 1);
  int e = -1074;
  if (biased != 0) {
    m |= 1ULL << 52;
    e = biased - 1075;
  }
  const unsigned __int128 p = static_cast<unsigned __int128>(m) * kPow10[d];
  if (e >= 0) {
    q = static_cast<std::uint64_t>(p << e);
    return true;
  }
  const int k = -e;
  // Below 2^-75 nothing reaches half a unit of the 18th decimal.
  if (k >= 128) {
    q = 0;
    return true;
  }
  const unsigned __int128 whole = p >> k;
  const unsigned __int128 rest = p - (whole << k);
  const unsigned __int128 half = static_cast<unsigned __int128>(1) << (k - 1);
  q = static_cast<std::uint64_t>(whole);
  if (rest > half || (rest == half && (q & 1))) ++q;
  return true;
}

// The d significant digits of a normal a > 0 rounded as "%.*e" rounds them, from a
// scaled by a power of ten to an integer exactly as in fixed fields, and the field's
// exponent. False for values the 64-bit integers cannot scale (beyond 10^(d-1) times
// 10^18 or below 10^(d-19)).
bool expo_digits_scaled(double a, int d, char* digits, int& exponent) {
  std::uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);
  const std::uint64_t m = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
  const int e = biased - 1075;
  // floor(log10 a) is this or one more: a lies in [2^b, 2^(b+1)).
  int E = ((biased - 1023) * 1233) >> 12;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int k = d - 1 - E;
    if (k < 0 || k > kMaxFastDecimals) return false;
    const unsigned __int128 p = static_cast<unsigned __int128>(m) * kPow10[k];
    unsigned __int128 whole = p, rest = 0, half = 0;
    if (e >= 0) {
      whole = p << e;
    } else {
      whole = p >> -e;
      rest = p - (whole << -e);
      half = static_cast<unsigned __int128>(1) << (-e - 1);
    }
    if (whole >= kPow10[d]) {
      ++E;
      continue;
    }
    auto q = static_cast<std::uint64_t>(whole);
    if (rest > half || (rest == half && rest != 0 && (q & 1))) ++q;
    if (q == kPow10[d]) {
      // 9.99..96 -> 1.00..0 with the next exponent.
      q = kPow10[d - 1];
      ++E;
    }
    for (char* c = digits + d; c > digits;) {
      *--c = static_cast<char>('0' + q % 10);
      q /= 10;
    }
    exponent = E + 1;
    return true;
  }
  return false;
}

// The digits of `value` written as "%.*f" writes them, from to_chars with a precision:
// the way for what the integer path does not take (huge values, many decimals).
void fixed_by_to_chars(std::string& out, double value, int w, int d) {
  char buf[512];
  char* digits = buf + 1;  // room for the sign
  const auto [end, error] =
      std::to_chars(digits, buf + sizeof buf - 1, std::fabs(value), std::chars_format::fixed, d);
  if (error != std::errc()) return place_stars(out, w);
  char* last = end;
  // "0.500" -> ".500"; keep the 0 only when nothing else would be a digit.
  if (last - digits > 1 && digits[0] == '0' && digits[1] == '.' && d > 0) ++digits;
  if (d == 0) *last++ = '.';
  if (value < 0) *--digits = '-';
  place(out, digits, static_cast<std::size_t>(last - digits), w);
}

// The d significant digits of a > 0 rounded as "%.*e" rounds them, from to_chars with
// a precision, and the exponent of the field's form (.ddd with X+1).
bool expo_digits_by_to_chars(double a, int d, char* digits, int& exponent) {
  char buf[512];
  const auto [end, error] =
      std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, d - 1);
  if (error != std::errc()) return false;
  const std::string_view s(buf, static_cast<std::size_t>(end - buf));
  const auto e = s.find('e');
  for (char c : s.substr(0, e))
    if (c != '.') *digits++ = c;
  std::from_chars(buf + e + 1 + (buf[e + 1] == '+'), end, exponent);
  exponent += 1;
  return true;
}

// The same from the shortest digits that give a back, which are much cheaper to find:
// rounding them at digit d gives the digits of the exact value unless what is cut off
// is exactly a 5 (then the exact value decides the tie). d is at most 15, so the
// field's last digit is coarser than the spacing of normal doubles. False when the
// shortest digits cannot decide.
bool expo_digits_shortest(double a, int d, char* digits, int& exponent) {
  char buf[40];
  const auto [end, error] = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  if (error != std::errc()) return false;
  // "D[.DDD]e[+-]XX"
  char shortest[20];
  int n = 0;
  const char* p = buf;
  for (; *p != 'e'; ++p)
    if (*p != '.') shortest[n++] = *p;
  ++p;
  const bool negative = *p == '-';
  ++p;
  int x = 0;
  for (; p < end; ++p) x = x * 10 + (*p - '0');
  exponent = (negative ? -x : x) + 1;
  if (n <= d) {
    std::memcpy(digits, shortest, static_cast<std::size_t>(n));
    std::memset(digits + n, '0', static_cast<std::size_t>(d - n));
    return true;
  }
  // The shortest digits have no trailing zero: a 5 with more after it is above the tie.
  if (shortest[d] == '5' && n == d + 1) return false;
  std::memcpy(digits, shortest, static_cast<std::size_t>(d));
  if (shortest[d] >= '5') {
    int i = d - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      // 9.99..96 -> 1.00..0 with the next exponent.
      digits[0] = '1';
      ++exponent;
    }
  }
  return true;
}

}  // namespace

void append_fixed(std::string& out, double value, int w, int d) {
  // A value that no field can show in digits does not fit any field.
  if (!std::isfinite(value)) return place_stars(out, w);
  std::uint64_t q;
  if (d < 0 || d > kMaxFastDecimals || !scaled_integer(std::fabs(value), d, q))
    return fixed_by_to_chars(out, value, w, d);
  // Sign, at most 20 digits and the point.
  char buf[48];
  char* p = buf;
  if (value < 0) *p++ = '-';
  const std::uint64_t whole = q / kPow10[d];
  const std::uint64_t decimals = q % kPow10[d];
  // No 0 before the point, unless the field would hold no digit at all.
  if (whole != 0 || d == 0) p = std::to_chars(p, buf + sizeof buf, whole).ptr;
  *p++ = '.';
  if (d > 0) {
    char* last = p + d;
    std::uint64_t rest = decimals;
    for (char* c = last; c > p;) {
      *--c = static_cast<char>('0' + rest % 10);
      rest /= 10;
    }
    p = last;
  }
  place(out, buf, static_cast<std::size_t>(p - buf), w);
}

void append_expo(std::string& out, double value, int w, int d, char letter) {
  if (!std::isfinite(value) || d < 1) return place_stars(out, w);
  // "-." or ".", the digits, the letter, the sign and three digits.
  std::string body;
  char local[64];
  char* start = local;
  char* digits;
  if (d + 8 > static_cast<int>(sizeof local)) {
    body.resize(static_cast<std::size_t>(d) + 8);
    start = body.data();
  }
  char* p = start;
  if (value < 0) *p++ = '-';
  *p++ = '.';
  digits = p;
  int exponent = 0;
  if (value == 0) {
    std::memset(digits, '0', static_cast<std::size_t>(d));
  } else {
    const double a = std::fabs(value);
    // Subnormals hold fewer digits than the field may ask for.
    const bool normal = a >= std::numeric_limits<double>::min();
    if (!(normal && d <= kMaxFastDecimals && expo_digits_scaled(a, d, digits, exponent)) &&
        (d > 15 || !normal || !expo_digits_shortest(a, d, digits, exponent))) {
      if (!expo_digits_by_to_chars(a, d, digits, exponent)) return place_stars(out, w);
    }
  }
  p = digits + d;
  const int magnitude = std::abs(exponent);
  // An exponent beyond +-99 takes the letter's place.
  if (magnitude <= 99) *p++ = letter;
  *p++ = exponent < 0 ? '-' : '+';
  if (magnitude > 99) *p++ = static_cast<char>('0' + magnitude / 100);
  *p++ = static_cast<char>('0' + magnitude / 10 % 10);
  *p++ = static_cast<char>('0' + magnitude % 10);
  place(out, start, static_cast<std::size_t>(p - start), w);
}

void append_integer(std::string& out, long long value, int w) {
  char buf[24];
  const char* end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  place(out, buf, static_cast<std::size_t>(end - buf), w);
}

std::string fixed(double value, int w, int d) {
  std::string out;
  append_fixed(out, value, w, d);
  return out;
}

std::string expo(double value, int w, int d, char letter) {
  std::string out;
  append_expo(out, value, w, d, letter);
  return out;
}

std::string integer(long long value, int w) {
  std::string out;
  append_integer(out, value, w);
  return out;
}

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
