// zelta point by the one unit rule: Tc in K and Pc in torr unless --tc-unit and
// --pc-unit name theirs, T and P in --t-unit and --p-unit. One fluid given in every unit
// gives the same numbers; every number of the CSV is the property function's own,
// converted, to the last of its 17 digits (an oracle that shares nothing with the
// screens' point code); a saturation temperature in Celsius takes the exact 273.15.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/properties.hpp"
#include "core/saturation.hpp"
#include "core/units.hpp"
#include "csv_reader.hpp"
#include "session_harness.hpp"

namespace zelta {
namespace {

using testing::parse_csv;
using testing::run_command;
using testing::WorkDir;

const CriticalParameters kHeptane{540.2, 20522.46, 0.34891};

std::string digits17(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// The CSV rows of zelta point, the status checked.
testing::Records csv_of(std::vector<std::string> args) {
  args.insert(args.begin(), "point");
  args.push_back("--csv");
  const auto r = run_command(args);
  EXPECT_EQ(r.status, 0) << r.err;
  return parse_csv(r.out);
}

std::vector<std::string> fluid_args(TemperatureUnit tu, PressureUnit pu) {
  return {"--tc",      digits17(TKTOU(tu, kHeptane.TC)),
          "--tc-unit", std::string(unit_row(tu).word),
          "--pc",      digits17(PTRTOU(pu, kHeptane.PC)),
          "--pc-unit", std::string(unit_row(pu).word),
          "--om",      digits17(kHeptane.OM)};
}

// The issue's own example: n-heptane at its normal boiling point, Tc in K and Pc in
// torr without a unit option, --t-unit C by default: about 760 torr.
TEST(PointUnits, CriticalConstantsAreInKAndTorrWhateverTheUnitsOfThePoints) {
  WorkDir work;
  const auto rows = csv_of({"--tc", "540.2", "--pc", "20522.46", "--om", "0.34891", "-t", "98.4"});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NEAR(std::stod(rows[1][1]), 760, 1);
  // The same with --t-unit K and --p-unit bar: Tc and Pc are still K and torr.
  const auto in_bar = csv_of({"--tc", "540.2", "--pc", "20522.46", "--om", "0.34891", "--t-unit",
                              "k", "--p-unit", "BAR", "-t", "371.55"});
  ASSERT_EQ(in_bar.size(), 2u);
  EXPECT_NEAR(std::stod(in_bar[1][1]), 1.01325, 0.002);
}

// The fluid given in each unit of Tc and Pc, the point asked in each unit of T and P:
// the same vapour pressure and Hv, within the rounding of the unit conversions.
TEST(PointUnits, OneFluidInEveryUnitGivesTheSameNumbers) {
  WorkDir work;
  const double T_K = 371.58;
  const double P0 = vapour_pressure(kHeptane, T_K);
  const double Hv0 = heat_of_vaporisation(kHeptane, T_K);
  for (const auto& tr : TEMPERATURE_UNITS)
    for (const auto& pr : PRESSURE_UNITS) {
      SCOPED_TRACE(std::string(tr.word) + " " + std::string(pr.word));
      std::vector<std::string> args = fluid_args(tr.code, pr.code);
      args.insert(args.end(), {"--t-unit", std::string(tr.word), "--p-unit", std::string(pr.word),
                               "-t", digits17(TKTOU(tr.code, T_K))});
      const auto rows = csv_of(args);
      ASSERT_EQ(rows.size(), 2u);
      EXPECT_NEAR(PUTOTR(pr.code, std::stod(rows[1][1])) / P0, 1, 1e-9);
      EXPECT_NEAR(std::stod(rows[1][2]) / Hv0, 1, 1e-9);
      // And back: the saturation temperature at that pressure is T.
      const auto back = csv_of([&] {
        auto a = fluid_args(tr.code, pr.code);
        a.insert(a.end(), {"--t-unit", std::string(tr.word), "--p-unit", std::string(pr.word), "-p",
                           digits17(PTRTOU(pr.code, P0))});
        return a;
      }());
      ASSERT_EQ(back.size(), 2u);
      // (A saturation temperature is shown in Celsius with the exact 273.15.)
      const double t_back = std::stod(back[1][1]);
      EXPECT_NEAR(tr.code == TemperatureUnit::celsius ? t_back + 273.15 : TUTOK(tr.code, t_back),
                  T_K, 1e-6);
    }
}

// Every digit of every unit, from the property functions and the unit table, with the
// fluid in K and torr.
TEST(PointUnits, SeventeenDigitsOfEveryUnitFromThePropertyFunctions) {
  WorkDir work;
  const std::vector<std::string> fluid = {"--tc", "540.2", "--pc", "20522.46", "--om", "0.34891"};
  for (const auto& tr : TEMPERATURE_UNITS)
    for (const auto& pr : PRESSURE_UNITS) {
      SCOPED_TRACE(std::string(tr.word) + " " + std::string(pr.word));
      const double t = tr.code == TemperatureUnit::kelvin ? 350.5 : TKTOU(tr.code, 350.5);
      std::vector<std::string> args = fluid;
      args.insert(args.end(), {"--t-unit", std::string(tr.word), "--p-unit", std::string(pr.word),
                               "-t", digits17(t)});
      const auto rows = csv_of(args);
      ASSERT_EQ(rows.size(), 2u);
      const double T_K = TUTOK(tr.code, std::stod(digits17(t)));
      EXPECT_EQ(rows[1][1], digits17(PTRTOU(pr.code, vapour_pressure(kHeptane, T_K))));
      EXPECT_EQ(rows[1][2], digits17(heat_of_vaporisation(kHeptane, T_K)));
      EXPECT_EQ(rows[1][3], digits17(*zv_minus_zl(kHeptane, T_K)));

      // At a pressure: the saturation temperature, in Celsius with the exact 273.15.
      const double p = PTRTOU(pr.code, 500);
      args = fluid;
      args.insert(args.end(), {"--t-unit", std::string(tr.word), "--p-unit", std::string(pr.word),
                               "-p", digits17(p)});
      const auto at_p = csv_of(args);
      ASSERT_EQ(at_p.size(), 2u);
      const TsatResult ts =
          saturation_temperature(kHeptane, PUTOTR(pr.code, std::stod(digits17(p))));
      ASSERT_EQ(ts.status, TsatResult::Status::ok);
      const double shown =
          tr.code == TemperatureUnit::celsius ? ts.T - 273.15 : TKTOU(tr.code, ts.T);
      EXPECT_EQ(at_p[1][1], digits17(shown));
      EXPECT_EQ(at_p[1][2], digits17(heat_of_vaporisation(kHeptane, ts.T)));
    }
}

// The refusals of the rule: a Tc whose 1 - T/Tc rounds to 1 is refused as a Tc, and a
// unit option names its argument.
TEST(PointUnits, ATcThatMakesTauOneIsRefusedAsATc) {
  WorkDir work;
  const auto r = run_command({"point", "--tc", "1e20", "--pc", "20522", "--om", ".35", "-t", "25"});
  EXPECT_EQ(r.status, 64);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(
      r.err.rfind(
          "zelta point: --tc = 1e+20 K: so large that 1 - T/Tc rounds to 1 at -t '25' = 25 C", 0),
      0u)
      << r.err;
  // The same Tc in F, by --tc-unit: named in its unit.
  const auto f = run_command(
      {"point", "--tc", "1e20", "--tc-unit", "f", "--pc", "20522", "--om", ".35", "-t", "25"});
  EXPECT_EQ(f.status, 64);
  EXPECT_NE(f.err.find("--tc = 1e+20 F: so large"), std::string::npos) << f.err;
  // A ZELTA.DAT component's Tc is not the user's: the temperature is refused.
  const auto c = run_command({"point", "--component", "7", "--t-unit", "K", "-t", "1e-300"});
  EXPECT_EQ(c.status, 64);
  EXPECT_NE(c.err.find("-t '1e-300' = 1e-300 K: outside the correlation"), std::string::npos)
      << c.err;
}

}  // namespace
}  // namespace zelta

namespace zelta {
namespace {

// Values that no fluid has are computed, but said on standard error: a Pc below one
// atmosphere (a Pc in bar read as torr), an om outside the plausible range.
TEST(PointUnits, ImplausibleParametersAreNoted) {
  WorkDir work;
  const struct {
    std::vector<std::string> args;
    const char* note;  // "" for none
  } cases[] = {
      {{"--tc", "540.2", "--pc", "27.36", "--om", ".35"},
       "zelta point: note: --pc = 27.36 torr is below any fluid's critical pressure (1 atm); "
       "computed all the same (Pc is in torr unless --pc-unit names its unit)\n"},
      {{"--tc", "540.2", "--pc", "27.36", "--pc-unit", "bar", "--om", ".35"}, ""},
      {{"--tc", "540.2", "--pc", "0.5", "--pc-unit", "atm", "--om", ".35"},
       "zelta point: note: --pc = 0.5 atm is below any fluid's critical pressure (1 atm); "
       "computed all the same\n"},
      // One atmosphere in psia is a few parts in 1e8 below 760 torr through the unit
      // table's factor: no note.
      {{"--tc", "540.2", "--pc", "14.696", "--pc-unit", "psia", "--om", ".35"}, ""},
      {{"--tc", "540.2", "--pc", "20522", "--om", "34.9"},
       "zelta point: note: om = 34.9 is outside the plausible range -0.5 to 2.5 of the "
       "correlation's fluids; computed all the same\n"},
      {{"--tc", "540.2", "--pc", "20522", "--om", "2.5"}, ""},
      {{"--tc", "540.2", "--pc", "20522", "--om", "-0.5"}, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"point"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"-t", "25"});
    SCOPED_TRACE(args[5] + " " + args.back());
    const auto r = run_command(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, c.note);
    EXPECT_NE(r.out, "");
  }
}

}  // namespace
}  // namespace zelta
