// The options that say how a data file is read, as plot and csv take them.
#include "commands/data_reading.hpp"

#include <gtest/gtest.h>

namespace zelta::commands {
namespace {

struct Parsed {
  DataReading reading;
  std::string why;  // of the first refusal, or of the combination
};

Parsed parse(std::vector<std::string_view> args, bool with_mw = true) {
  Parsed p;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const OptionTaken taken = take_reading_option(args, i, p.reading, with_mw, p.why);
    if (taken == OptionTaken::refused) return p;
    EXPECT_EQ(taken, OptionTaken::yes) << args[i];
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
  std::vector<std::string_view> mw = {"--mw", "100"};
  std::size_t i = 0;
  DataReading reading;
  std::string why;
  EXPECT_EQ(take_reading_option(mw, i, reading, false, why), OptionTaken::no);
  EXPECT_EQ(i, 0u);
}

// The correlation's Hv goes into the data's unit with --mw, else the component's Mw;
// a unit per mole needs none.
TEST(DataReading, TheMolecularWeightForTheCorrelationsHv) {
  struct Case {
    std::vector<std::string_view> args;
    double component_mw;
    std::optional<double> mw;
  };
  const Case cases[] = {
      {{"--hv"}, -1, -1},
      {{"--hv", "--hv-unit", "cal/mol"}, -1, -1},
      {{"--hv", "--hv-unit", "kJ/g"}, 100.205, 100.205},
      {{"--hv", "--hv-unit", "kJ/g", "--mw", "86.2"}, 100.205, 86.2},
      {{"--hv", "--hv-unit", "BTU/kg", "--mw", "86.2"}, -1, 86.2},
      {{"--hv", "--hv-unit", "BTU/kg"}, -1, std::nullopt},
      {{"--hv", "--hv-unit", "kcal/lbm"}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.args.back()) + " with Mw " + std::to_string(c.component_mw));
    const Parsed p = parse(c.args);
    ASSERT_EQ(p.why, "");
    std::string why;
    EXPECT_EQ(hv_molecular_weight(p.reading, c.component_mw, why), c.mw);
    EXPECT_EQ(why.empty(), c.mw.has_value()) << why;
  }
}

}  // namespace
}  // namespace zelta::commands
