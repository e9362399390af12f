/*
 * Checks the unit tables and the conversions built on them. Temperatures convert to and from
 * kelvin, pressures to and from torr, and Hv values one way, from kJ/mol. A unit is found by its
 * menu code or its short word, and its row carries the label. Comparisons are exact where a
 * factor's single-precision value or the order of the arithmetic is itself the rule; elsewhere a
 * tolerance leaves room for that precision.
 */
#include "core/units.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace zelta {
namespace {

// Units by the codes the menus show.
TemperatureUnit tu(std::int32_t code) { return *temperature_unit(code); }
// Like its neighbours, this dereferences the optional without a check, so a test may only pass
// codes that exist: 1 to 4 for temperatures, 1 to 6 for pressures, 1 to 12 for Hv.
PressureUnit pu(std::int32_t code) { return *pressure_unit(code); }
HvUnit hu(std::int32_t code) { return *hv_unit(code); }

TEST(UnitSettings, StartsInCelsiusTorrAndKjPerMol) {
  // Nothing is set here: the defaults alone must give these units, and the label methods must
  // return the padded table text, brackets included.
  const UnitSettings u;
  EXPECT_EQ(u.TUNIT, TemperatureUnit::celsius);
  EXPECT_EQ(u.PUNIT, PressureUnit::torr);
  EXPECT_EQ(u.HUNIT, HvUnit::kj_per_mol);
  EXPECT_EQ(u.TLABEL(), "[C]");
  EXPECT_EQ(u.PLABEL(), "[torr]");
  EXPECT_EQ(u.HLABEL(), "[ kJ/mol ]");
}

// Each table lists its units in menu order, from code 1, with labels of the width the
// screens and files line up on; a typed code outside the table is no unit.
template <typename Row, std::size_t N>
void expect_table(const std::array<Row, N>& table, const std::vector<std::string>& labels,
                  std::size_t width) {
  // N comes from the table, so a row added there without a label here stops the test before labels
  // is indexed past its end.
  ASSERT_EQ(N, labels.size());
  for (std::size_t i = 0; i < N; ++i) {
    SCOPED_TRACE(labels[i]);
    const std::int32_t code = static_cast<std::int32_t>(i + 1);
    EXPECT_EQ(code_of(table[i].code), code);
    EXPECT_EQ(table[i].label, labels[i]);
    EXPECT_EQ(table[i].label.size(), width);
    const auto unit = unit_of_code<decltype(table[i].code)>(table, code);
    ASSERT_TRUE(unit.has_value());
    // Addresses are compared, not contents: unit_row has to return a reference to the table's own
    // row, and a copy with equal fields would fail.
    EXPECT_EQ(&unit_row(*unit), &table[i]);
  }
  // 0 and N + 1 are the nearest codes outside either end, where an off-by-one in the lookup would
  // show.
  for (std::int32_t code : {0, -1, static_cast<std::int32_t>(N + 1), 1000})
    EXPECT_FALSE(unit_of_code<decltype(table[0].code)>(table, code).has_value()) << code;
}

TEST(UnitTables, EveryCodeHasItsFixedWidthLabel) {
  // The blanks inside the brackets are part of the label: "[bar ]" is padded to the six characters
  // of "[torr]".
  expect_table(TEMPERATURE_UNITS, {"[C]", "[K]", "[F]", "[R]"}, 3);
  expect_table(PRESSURE_UNITS, {"[torr]", "[bar ]", "[atm ]", "[kPa ]", "[ Pa ]", "[psia]"}, 6);
  expect_table(HV_UNITS,
               {"[ kJ/mol ]", "[  J/mol ]", "[kcal/mol]", "[cal/mol ]", "[BTU/mol ]", "[ kJ/gm  ]",
                "[  J/gm  ]", "[ cal/gm ]", "[kcal/lbm]", "[BTU/lbm ]", "[ BTU/kg ]", "[ BTU/gm ]"},
               10);
  // expect_table only sees positions and labels. These lines tie the last code of each table to
  // its named enumerator, so a reordered enum is noticed too.
  EXPECT_EQ(temperature_unit(4), TemperatureUnit::rankine);
  EXPECT_EQ(pressure_unit(6), PressureUnit::psia);
  EXPECT_EQ(hv_unit(12), HvUnit::btu_per_g);
  EXPECT_FALSE(temperature_unit(5).has_value());
  EXPECT_FALSE(pressure_unit(7).has_value());
  EXPECT_FALSE(hv_unit(13).has_value());
}

// Serves both directions: in is in the given unit when converting to kelvin, and in kelvin when
// converting back.
struct TempCase {
  TemperatureUnit unit;
  double in, expected, tol;  // tol 0: exact
};

TEST(Temperature, ToKelvin) {
  // 273.149993896484375 is the single-precision 273.15 written out in full. 0 C and 32 F must both
  // hit it exactly, as nothing but the offset is left at those points. Other Celsius and
  // Fahrenheit values inherit its error of about 6e-6 K, which the 1e-5 tolerance covers: 100 C
  // gives 373.149994.
  const TempCase cases[] = {
      {tu(1), 0.0, 273.149993896484375, 0},
      {tu(3), 32.0, 273.149993896484375, 0},
      {tu(2), 2.0, 2.0, 0},
      {tu(4), 540.0, 300.0, 1e-4},
      {tu(1), 100.0, 373.15, 1e-5},
      {tu(3), 212.0, 373.15, 1e-5},
      {tu(1), -273.15, 0.0, 1e-5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit=" << code_of(c.unit) << " t=" << c.in);
    if (c.tol == 0) {
      EXPECT_EQ(TUTOK(c.unit, c.in), c.expected);
    } else {
      EXPECT_NEAR(TUTOK(c.unit, c.in), c.expected, c.tol);
    }
  }
}

TEST(Temperature, FromKelvin) {
  // double(273.15f) is the offset itself, so subtracting it leaves exactly 0 C, and from there
  // exactly 32 F. A decimal input such as 300 K keeps the offset's error and needs a tolerance.
  const TempCase cases[] = {
      {tu(1), 300.0, 26.85, 1e-4},      {tu(2), 300.0, 300.0, 0},
      {tu(3), 300.0, 80.33, 1e-4},      {tu(4), 300.0, 540.0, 1e-4},
      {tu(1), double(273.15f), 0.0, 0}, {tu(3), double(273.15f), 32.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit=" << code_of(c.unit) << " T=" << c.in);
    if (c.tol == 0) {
      EXPECT_EQ(TKTOU(c.unit, c.in), c.expected);
    } else {
      EXPECT_NEAR(TKTOU(c.unit, c.in), c.expected, c.tol);
    }
  }
  // The Celsius offset is the single-precision 273.15, not the decimal.
  EXPECT_NE(TKTOU(tu(1), 273.15), 0.0);
}

// There is no tolerance field: both pressure tests compare exactly.
struct PressureCase {
  PressureUnit unit;
  double in, expected;
};

TEST(Pressure, ToTorrMultipliesBy760ThenDivides) {
  // The divisors are single-precision values widened to double: 1 bar gives 760 / 1.0132499933 =
  // 750.06168765, not the 750.06168270 of the decimal 1.01325. Multiplying first makes 101325 Pa
  // exactly 760; dividing first could round differently in the last bit.
  const PressureCase cases[] = {
      {pu(1), 760.0, 760.0},
      {pu(2), 1.0, 750.0616876458939},
      {pu(3), 1.0, 760.0},
      {pu(5), 101325.0, 760.0},
      {pu(4), 1.0, 760.0 / double(101.325f)},
      {pu(6), 1.0, 760.0 / double(14.696f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit=" << code_of(c.unit));
    EXPECT_EQ(PUTOTR(c.unit, c.in), c.expected);
  }
}

// The torr-to-unit factors are quotients formed once in double.
TEST(Pressure, FromTorrUsesOneQuotientPerUnit) {
  // From torr there is a single multiplication by a stored factor. 760 torr in bar therefore shows
  // the widened 1.01325 again, 1.0132499933242798. The last row is written as a product so that it
  // carries the same rounding as the code.
  const PressureCase cases[] = {
      {pu(1), 1.0, 1.0},
      {pu(2), 1.0, 0.001333223675426684},
      {pu(3), 1.0, 0.0013157894736842105},
      {pu(4), 1.0, 0.13332236440558182},
      {pu(5), 1.0, 133.32236842105263},
      {pu(6), 1.0, 0.01933684223576596},
      {pu(2), 760.0, 1.0132499933242798},
      {pu(3), 760.0, 760.0 * 0.0013157894736842105},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit=" << code_of(c.unit) << " P=" << c.in);
    EXPECT_EQ(PTRTOU(c.unit, c.in), c.expected);
  }
}

TEST(Conversions, RoundTripForEveryCode) {
  for (const TemperatureUnitRow& r : TEMPERATURE_UNITS) {
    SCOPED_TRACE(r.label);
    // The single-precision offsets and factors cancel on the way back, which is why the bound can
    // be this tight. A wrong factor used both ways would cancel as well; the next test is the one
    // that catches it.
    EXPECT_NEAR(TKTOU(r.code, TUTOK(r.code, 123.4)), 123.4, 1e-10);
  }
  for (const PressureUnitRow& r : PRESSURE_UNITS) {
    SCOPED_TRACE(r.label);
    EXPECT_NEAR(PTRTOU(r.code, PUTOTR(r.code, 37.5)) / 37.5, 1.0, 1e-14);
  }
}

// One standard atmosphere and boiling water (100 C) in every unit, as the unit's users
// know them: each row of a table converts with its own factors, both ways.
TEST(Conversions, OneAtmosphereAndBoilingWaterInEveryUnit) {
  // The tolerances follow from the single-precision factors. Their relative error is at most 6e-8,
  // which is 4.5e-5 torr in 760, inside the 1e-4 allowed, and inside the 1e-7 allowed on the
  // ratio.
  const std::pair<PressureUnit, double> atm[] = {
      {PressureUnit::torr, 760.0},  {PressureUnit::bar, 1.01325}, {PressureUnit::atm, 1.0},
      {PressureUnit::kpa, 101.325}, {PressureUnit::pa, 101325.0}, {PressureUnit::psia, 14.696}};
  for (const auto& [unit, value] : atm) {
    SCOPED_TRACE(unit_row(unit).label);
    EXPECT_NEAR(PUTOTR(unit, value), 760.0, 1e-4);
    EXPECT_NEAR(PTRTOU(unit, 760.0) / value, 1.0, 1e-7);
  }
  const std::pair<TemperatureUnit, double> boiling[] = {{TemperatureUnit::celsius, 100.0},
                                                        {TemperatureUnit::kelvin, 373.15},
                                                        {TemperatureUnit::fahrenheit, 212.0},
                                                        {TemperatureUnit::rankine, 671.67}};
  for (const auto& [unit, value] : boiling) {
    SCOPED_TRACE(unit_row(unit).label);
    EXPECT_NEAR(TUTOK(unit, value), 373.15, 1e-4);
    EXPECT_NEAR(TKTOU(unit, 373.15), value, 1e-4);
  }
}

TEST(HvUnits, MolarAreTheFirstFive) {
  for (const HvUnitRow& r : HV_UNITS) {
    SCOPED_TRACE(r.label);
    // Being molar goes with the position in the table: a molar unit added after code 5 would break
    // this rule and the loop over codes 1 to 5 below.
    EXPECT_EQ(hv_is_molar(r.code), code_of(r.code) <= 5);
  }
}

struct HvCase {
  HvUnit unit;
  double expected, tol;  // tol 0: exact
};

TEST(HvUnits, OneKjPerMolAtMw100) {
  // With a molecular weight of 100 the figures per mass can be checked by eye: 1 kJ/mol is 1 / 100
  // = 0.01 kJ/gm, 1000 / 100 = 10 J/gm and 947.7775 / 100 = 9.48 BTU/kg. Where the expected value
  // is rounded, the tolerance is half a unit of its last digit.
  const HvCase cases[] = {
      {hu(1), 1.0, 0},
      {hu(2), 1000.0, 0},
      {hu(3), double(0.2388459f), 0},
      {hu(4), double(238.8459f), 0},
      {hu(5), double(0.9477775f), 0},
      {hu(6), 0.01, 0},
      {hu(7), 10.0, 0},
      {hu(8), 2.39, 0.005},
      {hu(9), 1.08, 0.005},
      {hu(10), 4.30, 0.005},
      {hu(11), 9.48, 0.005},
      {hu(12), 0.00948, 0.000005},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(code_of(c.unit));
    if (c.tol == 0) {
      EXPECT_EQ(hv_to_unit(c.unit, 100.0, 1.0), c.expected);
    } else {
      EXPECT_NEAR(hv_to_unit(c.unit, 100.0, 1.0), c.expected, c.tol);
    }
  }
  // One thousandth up to the single precision of the two factors.
  EXPECT_NEAR(hv_to_unit(hu(12), 100.0, 1.0) / (hv_to_unit(hu(11), 100.0, 1.0) / 1000.0), 1.0,
              1e-7);
}

TEST(HvUnits, FactorsAreTheWidenedLiteralsAppliedLeftToRight) {
  const double h = 28.672599, mw = 86.177;
  // Regrouping a product and a quotient can change the last bit, so each line repeats the exact
  // order. cal/gm and BTU/kg multiply by the factor before dividing by the molecular weight; the
  // two units per lbm divide first.
  EXPECT_EQ(hv_to_unit(hu(8), mw, h), h * double(238.8459f) / mw);
  EXPECT_EQ(hv_to_unit(hu(9), mw, h), h / mw * 108.3397882599326);
  EXPECT_EQ(hv_to_unit(hu(10), mw, h), h / mw * 429.9090536859131);
  EXPECT_EQ(hv_to_unit(hu(11), mw, h), h * double(947.7775f) / mw);
  // The factor is the widened float, so it must differ from the double literal with the same
  // digits.
  EXPECT_NE(hv_to_unit(hu(3), mw, 1.0), 0.2388459);
}

// Molar units never look at the molecular weight, not even the "unknown" -1.
TEST(HvUnits, MolarIgnoresMissingMolecularWeight) {
  for (std::int32_t code = 1; code <= 5; ++code) {
    SCOPED_TRACE(code);
    // Equality is exact, so any use of the weight shows: dividing by -1 would turn the sign.
    EXPECT_EQ(hv_to_unit(hu(code), -1.0, 30.0), hv_to_unit(hu(code), 100.0, 30.0));
  }
}

// The short names the commands and the Python module take: each names its own row, and
// anything else (another case, a label with its brackets) names none.
TEST(UnitWords, EveryShortNameFindsItsRowAndNothingElseMatches) {
  // Looking up every row's word also proves the words distinct within a table: of two rows sharing
  // one, at least one would get the other's code back.
  for (const auto& r : TEMPERATURE_UNITS) EXPECT_EQ(temperature_unit_named(r.word), r.code);
  for (const auto& r : PRESSURE_UNITS) EXPECT_EQ(pressure_unit_named(r.word), r.code);
  for (const auto& r : HV_UNITS) EXPECT_EQ(hv_unit_named(r.word), r.code);
  EXPECT_EQ(pressure_unit_named("kPa"), PressureUnit::kpa);
  EXPECT_EQ(hv_unit_named("BTU/lbm"), HvUnit::btu_per_lbm);
  // Matching is exact, with no trimming and no folding of case: "kJ/mol " fails for its trailing
  // blank and "kpa" for its small p. Every word is tried on all three lookups.
  for (const std::string_view bad : {"", "c", "kpa", "[torr]", "kJ/mol ", "Kelvin"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(temperature_unit_named(bad));
    EXPECT_FALSE(pressure_unit_named(bad));
    EXPECT_FALSE(hv_unit_named(bad));
  }
  // The words are joined in table order, by a comma and a blank unless another separator is given,
  // with none after the last. Unlike the labels they carry no padding: "Pa", not "[ Pa ]".
  EXPECT_EQ(unit_words(TEMPERATURE_UNITS), "C, K, F, R");
  EXPECT_EQ(unit_words(PRESSURE_UNITS, " "), "torr bar atm kPa Pa psia");
}

}  // namespace
}  // namespace zelta
