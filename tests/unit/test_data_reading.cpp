// The options that say how a data file is read, as plot and csv take them.
#include "commands/data_reading.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "api/data_reading.hpp"

namespace zelta::commands {
namespace {

struct Parsed {
  DataReading reading;
  std::string why;  // of the first refusal, or of the combination
};

Parsed parse(std::vector<std::string_view> args) {
  Parsed p;
  ArgWalk walk(args);
  while (!walk.done()) {
    const std::string_view a = walk.next();
    EXPECT_TRUE(is_reading_option(a, true)) << a;
    if (!take_reading_option(walk, a, p.reading)) {
      p.why = walk.why();
      return p;
    }
  }
  p.why = reading_conflict(p.reading);
  return p;
}

TEST(DataReading, Refusals) {
  struct Case {
    std::vector<std::string_view> args;
    const char* why;
  };
  const Case cases[] = {
      {{"--hv-unit", "kJ"},
       "--hv-unit = 'kJ': not a heat of vaporisation unit; the units are kJ/mol, J/mol, "
       "kcal/mol, cal/mol, BTU/mol, kJ/g, J/g, cal/g, kcal/lbm, BTU/lbm, BTU/kg, BTU/g"},
      {{"--t-unit", "x"}, "--t-unit = 'x': not a temperature unit; the units are C, K, F, R"},
      {{"--p-unit", "mmHg"},
       "--p-unit = 'mmHg': not a pressure unit; the units are torr, bar, atm, kPa, Pa, psia"},
      {{"--hv", "--hv-unit"}, "--hv-unit needs a value"},
      {{"--hv", "--mw", "0"}, "--mw '0': must be above 0"},
      {{"--hv", "--mw", "heavy"}, "--mw 'heavy': not a finite number"},
      {{"--hv-unit", "kJ/mol"}, "--hv-unit is for Hv data: add --hv"},
      {{"--mw", "100"}, "--mw is for Hv data: add --hv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(parse(c.args).why, c.why);
  }
  // A command without --mw leaves it to its own unknown-option message.
  EXPECT_FALSE(is_reading_option("--mw", false));
  EXPECT_FALSE(is_reading_option("--grid", true));
}

// The correlation's Hv goes into the data's unit with --mw, else the component's Mw;
// a unit per mole needs none.
TEST(DataReading, TheMolecularWeightForTheCorrelationsHv) {
  struct Case {
    std::vector<std::string_view> args;
    std::optional<double> component_mw;
    std::optional<double> mw;
    bool refused = false;
  };
  const std::optional<double> none;
  const Case cases[] = {
      {{"--hv"}, none, none},
      {{"--hv"}, 100.205, 100.205},
      {{"--hv", "--hv-unit", "cal/mol"}, none, none},
      {{"--hv", "--hv-unit", "kJ/g"}, 100.205, 100.205},
      {{"--hv", "--hv-unit", "kJ/g", "--mw", "86.2"}, 100.205, 86.2},
      {{"--hv", "--hv-unit", "BTU/kg", "--mw", "86.2"}, none, 86.2},
      {{"--hv", "--hv-unit", "BTU/kg"}, none, none, true},
      {{"--hv", "--hv-unit", "kcal/lbm"}, 0.0, none, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.args.back()) + " with Mw " +
                 (c.component_mw ? std::to_string(*c.component_mw) : "none"));
    const Parsed p = parse(c.args);
    ASSERT_EQ(p.why, "");
    if (c.refused) {
      try {
        hv_molecular_weight(p.reading, c.component_mw);
        ADD_FAILURE() << "not refused";
      } catch (const api::Error& e) {
        EXPECT_EQ(e.kind(), api::ErrorKind::bad_value);
        EXPECT_NE(std::string(e.what()).find("is per mass: give the molecular weight with --mw"),
                  std::string::npos)
            << e.what();
      }
    } else {
      EXPECT_EQ(hv_molecular_weight(p.reading, c.component_mw), c.mw);
    }
  }
}

}  // namespace
}  // namespace zelta::commands

namespace zelta::api {
namespace {

// The points no fluid has, in the file's own units; NaN and infinity come from no data
// file the reader takes, but a reading that met one would not pass it on.
TEST(ImpossibleDataPoint, TemperaturesAtOrBelowZeroKelvinAndPressuresOfZeroOrLess) {
  const double inf = std::numeric_limits<double>::infinity(),
               nan = std::numeric_limits<double>::quiet_NaN();
  DataReading vp, kelvin, hv;
  kelvin.t_unit = TemperatureUnit::kelvin;
  hv.hv = true;
  struct Case {
    const DataReading& reading;
    double t, value;
    std::string why;
  };
  const Case cases[] = {
      {vp, 25, 100, ""},
      {vp, -273.14, 1e-30, ""},
      {vp, -273.15, 1, "a temperature of T C, at or below 0 K"},
      {kelvin, 0, 1, "a temperature of T K, at or below 0 K"},
      {kelvin, -90.58, 1, "a temperature of T K, at or below 0 K"},
      {vp, 25, 0, "a vapour pressure of 0 or less"},
      {vp, 25, -5, "a vapour pressure of 0 or less"},
      {vp, 25, -0.0, "a vapour pressure of 0 or less"},
      {vp, 25, nan, "a vapour pressure that is not a finite number"},
      {vp, 25, inf, "a vapour pressure that is not a finite number"},
      {vp, nan, 1, "a temperature that is not a finite number"},
      {kelvin, inf, 1, "a temperature that is not a finite number"},
      {hv, 25, 0, ""},
      {hv, 25, -1, ""},
      {hv, 25, nan, "an Hv that is not a finite number"},
      {hv, -300, 40, "a temperature of T C, at or below 0 K"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.t) + " " + std::to_string(c.value));
    EXPECT_EQ(impossible_data_point(c.reading, "T", c.t, c.value), c.why);
  }
}

}  // namespace
}  // namespace zelta::api
