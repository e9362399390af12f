// The lines of deviation files, as the file layouts give them column by column.
#include "reports/deviation_lines.hpp"

#include <gtest/gtest.h>

namespace zelta {
namespace {

using Property = DeviationKind::Property;

TEST(DeviationLines, HeadersOfTheFourKinds) {
  Component c;
  // Assigning through the base part sets Tc, Pc and om together and leaves the component's other
  // members alone.
  static_cast<CriticalParameters&>(c) = {540.2, 20551.69, 0.35};
  c.MW = 100.2;
  UnitSettings u;
  u.TUNIT = TemperatureUnit::fahrenheit;
  u.PUNIT = PressureUnit::atm;
  u.HUNIT = HvUnit::kj_per_g;
  struct Case {
    DeviationKind kind;
    const char* line2;
    const char* line3;
  };
  // The four layouts differ in small ways that must be kept. The relative VP header writes om with
  // four decimals and the others with five; the Hv headers add Mw and have no blank before [torr].
  // A relative deviation is a percentage, so its column names no property unit, while the absolute
  // ones name PUNIT or HUNIT. The temperature unit appears in all four.
  const Case cases[] = {
      {{Property::vp, true},
       " VP Params: Tc [K] = 540.200  Pc [torr] = .205517E+05  om =  .3500",
       "      t [F]      100(Calc-Exp)/Exp    Index"},
      {{Property::vp, false},
       " VP Params: Tc [K] = 540.200  Pc [torr] = .205517E+05  om =  .35000",
       "       t [F]    Pcalc-Pexp [atm ]     Index"},
      {{Property::hv, true},
       " Hv Params: Tc [K] = 540.200  Pc[torr] = .205517E+05  om =  .35000  Mw[gm/mol] =   100.20",
       "       t [F]     100(Calc-Exp)/Exp    Index"},
      {{Property::hv, false},
       " Hv Params: Tc [K] = 540.200  Pc[torr] = .205517E+05  om =  .35000  Mw[gm/mol] =   100.20",
       "       t [F]     Hvcal-Hvexp[ kJ/gm  ]  Index"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.line3);
    const std::vector<std::string> expected = {" Comments: a test", k.line2, k.line3};
    EXPECT_EQ(deviation_header(k.kind, "a test", c, u), expected);
  }
  // No molecular weight is written as -1.
  c.MW.reset();
  EXPECT_EQ(
      deviation_header({Property::hv, false}, "", c, u)[1],
      " Hv Params: Tc [K] = 540.200  Pc[torr] = .205517E+05  om =  .35000  Mw[gm/mol] =    -1.00");
}

TEST(DeviationLines, PointLinesAre42Characters) {
  struct Case {
    double t, deviation;
    std::int32_t index;
    const char* expected;
  };
  // The 42 characters are 13 for the temperature, 17 for the deviation, 10 for the index and two
  // commas. Exponents count from a mantissa below 1, so 1.0e6 is written .100000E+07.
  const Case cases[] = {
      {212.0, -0.5, 7, "      212.000,     -.500000E+00,         7"},
      {98.4, 1.0e6, 1234567, "       98.400,      .100000E+07,   1234567"},
      // The end line before the statistics.
      {0.0, 0.0, 0, "         .000,      .000000E+00,         0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string line = deviation_line(c.t, c.deviation, c.index);
    EXPECT_EQ(line, c.expected);
    EXPECT_EQ(line.size(), 42u);
  }
}

}  // namespace
}  // namespace zelta
