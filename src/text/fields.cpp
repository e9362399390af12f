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

// Room for the body of a field before it is placed: fixed_by_to_chars's digits, or an
// exponent field's of up to kBodyRoom - 8 digits.
constexpr std::size_t kBodyRoom = 512;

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
[[gnu::always_inline]] inline bool expo_scaled(double a, int d, std::uint64_t& digits,
                                               int& exponent) {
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
    digits = q;
    exponent = E + 1;
    return true;
  }
  return false;
}

// The same, the d digits written out.
bool expo_digits_scaled(double a, int d, char* digits, int& exponent) {
  std::uint64_t q;
  if (!expo_scaled(a, d, q, exponent)) return false;
  for (char* c = digits + d; c > digits;) {
    *--c = static_cast<char>('0' + q % 10);
    q /= 10;
  }
  return true;
}

// The digits of `value` written as "%.*f" writes them, from to_chars with a precision:
// the way for what the integer path does not take (huge values, many decimals). buf
// holds kBodyRoom characters.
bool fixed_by_to_chars(char* buf, double value, int d, std::string_view& body) {
  char* digits = buf + 1;  // room for the sign
  const auto [end, error] =
      std::to_chars(digits, buf + kBodyRoom - 1, std::fabs(value), std::chars_format::fixed, d);
  if (error != std::errc()) return false;
  char* last = end;
  // "0.500" -> ".500"; keep the 0 only when nothing else would be a digit.
  if (last - digits > 1 && digits[0] == '0' && digits[1] == '.' && d > 0) ++digits;
  if (d == 0) *last++ = '.';
  if (value < 0) *--digits = '-';
  body = {digits, static_cast<std::size_t>(last - digits)};
  return true;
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

// The characters of a fixed field before it is placed: false when it shows as
// asterisks whatever its width.
bool fixed_body(char* buf, double value, int d, std::string_view& body) {
  // A value that no field can show in digits does not fit any field.
  if (!std::isfinite(value)) return false;
  std::uint64_t q;
  if (d < 0 || d > kMaxFastDecimals || !scaled_integer(std::fabs(value), d, q))
    return fixed_by_to_chars(buf, value, d, body);
  // Sign, at most 20 digits and the point.
  char* p = buf;
  if (value < 0) *p++ = '-';
  const std::uint64_t whole = q / kPow10[d];
  const std::uint64_t decimals = q % kPow10[d];
  // No 0 before the point, unless the field would hold no digit at all.
  if (whole != 0 || d == 0) p = std::to_chars(p, buf + 48, whole).ptr;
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
  body = {buf, static_cast<std::size_t>(p - buf)};
  return true;
}

// The same for an exponent field, into at least d + 8 characters at start.
bool expo_body(char* start, double value, int d, char letter, std::string_view& body) {
  if (!std::isfinite(value) || d < 1) return false;
  // "-." or ".", the digits, the letter, the sign and three digits.
  char* p = start;
  if (value < 0) *p++ = '-';
  *p++ = '.';
  char* digits = p;
  int exponent = 0;
  if (value == 0) {
    std::memset(digits, '0', static_cast<std::size_t>(d));
  } else {
    const double a = std::fabs(value);
    // Subnormals hold fewer digits than the field may ask for.
    const bool normal = a >= std::numeric_limits<double>::min();
    if (!(normal && d <= kMaxFastDecimals && expo_digits_scaled(a, d, digits, exponent)) &&
        (d > 15 || !normal || !expo_digits_shortest(a, d, digits, exponent))) {
      if (!expo_digits_by_to_chars(a, d, digits, exponent)) return false;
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
  body = {start, static_cast<std::size_t>(p - start)};
  return true;
}

// A body right-aligned in exactly w > 0 characters at out, or asterisks when it does
// not fit.
char* put(char* out, bool fits, std::string_view body, int w) {
  const auto width = static_cast<std::size_t>(w);
  if (!fits || body.size() > width) {
    std::memset(out, '*', width);
  } else {
    std::memset(out, ' ', width - body.size());
    std::memcpy(out + (width - body.size()), body.data(), body.size());
  }
  return out + width;
}

}  // namespace

namespace {

// Fields of at most this width take the fast ways below.
constexpr int kFastWidth = 32;

// A field written backwards from the end of a buffer whose last kFastWidth characters
// are blanks, then copied whole: no copy or fill of a length known only at run time.
struct Backwards {
  char buf[kFastWidth + 8];
  char* p = buf + sizeof buf;
  Backwards() { std::memset(buf + sizeof buf - kFastWidth, ' ', kFastWidth); }
  void digits(std::uint64_t q, int n) {
    for (int i = 0; i < n; ++i) {
      *--p = static_cast<char>('0' + q % 10);
      q /= 10;
    }
  }
  void number(std::uint64_t q) {
    do {
      *--p = static_cast<char>('0' + q % 10);
      q /= 10;
    } while (q != 0);
  }
  // The field in exactly w characters at out, asterisks when the body is wider.
  char* put(char* out, int w) const {
    const char* end = buf + sizeof buf;
    if (end - p > w)
      std::memset(out, '*', static_cast<std::size_t>(w));
    else
      std::memcpy(out, end - w, static_cast<std::size_t>(w));
    return out + w;
  }
};

// The fixed field by the scaled integer alone, as fixed_body forms it; false where
// fixed_body would take another way.
[[gnu::always_inline]] inline bool put_fixed_fast(char*& out, double value, int w, int d) {
  std::uint64_t q;
  if (w > kFastWidth || !std::isfinite(value) || d < 0 || d > kMaxFastDecimals ||
      !scaled_integer(std::fabs(value), d, q))
    return false;
  Backwards f;
  // q < 10^19: at most 20 characters of a body, so the blanks are never written over.
  const std::uint64_t whole = q / kPow10[d];
  f.digits(q % kPow10[d], d);
  *--f.p = '.';
  if (whole != 0 || d == 0) f.number(whole);
  if (value < 0) *--f.p = '-';
  out = f.put(out, w);
  return true;
}

// The exponent field by the scaled digits alone, as expo_body forms it.
[[gnu::always_inline]] inline bool put_expo_fast(char*& out, double value, int w, int d,
                                                 char letter) {
  if (w > kFastWidth || d < 1 || d > kMaxFastDecimals || !std::isfinite(value)) return false;
  std::uint64_t q = 0;
  int exponent = 0;
  if (value != 0) {
    const double a = std::fabs(value);
    if (!(a >= std::numeric_limits<double>::min()) || !expo_scaled(a, d, q, exponent)) return false;
  }
  Backwards f;
  const int magnitude = std::abs(exponent);
  f.digits(static_cast<std::uint64_t>(magnitude % 100), 2);
  if (magnitude > 99) *--f.p = static_cast<char>('0' + magnitude / 100);
  *--f.p = exponent < 0 ? '-' : '+';
  if (magnitude <= 99) *--f.p = letter;
  f.digits(q, d);
  *--f.p = '.';
  if (value < 0) *--f.p = '-';
  out = f.put(out, w);
  return true;
}

}  // namespace

void append_fixed(std::string& out, double value, int w, int d) {
  char field[kFastWidth];
  char* end = field;
  if (w > 0 && put_fixed_fast(end, value, w, d)) {
    out.append(field, static_cast<std::size_t>(end - field));
    return;
  }
  char buf[kBodyRoom];
  std::string_view body;
  if (!fixed_body(buf, value, d, body)) return place_stars(out, w);
  place(out, body.data(), body.size(), w);
}

void append_expo(std::string& out, double value, int w, int d, char letter) {
  char field[kFastWidth];
  char* end = field;
  if (w > 0 && d <= w && put_expo_fast(end, value, w, d, letter)) {
    out.append(field, static_cast<std::size_t>(end - field));
    return;
  }
  char local[kBodyRoom];
  std::string room;
  char* start = local;
  if (d > 0 && static_cast<std::size_t>(d) + 8 > sizeof local) {
    room.resize(static_cast<std::size_t>(d) + 8);
    start = room.data();
  }
  std::string_view body;
  if (!expo_body(start, value, d, letter, body)) return place_stars(out, w);
  place(out, body.data(), body.size(), w);
}

char* put_fixed(char* out, double value, int w, int d) {
  if (w <= 0) return out;
  // The tables' field with its width as constants, so the divisions by powers of ten
  // become multiplications.
  if (w == 8 && d == 3 ? put_fixed_fast(out, value, 8, 3) : put_fixed_fast(out, value, w, d))
    return out;
  char buf[kBodyRoom];
  std::string_view body;
  const bool fits = fixed_body(buf, value, d, body);
  return put(out, fits, body, w);
}

char* put_expo(char* out, double value, int w, int d, char letter) {
  if (w <= 0) return out;
  // A body longer than the field shows as asterisks, so a longer one need not be formed.
  if (d > w) return put(out, false, {}, w);
  if (w == 12 && d == 6 ? put_expo_fast(out, value, 12, 6, letter)
                        : put_expo_fast(out, value, w, d, letter))
    return out;
  if (static_cast<std::size_t>(d) + 8 > kBodyRoom) {
    std::string field;
    append_expo(field, value, w, d, letter);
    std::memcpy(out, field.data(), field.size());
    return out + field.size();
  }
  char buf[kBodyRoom];
  std::string_view body;
  const bool fits = expo_body(buf, value, d, letter, body);
  return put(out, fits, body, w);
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
