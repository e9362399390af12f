// The api's fit: the best row of a grid and whether it lies at the grid's edge, what a
// fit refuses and how it names it, the units Tc and Pc come back in, the fit in two
// halves and the hook between the grid's fits.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/error.hpp"
#include "api/fit.hpp"
#include "core/correlation.hpp"
#include "core/fit_result.hpp"

namespace zelta {
namespace {

using api::ErrorKind;

// A grid of made-up rows: each an RMS1P, or a negative number for a row below the data.
FitResult grid_of(const std::vector<double>& rms1p) {
  FitResult r;
  std::vector<GridFit> rows;
  for (std::size_t i = 0; i < rms1p.size(); ++i) {
    GridFit g{500.0 + static_cast<double>(i), {}};
    if (rms1p[i] < 0)
      g.fit.status = FitAtTc::Status::above_tc;
    else
      g.fit.stats.RMS1P = rms1p[i];
    rows.push_back(g);
  }
  add_grid(r, std::move(rows));
  choose_best(r);
  return r;
}

TEST(FitBest, TheFirstOfEqualRowsAndWhetherItIsAtTheGridsEdge) {
  struct Case {
    const char* what;
    std::vector<double> rms1p;
    std::optional<std::size_t> best;
    bool at_edge;
  };
  const std::vector<Case> cases = {
      {"bracketed", {3, 2, 1, 2, 3}, 2, false},
      {"equal least rows: the first", {3, 1, 2, 1, 3}, 1, false},
      {"equal least rows at both ends: the first, at the edge", {1, 2, 1}, 0, true},
      {"at the low end", {1, 2, 3}, 0, true},
      {"at the high end", {3, 2, 1}, 2, true},
      {"next to rows below the data only", {-1, -1, 1, 2}, 2, true},
      {"below-data rows beyond a fitted neighbour", {-1, 2, 1, 2}, 2, false},
      {"one Tc is no search", {1}, 0, false},
      {"every row below the data", {-1, -1}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FitResult r = grid_of(c.rms1p);
    EXPECT_EQ(r.best, c.best);
    EXPECT_EQ(r.best_at_edge, c.at_edge);
  }
}

// Only the last grid of a run is searched: the menus' refinements each add a grid.
TEST(FitBest, IsTheLastGridsOwn) {
  FitResult r = grid_of({5, 0.5, 5});
  std::vector<GridFit> more(3);
  for (std::size_t i = 0; i < 3; ++i) more[i].fit.stats.RMS1P = 3.0 - static_cast<double>(i);
  add_grid(r, more);
  choose_best(r);
  EXPECT_EQ(r.grid_starts, (std::vector<std::size_t>{0, 3}));
  EXPECT_EQ(r.best, 5u);
  EXPECT_TRUE(r.best_at_edge);
}

// Points of n-heptane from the correlation, T in kelvin, P in torr.
FitPoints heptane(std::vector<std::int32_t> ids, std::vector<double> Tr = {}) {
  if (Tr.empty())
    for (std::size_t j = 0; j < ids.size(); ++j) Tr.push_back(0.55 + 0.4 * j / ids.size());
  FitPoints d(FitPoints::kUnbounded);
  for (std::size_t j = 0; j < ids.size(); ++j)
    d.add(Tr[j] * 540.2, 20551.7 * VPRED(VPCOEF, 1.0 - Tr[j], 0.35), ids[j]);
  return d;
}

api::FitRequest kelvin(double base, double step, std::int32_t count) {
  api::FitRequest q;
  q.t_unit = TemperatureUnit::kelvin;
  q.grid = {base, step, count, TemperatureUnit::kelvin};
  return q;
}

TEST(FitApi, RefusesWhatCannotBeAFitNamingIt) {
  struct Case {
    const char* what;
    FitPoints points;
    api::FitRequest request;
    ErrorKind kind;
    std::string words;
  };
  api::FitRequest below = kelvin(400, 10, 2);
  // A Tc a fit can write, at which 1 - T/Tc still rounds to 1 for a point near 0 K.
  FitPoints near_0K(FitPoints::kUnbounded);
  near_0K.add(1e-20, 1, 1);
  near_0K.add(400, 1e4, 1);
  near_0K.add(420, 1.5e4, 1);
  api::FitRequest final_below = kelvin(545, 5, 1);
  final_below.final_tc = 300;
  api::FitRequest celsius = kelvin(545, 0, 0);
  celsius.t_unit = TemperatureUnit::celsius;
  FitPoints cold(FitPoints::kUnbounded);
  cold.add(20, 10, 1);
  cold.add(-273.15, 1, 1);
  cold.add(40, 30, 1);
  const std::vector<Case> cases = {
      {"every point weighted zero", heptane({-1, -1, -1}), kelvin(545, 0, 0), ErrorKind::malformed,
       "at least 2 weighted points at 2 distinct temperatures; there are 3 points, 0 of them "
       "weighted"},
      {"one weighted point", heptane({1, -2, -2}), kelvin(545, 0, 0), ErrorKind::malformed,
       "3 points, 1 of them weighted"},
      {"three points at one temperature", heptane({1, 1, 1}, {0.7, 0.7, 0.7}), kelvin(545, 0, 0),
       ErrorKind::malformed, "at 1 distinct temperature"},
      {"the second temperature weighted zero", heptane({1, 1, -1}, {0.7, 0.7, 0.8}),
       kelvin(545, 0, 0), ErrorKind::malformed, "at 1 distinct temperature"},
      {"a point at 0 K", cold, celsius, ErrorKind::malformed,
       "is at or below 0 K, which no Tc can take"},
      {"a grid wholly below the data", heptane({1, 1, 1, 1}), below, ErrorKind::bad_value,
       "--tc/--step/--count: every grid Tc lies below the highest data temperature, 459.17 K "
       "(point 4)"},
      {"a Tc at which 1 - T/Tc rounds to 1", near_0K, kelvin(545, 0, 0), ErrorKind::bad_value,
       "--tc = 545 K: a Tc so large that 1 - T/Tc rounds to 1 at point 1 at 1e-20 K"},
      {"a Tc too large for the fields a fit writes", heptane({1, 1, 1}), kelvin(1e20, 0, 0),
       ErrorKind::bad_value, "--tc = 1e+20 K: too large for the Tc fields a fit writes"},
      {"a final Tc below the data", heptane({1, 1, 1}), final_below, ErrorKind::bad_value,
       "exceeds Tc = 300 K (--final-tc); Tc must stay at or above the highest data "
       "temperature, 441.163 K (point 3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      api::fit(c.points, c.request);
      ADD_FAILURE() << "not refused";
    } catch (const api::Error& e) {
      EXPECT_EQ(e.kind(), c.kind);
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
    }
  }
}

// Two weighted points at two temperatures are enough, whatever else the set holds.
TEST(FitApi, FitsTwoWeightedPointsAtTwoTemperatures) {
  const FitResult r = api::fit(heptane({1, -1, 1}, {0.6, 0.7, 0.8}), kelvin(540.2, 0, 0));
  EXPECT_EQ(r.M, 3u);
  EXPECT_EQ(r.weighted, 2u);
  EXPECT_EQ(r.final.fit.status, FitAtTc::Status::fitted);
  ASSERT_EQ(r.points.size(), 3u);
  EXPECT_EQ(r.points[1].WT, 0.0);
}

TEST(FitApi, LimitsOfTheArgumentsAlone) {
  const auto& n = api::kCommandFitNames;
  EXPECT_EQ(api::grid_count(1000, n), 1000);
  EXPECT_EQ(api::grid_count(0, n), 0);
  for (const double bad : {1001.0, -1.0, 2.5, std::nan("")}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(api::grid_count(bad, n), api::Error);
  }
  EXPECT_NO_THROW(api::check_grid({560, 0.5, 1000, TemperatureUnit::kelvin}, n));
  EXPECT_THROW(api::check_grid({560, 0.5, 1001, TemperatureUnit::kelvin}, n), api::Error);
  // -273.15 C is 0 K: a Tc there is refused in the unit it was given in.
  try {
    api::check_grid({-273.15, 0, 0, TemperatureUnit::celsius}, n);
    ADD_FAILURE() << "not refused";
  } catch (const api::Error& e) {
    EXPECT_NE(std::string(e.what()).find("--tc = -273.15 C"), std::string::npos) << e.what();
  }
  const std::vector<std::int32_t> twice = {1, 2, 1};
  try {
    api::check_sets(twice, n);
    ADD_FAILURE() << "not refused";
  } catch (const api::Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::usage);
    EXPECT_EQ(std::string(e.what()), "--sets = 1: named twice; each set is fitted once");
  }
  EXPECT_NO_THROW(api::check_comment("--comment", std::string(80, 'x')));
  EXPECT_THROW(api::check_comment("--comment", std::string(81, 'x')), api::Error);
  EXPECT_THROW(api::check_comment("--comment", "a\tb"), api::Error);
  EXPECT_EQ(api::set_id(-7, 0, n), -7);
  EXPECT_THROW(api::set_id(0, 0, n), api::Error);
  EXPECT_THROW(api::set_id(1.5, 0, n), api::Error);
}

// A grid Tc is refused where the report's fields (7.2 and 8.3 in K) or the table's (8.3
// in the Tc unit) would print it as asterisks, and noted above a plausible Tc; a count
// above 0 needs a step.
TEST(FitApi, GridTcsNoFluidHasAndGridsOfOneTc) {
  struct Case {
    const char* what;
    api::GridSpec grid;
    ErrorKind refused;  // internal: not refused
    std::string words;  // of the refusal, or of the note ("" for none)
  };
  const auto K = TemperatureUnit::kelvin, F = TemperatureUnit::fahrenheit;
  const std::vector<Case> cases = {
      {"a heavy fluid's Tc", {1021.6, 0, 0, K}, ErrorKind::internal, ""},
      {"the plausible bound itself", {2000, 0, 0, K}, ErrorKind::internal, ""},
      {"above the plausible bound",
       {3000, 0, 0, K},
       ErrorKind::internal,
       "--tc = 3000 K is above any plausible critical temperature (2000 K); fitted all the same"},
      {"a grid reaching above it names the grid",
       {1990, 5, 3, K},
       ErrorKind::internal,
       "--tc/--step/--count = 2005 K is above any plausible critical temperature"},
      {"a negative step reaching above it",
       {1990, -5, 3, K},
       ErrorKind::internal,
       "--tc/--step/--count = 2005 K"},
      {"the largest Tc the report can write",
       {9999.99, 0, 0, K},
       ErrorKind::internal,
       "above any plausible"},
      {"just above it",
       {9999.995, 0, 0, K},
       ErrorKind::bad_value,
       "K: too large for the Tc fields a fit writes (below 9999.995 K)"},
      {"the audit's 1e15", {1e15, 0, 0, K}, ErrorKind::bad_value, "--tc = 1e+15 K: too large"},
      {"the audit's 1e17", {1e17, 0, 0, K}, ErrorKind::bad_value, "--tc = 1e+17 K: too large"},
      {"a grid's end beyond the field",
       {9990, 5, 3, K},
       ErrorKind::bad_value,
       "--tc/--step/--count = 10005 K: too large"},
      {"in F, the table's field is the tighter",
       {10000, 0, 0, F},
       ErrorKind::bad_value,
       "--tc = 10000 F: too large for the Tc fields a fit writes (below 9999.995 K and 9999.9995 "
       "F)"},
      {"in F, a large Tc that fits",
       {5000, 0, 0, F},
       ErrorKind::internal,
       "--tc = 5000 F is above any plausible"},
      {"a count without a step",
       {540, 0, 3, K},
       ErrorKind::usage,
       "--step = 0 K: a grid of --count 3 needs a step other than 0"},
      {"a step of -0 is no step either", {540, -0.0, 1, K}, ErrorKind::usage, "--step = "},
      {"a step of 0 with count 0 is one Tc", {540, 0, 0, K}, ErrorKind::internal, ""},
  };
  const auto& n = api::kCommandFitNames;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      api::check_grid(c.grid, n);
      EXPECT_EQ(c.refused, ErrorKind::internal) << "not refused";
      const auto note = api::grid_tc_note(c.grid, n);
      if (c.words.empty())
        EXPECT_FALSE(note) << *note;
      else if (!note)
        ADD_FAILURE() << "no note";
      else
        EXPECT_NE(note->find(c.words), std::string::npos) << *note;
    } catch (const api::Error& e) {
      EXPECT_EQ(e.kind(), c.refused) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
    }
  }
  // A final Tc is held to the same fields and noted alike.
  EXPECT_THROW(api::check_tc(n.final_tc, 1e5, K, n), api::Error);
  const auto note = api::tc_note(n.final_tc, 2500, K, n);
  ASSERT_TRUE(note);
  EXPECT_EQ(*note,
            "--final-tc = 2500 K is above any plausible critical temperature (2000 K); fitted all "
            "the same");
}

