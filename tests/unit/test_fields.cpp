#include "console/fields.hpp"

#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
}  // namespace zelta::fields
