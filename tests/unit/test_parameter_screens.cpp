// The parameter entry screens driven in-process: unit switches and their restore on
// every way out, the VP point refusals, and what the Twu screen stores.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/units.hpp"
#include "screens/boiling_screens.hpp"
#include "screens/parmen.hpp"
#include "screens/twu_screen.hpp"
#include "screens/vp_point.hpp"
#include "session_harness.hpp"

namespace zelta {
namespace {

using testing::WorkDir;

// Units unlike the kelvin and bar that TCPCIN offers, and unlike the ones typed in the Twu
// scripts, so a switch that is not undone shows in expect_fahrenheit_atm.
UnitSettings fahrenheit_atm() {
  UnitSettings u;
  u.TUNIT = TemperatureUnit::fahrenheit;
  u.PUNIT = PressureUnit::atm;
  return u;
}

void expect_fahrenheit_atm(const UnitSettings& u) {
  EXPECT_EQ(u.TUNIT, TemperatureUnit::fahrenheit);
  EXPECT_EQ(u.PUNIT, PressureUnit::atm);
}

// Tc and Pc come back in kelvin and torr whatever the user's units are. The divisor is the float
// 1.01325f widened to double, and EXPECT_EQ allows no rounding difference, so the expected value
// must use the same constant: 20 bar is about 15001.2 torr.
TEST(Tcpcin, OffersKelvinAndBarAndRestoresTheUsersUnits) {
  std::istringstream in("500\n20\n");
  std::ostringstream out;
  Console con(in, out);
  UnitSettings u = fahrenheit_atm();
  double Tc = 0, Pc = 0;
  TCPCIN(con, u, Tc, Pc);
  EXPECT_EQ(Tc, 500.0);
  EXPECT_EQ(Pc, 20.0 * 760.0 / static_cast<double>(1.01325f));
  expect_fahrenheit_atm(u);
  EXPECT_NE(out.str().find("Enter Tc [K]       (Enter 3000 to change unit) : "), std::string::npos);
  EXPECT_NE(out.str().find("Enter Pc [bar ]      (Enter -1 to change unit) : "), std::string::npos);
}

// A Pc not above 0 in torr is asked again without a word, whether typed so or made so by
// the conversion (4.9e-324 Pa is 0 torr): taken, it gave every point a VP of 0 torr.
TEST(Tcpcin, AsksAgainForAPcNotAboveZeroInTorr) {
  // The negative row types -3 because -1 at this prompt is the request to change the unit and
  // would not be read as a pressure.
  struct Row {
    const char* what;
    const char* typed;  // after Tc 500 K: Pc in Pa (unit 5), then 2e6 Pa
  } rows[] = {
      {"zero", "0\n"},
      {"negative", "-3\n"},
      {"the smallest double, 0 torr", "4.9e-324\n"},
      {"none refused", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::istringstream in(std::string("500\n-1\n5\n") + r.typed + "2e6\n");
    std::ostringstream out;
    Console con(in, out);
    UnitSettings u = fahrenheit_atm();
    double Tc = 0, Pc = 0;
    TCPCIN(con, u, Tc, Pc);
    // Whatever was refused before it, the 2e6 Pa typed last is the value returned, about 15001.2
    // torr.
    EXPECT_EQ(Pc, PUTOTR(PressureUnit::pa, 2e6));
    const std::string prompt = "Enter Pc [ Pa ]      (Enter -1 to change unit) : ";
    std::size_t asked = 0;
    for (auto at = out.str().find(prompt); at != std::string::npos;
         at = out.str().find(prompt, at + 1))
      ++asked;
    // An empty typed string means no refusal, so the Pa prompt appears once; a refused value adds
    // one more. The earlier prompt in bar has another label and is not counted.
    EXPECT_EQ(asked, *r.typed ? 2u : 1u) << out.str();
    expect_fahrenheit_atm(u);
  }
  // The smallest Pa above 0 torr is taken as it is.
  std::istringstream in("500\n-1\n5\n1e-320\n");
  // 1e-320 Pa is about 7.5e-323 torr, still above the smallest double, while 4.9e-324 Pa rounds to
  // 0. What decides is the value in torr after the conversion, not a lower limit on what is typed.
  std::ostringstream out;
  Console con(in, out);
  UnitSettings u;
  double Tc = 0, Pc = 0;
  TCPCIN(con, u, Tc, Pc);
  EXPECT_GT(Pc, 0.0);
  EXPECT_EQ(Pc, PUTOTR(PressureUnit::pa, 1e-320));
}

// In a whole session the Pc that underflows costs one more prompt and changes nothing
// else: the point screen shows the vapour pressure of the Pc typed next, not 0 torr.
TEST(Tcpcin, APcThatUnderflowsLeavesTheSessionAsIfNeverTyped) {
  WorkDir work;
  // Both sessions share the typed lines up to the Pc prompt in Pa and from 2e6 on; before_pc is
  // the only difference between them.
  auto session = [](const std::string& before_pc) {
    return testing::run_session("0\n1\n500\n-1\n5\n" + before_pc +
                                "2e6\n0.3\n1\n100\n2000\n-1\n-1\n");
  };
  const auto plain = session("");
  const auto underflow = session("4.9e-324\n");
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(underflow.status, 0) << underflow.err;
  const std::string prompt = "Enter Pc [ Pa ]      (Enter -1 to change unit) : ";
  // Typed text is not part of the captured screen, so a refused Pc leaves two prompts side by
  // side. Inserting the prompt once more into the plain screen therefore gives the exact text
  // expected.
  std::string expected = plain.screen;
  const auto at = expected.find(prompt);
  ASSERT_NE(at, std::string::npos);
  expected.insert(at, prompt);
  EXPECT_EQ(underflow.screen, expected);
  EXPECT_EQ(plain.screen.find(".000000E+00"), std::string::npos) << plain.screen;
}

// Wherever the input ends, the units switched for the prompts are put back.
TEST(Tcpcin, EndOfInputRestoresTheUnits) {
  // The input stops in turn at the Tc prompt, at Tc after a change of unit, at Pc after that
  // change, at Pc after its own change, and after a refused Pc of 0. The units must be put back
  // while EndOfInput passes through TCPCIN.
  for (const char* typed : {"", "3000\n4\n", "3000\n4\n600\n", "500\n-1\n6\n", "500\n0\n"}) {
    SCOPED_TRACE(typed);
    std::istringstream in(typed);
    std::ostringstream out;
    Console con(in, out);
    UnitSettings u = fahrenheit_atm();
    double Tc = 0, Pc = 0;
    EXPECT_THROW(TCPCIN(con, u, Tc, Pc), EndOfInput);
    expect_fahrenheit_atm(u);
  }
}

// A session over the fixture ZELTA.DAT with the given typed lines.
using Screen = testing::SessionOnStreams;

TEST(Twuest, EveryWayOutRestoresTheTemperatureUnit) {
  struct Case {
    const char* how;
    const char* typed;
    bool taken;
  };
  // 3000 then 2 switches to kelvin, 372 is Tb and 0.688 is Sg. The next answer is 0 to leave, 1
  // for a VP point, 2 to accept with Tb or 3 to try again. In the last case 3000 then 4 switches a
  // second time, to Rankine, where 810 is 450 K; the user's Fahrenheit must still come back.
  const Case cases[] = {
      {"2000 after switching to kelvin", "3000\n2\n2000\n", false},
      {"Sg of 0", "3000\n2\n372\n0\n", false},
      {"exit after the estimates", "3000\n2\n372\n0.688\n0\n", false},
      {"try more, then 2000", "3000\n2\n372\n0.688\n3\n2000\n", false},
      {"accepted with Tb", "3000\n2\n372\n0.688\n2\n0\n", true},
      {"accepted with a VP point typed in Rankine",
       "3000\n2\n372\n0.688\n1\n3000\n4\n810\n6.3\n0\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    WorkDir work;
    Screen sc(c.typed);
    Session& s = sc.session();
    s.state.units = fahrenheit_atm();
    EXPECT_EQ(TWUEST(s), c.taken);
    expect_fahrenheit_atm(s.state.units);
  }
}

TEST(Twuest, EndOfInputRestoresTheTemperatureUnit) {
  // The inputs end at successively later prompts, among them one after the VP point's own change
  // of unit and one after the estimates were accepted with Tb.
  for (const char* typed : {"", "3000\n2\n", "3000\n2\n372\n", "3000\n2\n372\n0.688\n",
                            "3000\n2\n372\n0.688\n1\n3000\n4\n", "3000\n2\n372\n0.688\n2\n"}) {
    SCOPED_TRACE(typed);
    WorkDir work;
    Screen sc(typed);
    Session& s = sc.session();
    s.state.units = fahrenheit_atm();
    EXPECT_THROW(TWUEST(s), EndOfInput);
    expect_fahrenheit_atm(s.state.units);
  }
}

// The 0 after Sg leaves without accepting, yet TC and PC already hold the estimates for 372 K and
// 0.688. A caller that gets false cannot take the component to be unchanged. OM and MW are set
// beforehand so that a write to them would show.
TEST(Twuest, StoresTcAndPcAsComputedButOmAndMwOnlyWhenAccepted) {
  WorkDir work;
  Screen sc("3000\n2\n372\n0.688\n0\n");
  Component& c = sc.session().state.comp;
  c.OM = 0.123;
  c.MW.reset();
  EXPECT_FALSE(TWUEST(sc.session()));
  EXPECT_NEAR(c.TC, 540.699, 1e-3);
  EXPECT_NEAR(c.PC, 20496.18, 1e-2);
  EXPECT_EQ(c.OM, 0.123);
  EXPECT_FALSE(c.MW.has_value());
}

TEST(Twuest, UndefinedInputsStoreNothing) {
  struct Case {
    const char* why;
    const char* typed;
  };
  // -500 lies below 0 K in any temperature unit, and the third case is a Tb of 5 K. After the
  // message the screen asks again, and the closing 2000 is what leaves it.
  const Case cases[] = {
      {"Tb below 0 K", "-500\n2000\n"},
      {"Tb of 0 K", "3000\n2\n0\n2000\n"},
      {"Tb far below the references", "3000\n2\n5\n2000\n"},
      {"a perturbation that overflows", "3000\n2\n372\n-1000\n2000\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    WorkDir work;
    Screen sc(c.typed);
    Component& comp = sc.session().state.comp;
    // Marker values: unlike an ordinary exit after the estimates, an undefined result must not
    // touch TC and PC.
    comp.TC = 123;
    comp.PC = 456;
    EXPECT_FALSE(TWUEST(sc.session()));
    EXPECT_EQ(comp.TC, 123);
    EXPECT_EQ(comp.PC, 456);
    EXPECT_NE(sc.screen().find("Twu estimates are undefined for this Tb and Sg.\n"),
              std::string::npos);
    EXPECT_EQ(sc.screen().find("Fixed Point"), std::string::npos);
  }
}

TEST(Twumw, TheThreeAnswers) {
  struct Case {
    const char* typed;
    std::optional<double> Mw;
    int prompts;
  };
  // A typed -1 is the "none" the screens show as -1.
  const Case cases[] = {
      {"1\n", 100.5, 1}, {"0\n", std::nullopt, 1},      {"-1\n-3\n", -3, 1},
      {"-1\n0\n", 0, 1}, {"-1\n-1\n", std::nullopt, 1}, {"5\n-2\n1\n", 100.5, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::istringstream in(c.typed);
    std::ostringstream out;
    Console con(in, out);
    std::optional<double> Mw;
    TWUMW(con, 100.5, Mw);
    EXPECT_EQ(Mw, c.Mw);
    const std::string screen = out.str();
    int prompts = 0;
    for (auto at = screen.find("(1=yes, 0=no, -1=change): "); at != std::string::npos;
         at = screen.find("(1=yes, 0=no, -1=change): ", at + 1))
      ++prompts;
    EXPECT_EQ(prompts, c.prompts);
  }
}

// Tr and Pr are the expected results, the accepted temperature in kelvin over Tc and the accepted
// pressure in torr over Pc. An empty message is found in any screen, so rows without a refusal
// pass that check.
struct VpCase {
  const char* what;
  TemperatureUnit TUNIT;
  PressureUnit PUNIT;
  const char* typed;
  double Tr, Pr;
  const char* message;  // a line the refusals must have written, or ""
};

TEST(Vppnt, RefusesPointsOutsideTheCorrelationAndTakesTheRest) {
  constexpr double Tc = 425.0, Pc = 2.85e4;
  const double bar = 760.0 / static_cast<double>(1.01325f);
  const double zero_c = static_cast<double>(273.15f);
  constexpr auto kC = TemperatureUnit::celsius, kK = TemperatureUnit::kelvin;
  constexpr auto kTorr = PressureUnit::torr, kBar = PressureUnit::bar;
  // Limits are shown in the user's unit: Tc of 425 K is 151.85 in Celsius, and Pc of 28500 torr is
  // 37.9969 bar. So 160 C is refused and 151 C, 424.15 K, is taken. A temperature equal to Tc is
  // refused, but a pressure equal to Pc is accepted and gives Pr = 1. A refusal repeats only its
  // own prompt: after 40 bar the 100 C already typed stands.
  const VpCase cases[] = {
      {"above Tc, in Celsius", kC, kBar, "160\n151\n1.01325\n", (151 + zero_c) / Tc,
       1.01325 * bar / Pc, "   Try again!  Temperature exceeds Tc = 151.85\n"},
      {"above Pc, in bar", kC, kBar, "100\n40\n1.01325\n", (100 + zero_c) / Tc, 1.01325 * bar / Pc,
       "   Try again!  Pressure exceeds Pc = 37.9969\n"},
      {"at Tc", kK, kTorr, "425\n300\n1000\n", 300 / Tc, 1000 / Pc,
       "   Try again!  Temperature equals Tc = 425\n"},
      {"at 0 K", kK, kTorr, "0\n300\n1000\n", 300 / Tc, 1000 / Pc,
       "   Try again!  Temperature must exceed 0 K = 0\n"},
      {"below 0 K in Celsius", kC, kTorr, "-300\n26.85\n1000\n", (26.85 + zero_c) / Tc, 1000 / Pc,
       "   Try again!  Temperature must exceed 0 K = -273.15\n"},
      {"zero pressure", kK, kTorr, "300\n0\n1000\n", 300 / Tc, 1000 / Pc,
       "   Try again!  Pressure must exceed 0.\n"},
      {"negative pressure", kK, kTorr, "300\n-5\n1000\n", 300 / Tc, 1000 / Pc,
       "   Try again!  Pressure must exceed 0.\n"},
      {"exactly Pc is taken", kK, kTorr, "300\n28500\n", 300 / Tc, 1.0, ""},
      {"a change of unit at each prompt", kC, kTorr, "3000\n2\n300\n-1\n2\n1.01325\n", 300 / Tc,
       1.01325 * bar / Pc, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::istringstream in(c.typed);
    std::ostringstream out;
    Console con(in, out);
    UnitSettings u;
    u.TUNIT = c.TUNIT;
    u.PUNIT = c.PUNIT;
    const ReducedPoint p = VPPNT(con, u, Tc, Pc);
    // Compared to within a few units in the last place, since the conversions here need not round
    // in the same order as those in VPPNT.
    EXPECT_DOUBLE_EQ(p.Tr, c.Tr);
    EXPECT_DOUBLE_EQ(p.Pr, c.Pr);
    EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
  }
}

// Unlike TCPCIN, which puts the caller's units back, VPPNT leaves its changes in u: 3000 then 2
// gives kelvin, -1 then 2 gives bar.
TEST(Vppnt, AUnitChosenAtItsPromptsStays) {
  std::istringstream in("3000\n2\n300\n-1\n2\n1\n");
  std::ostringstream out;
  Console con(in, out);
  UnitSettings u;
  VPPNT(con, u, 425.0, 2.85e4);
  EXPECT_EQ(u.TLABEL(), "[K]");
  EXPECT_EQ(u.PLABEL(), "[bar ]");
  EXPECT_NE(out.str().find("  What is the V.P. temperature [K]?   (Enter 3000 to change unit) : "),
            std::string::npos);
}

TEST(Parmen, AnAbandonedFitLeavesTcAtZeroAndTheMenu) {
  WorkDir work;
  // -1 leaves the PARAMETER OPTIMIZATION MENU, the second -1 the parameter entry menu.
  Screen sc("6\n-1\n-1\n");
  // A nonzero Tc beforehand shows that the abandoned fit really overwrites it. Together with the
  // false result, the 0 means that no usable Tc is left.
  sc.session().state.comp.TC = 500;
  EXPECT_FALSE(PARMEN(sc.session()));
  EXPECT_EQ(sc.session().state.comp.TC, 0);
}

TEST(Parmen, ChoiceZeroKeepsOm) {
  WorkDir work;
  // 9 and -2 are outside the menu; -1 would have left it. Then 0 asks for Tc and Pc only, answered
  // with 500 and 20.
  Screen sc("9\n-2\n0\n500\n20\n");
  Component& c = sc.session().state.comp;
  c.OM = 0.35;
  EXPECT_TRUE(PARMEN(sc.session()));
  EXPECT_EQ(c.TC, 500);
  EXPECT_EQ(c.OM, 0.35);
  // Out-of-range choices show the menu again and nothing else.
  const std::string menu_end = "Exit .............................................: -1\n";
  std::size_t menus = 0;
  for (auto at = sc.screen().find(menu_end); at != std::string::npos;
       at = sc.screen().find(menu_end, at + 1))
    ++menus;
  // The first showing, and one more after each of the two refused choices.
  EXPECT_EQ(menus, 3u);
}

// The VP point of BPREF: each prompt has its exit back to the reference-fluid menu and
// its own unit value; a unit chosen there stays, and refusals ask the same prompt again.
TEST(Bpref, TheVpPointPromptsLeaveAndChangeUnits) {
  // Both texts stop before the unit label, so a prompt is counted whichever unit it shows.
  const std::string t_prompt = "  What is VP temperature ";
  const std::string p_prompt = "  What is VP pressure ";
  struct Case {
    const char* how;
    const char* typed;  // after reference 7; the reference menu's -1 ends each
    int t_prompts, p_prompts;
    const char* shown;  // a text the screen must hold
  };
  // The codes differ from those of TCPCIN: at this pressure prompt -1 leaves and -2 changes the
  // unit. In the last case -273.15 C is refused and 100 taken, then 0 torr is refused and -1
  // leaves, which makes two prompts of each kind.
  const Case cases[] = {
      {"2000 leaves at the temperature", "2000\n", 1, 0, "SELECT PARAMETERS"},
      {"-1 leaves at the pressure", "100\n-1\n", 1, 1, "SELECT PARAMETERS"},
      {"-2 changes the pressure unit", "100\n-2\n3\n-1\n", 1, 2, "What is VP pressure [atm ]?"},
      {"3000 changes the temperature unit", "3000\n2\n2000\n", 2, 0, "What is VP temperature [K]?"},
      {"0 K and 0 torr are refused", "-273.15\n100\n0\n-1\n", 2, 2,
       "   Try again!  Pressure must exceed 0.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    WorkDir work;
    // 7 picks the reference fluid. The last -1 is for the reference menu, which an exit from
    // either prompt must reach again.
    Screen sc(std::string("7\n") + c.typed + "-1\n");
    BPREF(sc.session());
    const std::string screen = sc.screen();
    auto count = [&](const std::string& text) {
      int n = 0;
      for (auto at = screen.find(text); at != std::string::npos; at = screen.find(text, at + 1))
        ++n;
      return n;
    };
    EXPECT_EQ(count(t_prompt), c.t_prompts);
    EXPECT_EQ(count(p_prompt), c.p_prompts);
    EXPECT_NE(screen.find(c.shown), std::string::npos) << screen;
    // No case completes its VP point, so no estimate may be printed.
    EXPECT_EQ(screen.find("Estimated Boiling Pt"), std::string::npos);
  }
}

// A Tc of 1e-300 K is accepted as typed; the scaled boiling point then overflows.
TEST(Bpref, AnEstimateBeyondAnyDoubleIsRefused) {
  WorkDir work;
  Screen sc("0\n1e-300\n2\n0.3\n1e10\n100\n-1\n");
  BPREF(sc.session());
  const std::string screen = sc.screen();
  // The search text runs on into the menu's title, so it also requires that the refusal leads
  // straight back to the menu, where the last -1 leaves.
  EXPECT_NE(screen.find("   No boiling point can be estimated with this reference and VP point.\n"
                        "\n\nSELECT PARAMETERS"),
            std::string::npos)
      << screen;
  EXPECT_EQ(screen.find("Inf"), std::string::npos);
  EXPECT_EQ(screen.find("Estimated Boiling Pt"), std::string::npos);
}

}  // namespace
}  // namespace zelta