// A grid in Celsius is the grid in kelvin, row by row, converted as the data's
// temperatures are (so that a Tc and a datum typed alike are alike); Pc comes back in
// any unit from the data's.
TEST(FitApi, TcAndPcInTheUnitsAsked) {
  const FitPoints d = heptane({1, 1, 1, 1, 1});
  api::FitRequest k = kelvin(540, 5, 1);
  api::FitRequest c = k;
  c.grid = {540 - 273.15, 5, 1, TemperatureUnit::celsius};
  const FitResult rk = api::fit(d, k);
  const FitResult rc = api::fit(d, c);
  ASSERT_EQ(rc.grid.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rc.grid[i].Tc, TUTOK(TemperatureUnit::celsius, 535.0 + 5.0 * i - 273.15));
    EXPECT_NEAR(rc.grid[i].Tc, rk.grid[i].Tc, 1e-5);
    EXPECT_NEAR(api::tc_in(rc.grid[i].Tc, TemperatureUnit::celsius), 535.0 + 5.0 * i - 273.15,
                1e-9);
    EXPECT_NEAR(rc.grid[i].fit.Pc, rk.grid[i].fit.Pc, 1e-6 * rk.grid[i].fit.Pc);
  }
  const double Pc = rk.final.fit.Pc;  // torr, the data's
  EXPECT_EQ(api::pc_in(Pc, PressureUnit::torr, PressureUnit::torr), Pc);
  EXPECT_DOUBLE_EQ(api::pc_in(Pc, PressureUnit::torr, PressureUnit::pa),
                   PTRTOU(PressureUnit::pa, Pc));
  EXPECT_EQ(api::tc_in(540.5, TemperatureUnit::kelvin), 540.5);
}

