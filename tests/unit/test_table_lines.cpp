// The lines of table files, as the file layouts give them column by column.
#include "reports/table_lines.hpp"

#include <gtest/gtest.h>

namespace zelta {
namespace {

// The cast assigns just the CriticalParameters part of the component, so MW is set on its own and
// may stay empty, as the last header case needs.
Component heptane(std::optional<double> Mw) {
  Component c;
  static_cast<CriticalParameters&>(c) = {540.2, 20551.69, 0.35};
  c.MW = Mw;
  return c;
}

// All three units differ from those of a fresh UnitSettings (Celsius, torr, kJ/mol), so a header
// that ignored the settings could not match.
UnitSettings fahrenheit_atm_kj_per_g() {
  UnitSettings u;
  u.TUNIT = TemperatureUnit::fahrenheit;
  u.PUNIT = PressureUnit::atm;
  u.HUNIT = HvUnit::kj_per_g;
  return u;
}

TEST(TableLines, HeadersOfBothKinds) {
  struct Case {
    TableProperty kind;
    std::optional<double> Mw;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {TableProperty::vp,
       100.2,
       {" Comments: heptane",
        " V.P. Params: Tc [K] = 540.200  Pc [torr] =  .205517E+05  om =  .35000",
        "       t [F]         Pres [atm ]   Index"}},
      {TableProperty::hv,
       100.2,
       {" Comments: heptane",
        " Hv Params: Tc[K] = 540.200  Pc[torr] = .205517E+05  om =  .35000  Mw[gm/mol] =   100.20",
        "        t [F]      Hv [ kJ/gm  ]   Index"}},
      // No molecular weight is written as -1.
      {TableProperty::hv,
       std::nullopt,
       {" Comments: heptane",
        " Hv Params: Tc[K] = 540.200  Pc[torr] = .205517E+05  om =  .35000  Mw[gm/mol] =    -1.00",
        "        t [F]      Hv [ kJ/gm  ]   Index"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected[1]);
    EXPECT_EQ(table_header(c.kind, "heptane", heptane(c.Mw), fahrenheit_atm_kj_per_g()),
              c.expected);
  }
}

TEST(TableLines, DataLinesAre39CharactersWithIndex90) {
  struct Case {
    double t, value;
    const char* expected;
  };
  // The number columns drop a zero before the point, so -0.5 prints as -.500. The mantissa stays
  // below 1: 1234.5 is .123450E+04. For 2.5e-120 the exponent becomes -119, whose three digits
  // take the place of the letter E. 123456.000 needs ten characters where eight are free, so the
  // field fills with asterisks and the later columns stay in place.
  const Case cases[] = {
      {212.0, 1.0, "      212.000,      .100000E+01,     90"},
      {-0.5, 1234.5, "        -.500,      .123450E+04,     90"},
      {0.0, 2.5e-120, "         .000,      .250000-119,     90"},
      {123456.0, 1.0, "     ********,      .100000E+01,     90"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string line = table_line(c.t, c.value);
    EXPECT_EQ(line, c.expected);
    // The length adds up as 13 + 1 + 17 + 1 + 7 = 39.
    EXPECT_EQ(line.size(), 39u);
  }
}

}  // namespace
}  // namespace zelta
