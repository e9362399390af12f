/*
 * Checks the fixed, exponent, integer, general and text fields in three stages. Literal tables pin
 * down the layout first. The fixed and exponent fields are then compared over large value sets
 * with two independent formatters: the snprintf-based helpers defined here and the ones in
 * testing::reference. The last comparison turns to put_fixed and put_expo, which write into a
 * caller's buffer, and holds them to the strings that fixed and expo return. Both value generators
 * feed that comparison too, so a value added to either reaches it as well.
 */
#include "text/fields.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "reference_fields.hpp"

namespace zelta::fields {
namespace {

// One row of the fixed-point table: w is the whole width in characters, sign and point included,
// and d the number of digits after the point.
struct FixedCase {
  double value;
  int w, d;
  const char* expected;
};

TEST(FixedField, MatchesTheFieldRules) {
  // The leading zero is dropped when decimals follow (0.5 gives .500) but kept when none do (0.4
  // gives 0.). A negative value that rounds to zero keeps its sign, while -0.0 has none. Overflow
  // is judged on the rounded text: 12345.678 with three decimals needs nine characters, so a width
  // of eight becomes asterisks.
  const FixedCase cases[] = {
      {0.5, 8, 3, "    .500"},
      {-0.5, 8, 3, "   -.500"},
      {-0.0001, 8, 3, "   -.000"},
      {0.0, 8, 3, "    .000"},
      {-0.0, 8, 3, "    .000"},
      {400.0, 8, 3, " 400.000"},
      {0.8, 8, 6, " .800000"},
      {1.0, 8, 6, "1.000000"},
      {12345.678, 8, 3, "********"},
      {-1234.5678, 8, 3, "********"},
      {0.4, 3, 0, " 0."},
      {7.0, 4, 0, "  7."},
      {152.85, 7, 2, " 152.85"},
      {0.9999996, 8, 6, "1.000000"},
      {25000.0, 8, 1, " 25000.0"},
      {0.821867, 12, 6, "     .821867"},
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
  // The mantissa starts with the point, so the exponent is one higher than in the usual notation:
  // 760 is .76 times 10^3. A three-digit exponent takes the letter's place, which keeps the
  // exponent part at four characters: 1e100 ends in +101, but 1e-100 is .1 times 10^-99 and still
  // has its E.
  const ExpoCase cases[] = {
      {760.0, 12, 6, 'E', " .760000E+03"},     {-760.0, 12, 6, 'E', "-.760000E+03"},
      {0.0, 12, 6, 'E', " .000000E+00"},       {4399.05, 12, 6, 'E', " .439905E+04"},
      {0.9999996, 12, 6, 'E', " .100000E+01"}, {1.0e-5, 12, 6, 'E', " .100000E-04"},
      {1.0e100, 12, 6, 'E', " .100000+101"},   {1.0e-101, 12, 6, 'E', " .100000-100"},
      {1.0e-100, 12, 6, 'E', " .100000E-99"},  {123.0, 10, 3, 'D', "  .123D+03"},
      {-760.0, 11, 6, 'E', "***********"},     {0.1, 12, 6, 'E', " .100000E+00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(expo(c.value, c.w, c.d, c.letter), c.expected);
  }
}

TEST(NonFiniteValues, FillTheFieldWithAsterisks) {
  // The asterisks fill the whole width, so a column of a table stays aligned even when its value
  // is not a number.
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
  // Rounding comes before the trimming: six significant digits give 273.150, and then the last
  // zero goes.
  EXPECT_EQ(general(273.149999), "273.15");
}

TEST(TextFields, PadAndTrim) {
  EXPECT_EQ(pad("abc", 5), "abc  ");
  // pad also cuts: the result has the asked length even when the text is longer.
  EXPECT_EQ(pad("abcdef", 3), "abc");
  EXPECT_EQ(rtrim("ab  "), "ab");
  EXPECT_EQ(rtrim("   "), "");
}

// The fields round as printf does: the same fields built on snprintf's digits, the way
// they were first written, must agree on every value, exact ties of the rounding
// (0.125 to two places) and carries into a new digit (9.9999996) included.
std::string printf_fixed(double value, int w, int d) {
  // The largest double has 309 digits before the point; with the point, at most nine decimals and
  // the terminator that is 320 bytes, so nothing is truncated for the precisions used here.
  char buf[512];
  // The digits are made from the absolute value and the sign is added later from value < 0. That
  // test is false for -0.0, which therefore prints unsigned, and true for -0.0001, which prints as
  // -.000.
  std::snprintf(buf, sizeof buf, "%.*f", d, std::fabs(value));
  std::string digits = buf;
  if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.' && d > 0) digits.erase(0, 1);
  if (d == 0) digits += '.';
  const std::string body = (value < 0 ? "-" : "") + digits;
  // The size is compared as an int before the subtraction, because w - body.size() is unsigned and
  // would wrap to a huge count for a body wider than the field.
  return static_cast<int>(body.size()) > w ? std::string(w, '*')
                                           : std::string(w - body.size(), ' ') + body;
}

std::string printf_expo(double value, int w, int d) {
  // Zero keeps these defaults. Passed through the branch below it would get the exponent 0 + 1 and
  // print E+01 instead of E+00.
  std::string mantissa(d, '0');
  int exponent = 0;
  if (value != 0) {
    char buf[512];
    // One digit stands before the point, so d - 1 decimals give d significant digits; d must be at
    // least 1. For 760 and d = 6 the text is 7.60000e+02, which becomes the mantissa 760000 and
    // the exponent 3.
    std::snprintf(buf, sizeof buf, "%.*e", d - 1, std::fabs(value));
    char* e = std::strchr(buf, 'e');
    mantissa.clear();
    for (char* c = buf; c != e; ++c)
      if (*c != '.') mantissa += *c;
    // Moving the point from behind the first digit to in front of it raises the exponent by one. A
    // carry such as 9.9999996 to 1.00000e+01 is already in snprintf's exponent.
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
  std::vector<double> values = {0.0,
                                -0.0,
                                0.5,
                                1.5,
                                2.5,
                                -2.5,
                                0.125,
                                0.375,
                                1.0625,
                                9.9999996,
                                99.999995,
                                0.9999996,
                                1e22,
                                1e23,
                                5e-324,
                                2.2250738585072014e-308,
                                1.7976931348623157e308};
  // Exact binary fractions: ties of decimal rounding at many places and scales.
  for (int k = 1; k < 400; k += 2)
    for (int n = 1; n <= 12; ++n) values.push_back(std::ldexp(k, -n) * (k % 3 ? 1 : -1));
  // Bit patterns across every exponent the fields meet, and beyond.
  std::mt19937_64 rng(20240611);
  // The mask keeps the random sign and the 52 fraction bits, and the biased exponent is drawn from
  // 900 to 1149, which is 2^-123 to 2^126. The fixed seed makes a failing value come back on the
  // next run.
  for (int i = 0; i < 6000; ++i) {
    const std::uint64_t bits =
        (rng() & 0x800fffffffffffffULL) | (static_cast<std::uint64_t>(900 + rng() % 250) << 52);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
  }
  for (int i = 0; i < 2000; ++i) {
    // Clearing bit 52, the lowest exponent bit, means the exponent can't be all ones, so no
    // infinity or NaN arises; an exponent of zero still gives subnormals.
    const std::uint64_t bits = rng() & 0xffefffffffffffffULL;  // any finite value
    double v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
  }
  return values;
}

TEST(FieldDigits, AreTheDigitsPrintfWrites) {
  for (double v : rounding_values()) {
    for (int d = 0; d <= 9; ++d)
      ASSERT_EQ(fixed(v, 24, d), printf_fixed(v, 24, d)) << v << " " << d;
    // d starts at 1 because printf_expo asks for d - 1 decimals. Ten digits with sign, point and
    // exponent take 16 characters, so a width of 18 always shows digits and the comparison is
    // never just asterisks against asterisks.
    for (int d = 1; d <= 10; ++d) ASSERT_EQ(expo(v, 18, d), printf_expo(v, 18, d)) << v << " " << d;
  }
}

// The fields place their digits themselves; what they write is held to the formatter
// they replaced, group by group of the values where a field is most easily wrong.
struct ValueGroup {
  const char* what;
  std::vector<double> values;
};

// Gives six values for each centre: the double just below, the centre and the double just above,
// each with both signs. A rounding or width limit that is off by one unit in the last place then
// shows on one side.
std::vector<double> with_neighbours(std::initializer_list<double> centres) {
  std::vector<double> out;
  for (double v : centres)
    for (double x : {std::nextafter(v, -HUGE_VAL), v, std::nextafter(v, HUGE_VAL)}) {
      out.push_back(x);
      out.push_back(-x);
    }
  return out;
}

std::vector<ValueGroup> value_groups() {
  std::vector<ValueGroup> groups;
  groups.push_back({"zero and negative zero", {0.0, -0.0}});
  // Halves of every decimal place from 10^-12 to 10^12, exact binary ties among them
  // (0.5, 0.125, 2.5), and the nines that carry into a new digit.
  ValueGroup rounding{"rounding at every digit", {}};
  for (int p = -12; p <= 12; ++p) {
    const double unit = std::pow(10.0, p);
    // The factor 1 - 0.5e-6 puts a five in the seventh significant digit: for p = 0 it is
    // 9.999995, which lies next to the carry to 10.0000 at six digits.
    for (double v : with_neighbours({0.5 * unit, 1.5 * unit, 2.5 * unit, 9.5 * unit,
                                     (1 - 0.5e-6) * unit * 10, 0.45 * unit, 0.55 * unit}))
      rounding.values.push_back(v);
  }
  // An odd k over 2^n has exactly n decimals and ends in 5, so it is a true tie at n - 1 places:
  // 3/8 is 0.375, halfway between 0.37 and 0.38.
  for (int n = 1; n <= 20; ++n)
    for (int k : {1, 3, 5, 7, 9, 11, 13, 15, 1023}) rounding.values.push_back(std::ldexp(k, -n));
  // Nines on both sides of the point let a carry run through it: five digits give 99999 / 10^2 =
  // 999.99.
  for (int digits = 1; digits <= 16; ++digits) {
    double nines = 0;
    for (int i = 0; i < digits; ++i) nines = nines * 10 + 9;
    rounding.values.push_back(nines / std::pow(10.0, digits / 2));
  }
  groups.push_back(rounding);
  // The largest value that fields of these widths and decimals still hold, and the
  // smallest negative one, each with its neighbours.
  ValueGroup limits{"largest and smallest a field holds", {}};
  for (int w = 4; w <= 12; ++w)
    for (int d = 0; d <= 6 && d < w - 1; ++d) {
      // For w = 8 and d = 3 this is 10^4 - 0.0005 = 9999.9995, the border between 9999.999 or
      // 10000.000, which is one character too long. The third centre below is the border where a
      // fraction rounds up to 1 and gains a digit before the point.
      const double top = std::pow(10.0, w - d - 1) - 0.5 * std::pow(10.0, -d);
      for (double v : with_neighbours({top, top / 10, 1 - 0.5 * std::pow(10.0, -d)}))
        limits.values.push_back(v);
    }
  groups.push_back(limits);
  groups.push_back({"overflow",
                    {1e15, -1e15, 1e19, 1.8446744073709552e19, 1e22, 1e23, 1e300,
                     std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()}});
  groups.push_back({"subnormals and the smallest normals",
                    with_neighbours({std::numeric_limits<double>::denorm_min(),
                                     2 * std::numeric_limits<double>::denorm_min(), 1e-310,
                                     std::numeric_limits<double>::min()})});
  // Rounding alone can lengthen the exponent: 9.9999995e98 is .99999995 times 10^99, and six
  // digits carry it to .100000+100, without the letter.
  groups.push_back({"three-digit exponents",
                    with_neighbours({1e99, 9.9999995e98, 1e100, 9.99999995e99, 1e-99, 1e-100,
                                     1.0000005e-100, 1.2345678e-250, 1e308, 1.5e-300})});
  groups.push_back({"the program's own values",
                    {760.0, 25.0, 273.15, 568.7, 18676.5, 0.3996, 545.0, 1.0e-5, -3.25e-3, 4399.05,
                     0.821867, 62.85, -459.67, 1.0e20}});
  return groups;
}

TEST(FieldDigits, AreTheDigitsOfTheFormatterTheyReplaced) {
  for (const ValueGroup& group : value_groups()) {
    SCOPED_TRACE(group.what);
    for (double v : group.values) {
      // Many pairs have more decimals than the width can hold, so the overflow decision is
      // compared as well as the digits.
      for (int d = 0; d <= 19; ++d)
        for (int w : {1, 4, 8, 12, 24, 40})
          ASSERT_EQ(fixed(v, w, d), testing::reference::fixed(v, w, d))
              << v << " " << w << " " << d;
      for (int d = 1; d <= 18; ++d)
        for (int w : {1, 9, 12, 18, 30})
          ASSERT_EQ(expo(v, w, d, 'D'), testing::reference::expo(v, w, d, 'D'))
              << v << " " << w << " " << d;
    }
  }
}

// The fields written in place give the appends' characters, exactly w of them (none past
// the field), in the tables' widths (formed with constants), the fast widths and beyond.
TEST(FieldDigits, WrittenInPlaceAreTheAppendedFields) {
  std::vector<double> values = rounding_values();
  for (const ValueGroup& group : value_groups())
    values.insert(values.end(), group.values.begin(), group.values.end());
  // Twenty bytes more than the widest field tried below, so that an overrun lands on filler that
  // can be checked.
  char out[80];
  // Takes the end pointer the writer returned, checks that the filler from there on is untouched,
  // and returns the field as a string. ADD_FAILURE is used because the ASSERT macros return
  // without a value, which a function returning a string can't do.
  const auto written = [&out](char* end) {
    for (char* c = end; c < out + sizeof out; ++c)
      if (*c != '#') ADD_FAILURE() << "written past the field";
    return std::string(out, end);
  };
  for (double v : values) {
    for (int w : {0, 1, 8, 12, 24, 32, 33, 60})
      for (int d = 0; d <= 20; ++d) {
        // The filler is renewed before each call; otherwise the characters of an earlier, wider
        // field would count as written past this one.
        std::memset(out, '#', sizeof out);
        ASSERT_EQ(written(put_fixed(out, v, w, d)), fixed(v, w, d)) << v << " " << w << " " << d;
        std::memset(out, '#', sizeof out);
        ASSERT_EQ(written(put_expo(out, v, w, d, 'D')), expo(v, w, d, 'D'))
            << v << " " << w << " " << d;
      }
  }
  // Beyond the body's room the exponent field is built the long way.
  std::string wide(700, '#');
  // The body is the point, 550 zeros and E+00, 555 characters in all, so 45 blanks must precede
  // it.
  char* end = put_expo(wide.data(), 0.0, 600, 550);
  EXPECT_EQ(std::string(wide.data(), end), expo(0.0, 600, 550));
  EXPECT_EQ(end - wide.data(), 600);
}

// A few of the same written out, so that the reference itself is read once.
TEST(FieldDigits, TiesOverflowSubnormalsAndLongExponents) {
  // An exact tie goes to the even digit: 0.125 gives .12, while 0.375 gives .38 and 2.5 gives 2.
  EXPECT_EQ(fixed(0.125, 6, 2), "   .12");
  EXPECT_EQ(fixed(0.375, 6, 2), "   .38");
  EXPECT_EQ(fixed(2.5, 3, 0), " 2.");
  EXPECT_EQ(fixed(9999.9996, 8, 3), "********");
  // Written 9999.9995, held as 9999.99949999...: the exact value rounds, not its text.
  EXPECT_EQ(fixed(9999.9995, 8, 3), "9999.999");
  EXPECT_EQ(fixed(-999.9994, 8, 3), "-999.999");
  EXPECT_EQ(fixed(-1e-300, 6, 3), " -.000");
  // The double nearest to 1e23 is 99999999999999991611392, and all its digits are written instead
  // of zeros after the seventeenth.
  EXPECT_EQ(fixed(1e23, 28, 3), " 99999999999999991611392.000");
  EXPECT_EQ(expo(5e-324, 12, 6), " .494066-323");
  EXPECT_EQ(expo(9.9999995e99, 12, 6), " .100000+101");
  EXPECT_EQ(expo(2.2250738585072014e-308, 12, 6), " .222507-307");
  // 0.15 is held slightly below its written value, so it rounds down without being a tie; 0.25 is
  // exact and goes to the even 2.
  EXPECT_EQ(expo(0.15, 9, 1), "   .1E+00");
  EXPECT_EQ(expo(0.25, 9, 1), "   .2E+00");
}

}  // namespace
}  // namespace zelta::fields
