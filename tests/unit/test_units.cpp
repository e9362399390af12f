#include "core/units.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zelta {
namespace {

TEST(UnitSettings, StartsInCelsiusTorrAndKjPerMol) {
  const UnitSettings u;
  EXPECT_EQ(u.TUNIT, 1);
  EXPECT_EQ(u.PUNIT, 1);
  EXPECT_EQ(u.HUNIT, 1);
  EXPECT_EQ(u.TLABEL, "[C]");
  EXPECT_EQ(u.PLABEL, "[torr]");
  EXPECT_EQ(u.HLABEL, "[ kJ/mol ]");
  EXPECT_EQ(u.TLABEL, temperature_label(u.TUNIT));
  EXPECT_EQ(u.PLABEL, pressure_label(u.PUNIT));
  EXPECT_EQ(u.HLABEL, hv_label(u.HUNIT));
}

TEST(UnitLabels, EveryCodeHasItsFixedWidthLabel) {
  const char* temperature[] = {"[C]", "[K]", "[F]", "[R]"};
  const char* pressure[] = {"[torr]", "[bar ]", "[atm ]", "[kPa ]", "[ Pa ]", "[psia]"};
  const char* hv[] = {"[ kJ/mol ]", "[  J/mol ]", "[kcal/mol]", "[cal/mol ]",
                      "[BTU/mol ]", "[ kJ/gm  ]", "[  J/gm  ]", "[ cal/gm ]",
                      "[kcal/lbm]", "[BTU/lbm ]", "[ BTU/kg ]", "[ BTU/gm ]"};
  for (int code = 1; code <= TEMPERATURE_UNITS; ++code) {
    EXPECT_EQ(temperature_label(code), temperature[code - 1]);
    EXPECT_EQ(temperature_label(code).size(), 3u);
  }
  for (int code = 1; code <= PRESSURE_UNITS; ++code) {
    EXPECT_EQ(pressure_label(code), pressure[code - 1]);
    EXPECT_EQ(pressure_label(code).size(), 6u);
  }
  for (int code = 1; code <= HV_UNITS; ++code) {
    EXPECT_EQ(hv_label(code), hv[code - 1]);
    EXPECT_EQ(hv_label(code).size(), 10u);
  }
  for (int code : {0, -1, 13}) {
    EXPECT_TRUE(temperature_label(code).empty());
    EXPECT_TRUE(pressure_label(code).empty());
    EXPECT_TRUE(hv_label(code).empty());
  }
  EXPECT_TRUE(temperature_label(5).empty());
  EXPECT_TRUE(pressure_label(7).empty());
}

struct TempCase {
  int unit;
  double in, expected, tol;  // tol 0: exact
};

TEST(Temperature, ToKelvin) {
  const TempCase cases[] = {
      {1, 0.0, 273.149993896484375, 0}, {3, 32.0, 273.149993896484375, 0},
      {2, 2.0, 2.0, 0},                 {4, 540.0, 300.0, 1e-4},
      {1, 100.0, 373.15, 1e-5},         {3, 212.0, 373.15, 1e-5},
      {1, -273.15, 0.0, 1e-5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit=" << c.unit << " t=" << c.in);
    if (c.tol == 0) {
      EXPECT_EQ(TUTOK(c.unit, c.in), c.expected);
    } else {
      EXPECT_NEAR(TUTOK(c.unit, c.in), c.expected, c.tol);
    }
  }
}

TEST(Temperature, FromKelvin) {
  const TempCase cases[] = {
      {1, 300.0, 26.85, 1e-4}, {2, 300.0, 300.0, 0}, {3, 300.0, 80.33, 1e-4},
      {4, 300.0, 540.0, 1e-4}, {1, double(273.15f), 0.0, 0}, {3, double(273.15f), 32.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit=" << c.unit << " T=" << c.in);
    if (c.tol == 0) {
      EXPECT_EQ(TKTOU(c.unit, c.in), c.expected);
    } else {
      EXPECT_NEAR(TKTOU(c.unit, c.in), c.expected, c.tol);
    }
  }
  // The Celsius offset is the single-precision 273.15, not the decimal.
  EXPECT_NE(TKTOU(1, 273.15), 0.0);
}

struct PressureCase {
  int unit;
  double in, expected;
};

TEST(Pressure, ToTorrMultipliesBy760ThenDivides) {
  const PressureCase cases[] = {
      {1, 760.0, 760.0},   {2, 1.0, 750.0616876458939}, {3, 1.0, 760.0},
      {5, 101325.0, 760.0}, {4, 1.0, 760.0 / double(101.325f)},
      {6, 1.0, 760.0 / double(14.696f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit=" << c.unit);
    EXPECT_EQ(PUTOTR(c.unit, c.in), c.expected);
  }
}

// The torr-to-unit factors are quotients formed once in double.
TEST(Pressure, FromTorrUsesOneQuotientPerUnit) {
  const PressureCase cases[] = {
      {1, 1.0, 1.0},
      {2, 1.0, 0.001333223675426684},
      {3, 1.0, 0.0013157894736842105},
      {4, 1.0, 0.13332236440558182},
      {5, 1.0, 133.32236842105263},
      {6, 1.0, 0.01933684223576596},
      {2, 760.0, 1.0132499933242798},
      {3, 760.0, 760.0 * 0.0013157894736842105},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit=" << c.unit << " P=" << c.in);
    EXPECT_EQ(PTRTOU(c.unit, c.in), c.expected);
  }
}

TEST(Conversions, RoundTripForEveryCode) {
  for (int u = 1; u <= TEMPERATURE_UNITS; ++u) {
    SCOPED_TRACE(u);
    EXPECT_NEAR(TKTOU(u, TUTOK(u, 123.4)), 123.4, 1e-10);
  }
  for (int u = 1; u <= PRESSURE_UNITS; ++u) {
    SCOPED_TRACE(u);
    EXPECT_NEAR(PTRTOU(u, PUTOTR(u, 37.5)) / 37.5, 1.0, 1e-14);
  }
}

// A conversion reads its input before it writes its output: the same variable
// may be both.
TEST(Conversions, InPlaceEqualsSeparateForEveryCode) {
  const double value = 321.125;
  for (int u = 1; u <= TEMPERATURE_UNITS; ++u) {
    SCOPED_TRACE(testing::Message() << "temperature " << u);
    double x = value;
    x = TUTOK(u, x);
    EXPECT_EQ(x, TUTOK(u, value));
    x = value;
    x = TKTOU(u, x);
    EXPECT_EQ(x, TKTOU(u, value));
  }
  for (int u = 1; u <= PRESSURE_UNITS; ++u) {
    SCOPED_TRACE(testing::Message() << "pressure " << u);
    double x = value;
    x = PUTOTR(u, x);
    EXPECT_EQ(x, PUTOTR(u, value));
    x = value;
    x = PTRTOU(u, x);
    EXPECT_EQ(x, PTRTOU(u, value));
  }
  for (int u = 1; u <= HV_UNITS; ++u) {
    SCOPED_TRACE(testing::Message() << "hv " << u);
    double x = value;
    x = hv_to_unit(u, 86.18, x);
    EXPECT_EQ(x, hv_to_unit(u, 86.18, value));
  }
}

TEST(HvUnits, MolarAreTheFirstFive) {
  for (int u = 1; u <= HV_UNITS; ++u) {
    SCOPED_TRACE(u);
    EXPECT_EQ(hv_is_molar(u), u <= 5);
  }
}

struct HvCase {
  int unit;
  double expected, tol;  // tol 0: exact
};

TEST(HvUnits, OneKjPerMolAtMw100) {
  const HvCase cases[] = {
      {1, 1.0, 0},   {2, 1000.0, 0},        {3, double(0.2388459f), 0},
      {4, double(238.8459f), 0},           {5, double(0.9477775f), 0},
      {6, 0.01, 0},  {7, 10.0, 0},         {8, 2.39, 0.005},
      {9, 1.08, 0.005}, {10, 4.30, 0.005}, {11, 9.48, 0.005},
      {12, 0.00948, 0.000005},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    if (c.tol == 0) {
      EXPECT_EQ(hv_to_unit(c.unit, 100.0, 1.0), c.expected);
    } else {
      EXPECT_NEAR(hv_to_unit(c.unit, 100.0, 1.0), c.expected, c.tol);
    }
  }
  // One thousandth up to the single precision of the two factors.
  EXPECT_NEAR(hv_to_unit(12, 100.0, 1.0) / (hv_to_unit(11, 100.0, 1.0) / 1000.0), 1.0, 1e-7);
}

TEST(HvUnits, FactorsAreTheWidenedLiteralsAppliedLeftToRight) {
  const double h = 28.672599, mw = 86.177;
  EXPECT_EQ(hv_to_unit(8, mw, h), h * double(238.8459f) / mw);
  EXPECT_EQ(hv_to_unit(9, mw, h), h / mw * 108.3397882599326);
  EXPECT_EQ(hv_to_unit(10, mw, h), h / mw * 429.9090536859131);
  EXPECT_EQ(hv_to_unit(11, mw, h), h * double(947.7775f) / mw);
  EXPECT_NE(hv_to_unit(3, mw, 1.0), 0.2388459);
}

// Molar units never look at the molecular weight, not even the "unknown" -1.
TEST(HvUnits, MolarIgnoresMissingMolecularWeight) {
  for (int u = 1; u <= 5; ++u) {
    SCOPED_TRACE(u);
    EXPECT_EQ(hv_to_unit(u, -1.0, 30.0), hv_to_unit(u, 100.0, 30.0));
  }
}

}  // namespace
}  // namespace zelta