// Points off the curve, so that where a fit starts shows in its last bits.
FitPoints noisy(std::size_t m) {
  FitPoints d(FitPoints::kUnbounded);
  for (std::size_t j = 0; j < m; ++j) {
    const double Tr = 0.5 + 0.45 * static_cast<double>(j) / static_cast<double>(m);
    d.add(Tr * 540.2, 20551.7 * VPRED(VPCOEF, 1.0 - Tr, 0.35) * (1 + 0.02 * std::sin(3.0 * j)),
          j % 3 == 2 ? -1 : 1);
  }
  return d;
}

void expect_same_fit(const FitAtTc& a, const FitAtTc& b) {
  EXPECT_EQ(a.INFO, b.INFO);
  EXPECT_EQ(a.Pc, b.Pc);
  EXPECT_EQ(a.om, b.om);
  EXPECT_EQ(a.stats.RMS1P, b.stats.RMS1P);
  EXPECT_EQ(a.stats.RMSY, b.stats.RMSY);
  EXPECT_EQ(a.stats.BIAS1P, b.stats.BIAS1P);
}

TEST(FitApi, TheFinalPassStartsWhereTheGridEndedAndTheHalvesAreTheWhole) {
  const FitPoints d = noisy(40);
  const api::FitRequest q = kelvin(545, 2, 3);
  const FitResult whole = api::fit(d, q);
  ASSERT_TRUE(whole.best.has_value());
  // By a fitter of its own, from the coefficients the last grid row left.
  VpFitter fitter;
  FitCoef C = whole.grid_C;
  const FitAtTc alone = fitter.fit(d, C, TemperatureUnit::kelvin, whole.grid[*whole.best].Tc);
  expect_same_fit(whole.final.fit, alone);
  EXPECT_EQ(whole.C, C);
  FitCoef from_start = q.start;
  const FitAtTc other =
      fitter.fit(d, from_start, TemperatureUnit::kelvin, whole.grid[*whole.best].Tc);
  EXPECT_NE(other.om, alone.om) << "the data show no difference of the start";

  FitResult halves = api::fit_grid(d, q);
  EXPECT_EQ(halves.final.fit.INFO, FitInfo::improper_input);  // no final pass yet
  EXPECT_TRUE(halves.points.empty());
  ASSERT_EQ(halves.grid.size(), whole.grid.size());
  for (std::size_t i = 0; i < whole.grid.size(); ++i)
    expect_same_fit(halves.grid[i].fit, whole.grid[i].fit);
  api::final_pass(d, q, halves);
  expect_same_fit(halves.final.fit, whole.final.fit);
  EXPECT_EQ(halves.C, whole.C);
  ASSERT_EQ(halves.points.size(), whole.points.size());
  for (std::size_t j = 0; j < whole.points.size(); ++j)
    EXPECT_EQ(halves.points[j].PCALC, whole.points[j].PCALC);
}

TEST(FitApi, TheHookBetweenTheGridsFitsCanEndTheFit) {
  const FitPoints d = noisy(20);
  api::FitRequest q = kelvin(560, 1, 3);
  int calls = 0;
  q.between_fits = [&] { ++calls; };
  EXPECT_EQ(api::fit(d, q).grid.size(), 7u);
  EXPECT_EQ(calls, 6);  // between the 7 fits, none before the first or after the last
  calls = 0;
  q.between_fits = [&] {
    if (++calls == 2) throw std::length_error("stop");
  };
  EXPECT_THROW(api::fit(d, q), std::length_error);
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace zelta
