#include "text/fields.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace zelta::fields {
namespace {

struct FixedCase {
  double value;
  int w, d;
  const char* expected;
};

TEST(FixedField, MatchesTheFieldRules) {
  const FixedCase cases[] = {
      {0.5, 8, 3, "    .500"},       {-0.5, 8, 3, "   -.500"},
      {-0.0001, 8, 3, "   -.000"},     {0.0, 8, 3, "    .000"},
      {-0.0, 8, 3, "    .000"},      {400.0, 8, 3, " 400.000"},
      {0.8, 8, 6, " .800000"},       {1.0, 8, 6, "1.000000"},
      {12345.678, 8, 3, "********"}, {-1234.5678, 8, 3, "********"},
      {0.4, 3, 0, " 0."},            {7.0, 4, 0, "  7."},
      {152.85, 7, 2, " 152.85"},     {0.9999996, 8, 6, "1.000000"},
      {25000.0, 8, 1, " 25000.0"},   {0.821867, 12, 6, "     .821867"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(fixed(c.value, c.w, c.d), c.expected);
  }
}

struct ExpoCase {
  double value;
  int w, d;
  char letter;
  const char* expected;
};

TEST(ExponentField, MatchesTheFieldRules) {
  const ExpoCase cases[] = {
      {760.0, 12, 6, 'E', " .760000E+03"},  {-760.0, 12, 6, 'E', "-.760000E+03"},
      {0.0, 12, 6, 'E', " .000000E+00"},    {4399.05, 12, 6, 'E', " .439905E+04"},
      {0.9999996, 12, 6, 'E', " .100000E+01"}, {1.0e-5, 12, 6, 'E', " .100000E-04"},
      {1.0e100, 12, 6, 'E', " .100000+101"}, {1.0e-101, 12, 6, 'E', " .100000-100"}, {1.0e-100, 12, 6, 'E', " .100000E-99"},
      {123.0, 10, 3, 'D', "  .123D+03"},     {-760.0, 11, 6, 'E', "***********"},
      {0.1, 12, 6, 'E', " .100000E+00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(expo(c.value, c.w, c.d, c.letter), c.expected);
  }
}

TEST(NonFiniteValues, FillTheFieldWithAsterisks) {
  for (double v : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    EXPECT_EQ(fixed(v, 8, 3), "********");
    EXPECT_EQ(expo(v, 12, 6), "************");
  }
}

TEST(IntegerField, RightAlignsAndOverflowsToAsterisks) {
  EXPECT_EQ(integer(7, 4), "   7");
  EXPECT_EQ(integer(-12, 4), " -12");
  EXPECT_EQ(integer(1000, 3), "***");
}

TEST(GeneralForm, SixSignificantDigitsWithoutTrailingZeros) {
  EXPECT_EQ(general(152.85), "152.85");
  EXPECT_EQ(general(500.0), "500");
  EXPECT_EQ(general(273.149999), "273.15");
}

TEST(TextFields, PadAndTrim) {
  EXPECT_EQ(pad("abc", 5), "abc  ");
  EXPECT_EQ(pad("abcdef", 3), "abc");
  EXPECT_EQ(rtrim("ab  "), "ab");
  EXPECT_EQ(rtrim("   "), "");
}

// The fields round as printf does: the same fields built on snprintf's digits, the way
// they were first written, must agree on every value, exact ties of the rounding
// (0.125 to two places) and carries into a new digit (9.9999996) included.
std::string printf_fixed(double value, int w, int d) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", d, std::fabs(value));
  std::string digits = buf;
  if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.' && d > 0) digits.erase(0, 1);
  if (d == 0) digits += '.';
  const std::string body = (value < 0 ? "-" : "") + digits;
  return static_cast<int>(body.size()) > w ? std::string(w, '*')
                                           : std::string(w - body.size(), ' ') + body;
}

std::string printf_expo(double value, int w, int d) {
  std::string mantissa(d, '0');
  int exponent = 0;
  if (value != 0) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*e", d - 1, std::fabs(value));
    char* e = std::strchr(buf, 'e');
    mantissa.clear();
    for (char* c = buf; c != e; ++c)
      if (*c != '.') mantissa += *c;
    exponent = std::atoi(e + 1) + 1;
  }
  char exp_text[16];
  if (std::abs(exponent) <= 99)
    std::snprintf(exp_text, sizeof exp_text, "E%c%02d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
  else
    std::snprintf(exp_text, sizeof exp_text, "%c%03d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
  const std::string body = (value < 0 ? "-." : ".") + mantissa + exp_text;
  return static_cast<int>(body.size()) > w ? std::string(w, '*')
                                           : std::string(w - body.size(), ' ') + body;
}

std::vector<double> rounding_values() {
  std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 1.0625,
                                9.9999996, 99.999995, 0.9999996, 1e22, 1e23, 5e-324,
                                2.2250738585072014e-308, 1.7976931348623157e308};
  // Exact binary fractions: ties of decimal rounding at many places and scales.
  for (int k = 1; k < 400; k += 2)
    for (int n = 1; n <= 12; ++n) values.push_back(std::ldexp(k, -n) * (k % 3 ? 1 : -1));
  // Bit patterns across every exponent the fields meet, and beyond.
  std::mt19937_64 rng(20240611);
  for (int i = 0; i < 6000; ++i) {
    const std::uint64_t bits = (rng() & 0x800fffffffffffffULL) |
                               (static_cast<std::uint64_t>(900 + rng() % 250) << 52);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
  }
  for (int i = 0; i < 2000; ++i) {
    const std::uint64_t bits = rng() & 0xffefffffffffffffULL;  // any finite value
    double v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
  }
  return values;
}

TEST(FieldDigits, AreTheDigitsPrintfWrites) {
  for (double v : rounding_values()) {
    for (int d = 0; d <= 9; ++d) ASSERT_EQ(fixed(v, 24, d), printf_fixed(v, 24, d)) << v << " " << d;
    for (int d = 1; d <= 10; ++d) ASSERT_EQ(expo(v, 18, d), printf_expo(v, 18, d)) << v << " " << d;
  }
}

}  // namespace
}  // namespace zelta::fields
