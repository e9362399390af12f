/*
 * Fits Pc and om to vapour-pressure points at a row of trial critical temperatures or at a single
 * one, and words its refusals in the caller's own argument names. Arguments and points are checked
 * first; then the rows are fitted from the -count end to the +count end, handing one set of
 * coefficients along. A final pass at the best row's Tc, or at one the caller named, starts from
 * what the grid left, so final_pass needs a result already filled by fit_grid for the same points
 * and request. Trial temperatures reach the fitter in kelvin, while the points keep their own
 * unit.
 */
#include "api/fit.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "api/error.hpp"
#include "api/fluid.hpp"
#include "text/fields.hpp"
#include "text/utf8.hpp"

namespace zelta::api {
namespace {

std::string num(const FitNames& n, double v) { return n.number ? n.number(v) : fields::general(v); }

std::string word(TemperatureUnit u) { return std::string(unit_row(u).word); }

[[noreturn]] void refuse(ErrorKind kind, std::string text) { throw Error(kind, text); }

// "point 3 at 400 K" or "T[2] = 126.85 C (400.0 K)".
std::string point_text(const FitPoints& points, std::size_t j, TemperatureUnit t_unit,
                       const FitNames& n) {
  // The kelvin value is shown in both forms, since Tc is compared with the data in kelvin whatever
  // unit the points use.
  const double T_K = TUTOK(t_unit, points[j].T);
  if (n.points_from_one) return "point " + std::to_string(j + 1) + " at " + num(n, T_K) + " K";
  return "T[" + std::to_string(j) + "] = " + num(n, points[j].T) + " " + word(t_unit) + " (" +
         num(n, T_K) + " K)";
}

std::string point_name(std::size_t j, const FitNames& n) {
  return n.points_from_one ? "point " + std::to_string(j + 1) : "T[" + std::to_string(j) + "]";
}

// The point of the highest temperature, the first of equal ones.
std::size_t hottest(const FitPoints& points) {
  std::size_t k = 0;
  for (std::size_t j = 1; j < points.size(); ++j)
    if (points[j].T > points[k].T) k = j;
  return k;
}

// Why a fit at Tc [K] refused a point: Tc below the data, or 1 - T/Tc that rounds to 1.
[[noreturn]] void refuse_tc(const FitPoints& points, const FitRequest& q, std::string_view name,
                            double Tc_K, const FitAtTc& f) {
  const FitNames& n = q.names;
  const std::string tc = num(n, tc_in(Tc_K, q.grid.tc_unit));
  const std::string unit = word(q.grid.tc_unit);
  const std::size_t j = static_cast<std::size_t>(f.point);
  // Reached only with a point extremely cold beside Tc: at T = 1e-14 K and Tc = 500 K, T/Tc is
  // 2e-17, less than half the spacing of doubles just below 1, so the subtraction leaves exactly
  // 1.
  if (f.status == FitAtTc::Status::at_or_below_0K)
    refuse(ErrorKind::bad_value, argument_message(name, tc + " " + unit,
                                                  "a Tc so large that 1 - T/Tc rounds to 1 at " +
                                                      point_text(points, j, q.t_unit, n)));
  // The point that stopped the fit need not be the hottest, and a Tc raised just past it could
  // fail again at another, so the message also gives the temperature that Tc has to reach.
  const std::size_t top = hottest(points);
  refuse(ErrorKind::bad_value,
         point_text(points, j, q.t_unit, n) + " exceeds Tc = " + tc + " " + unit + " (" +
             std::string(name) + "); Tc must stay at or above the highest data temperature, " +
             num(n, TUTOK(q.t_unit, points[top].T)) + " K (" + point_name(top, n) + ")");
}

std::string grid_name(const FitNames& n, const GridSpec& g) {
  // With no steps the row is the base alone, so only the Tc argument is blamed; otherwise the
  // offending value comes from all three, as in "--tc/--step/--count".
  if (g.count == 0) return std::string(n.tc);
  return std::string(n.tc) + "/" + std::string(n.step) + "/" + std::string(n.count);
}

}  // namespace

double grid_tc_K(const GridSpec& grid, std::int32_t k) {
  const double Tc = grid_tc(grid.base, grid.step, k);
  // Kelvin skips the conversion, so that a Tc given in K reaches the fitter without a rounding of
  // its own.
  return grid.tc_unit == TemperatureUnit::kelvin ? Tc : TUTOK(grid.tc_unit, Tc);
}

double tc_in(double Tc_K, TemperatureUnit unit) {
  return unit == TemperatureUnit::kelvin ? Tc_K : TKTOU(unit, Tc_K);
}

double pc_in(double Pc, PressureUnit data_unit, PressureUnit unit) {
  if (unit == data_unit) return Pc;
  // Torr is the common step between any two units; the early return above spares an unchanged unit
  // that round trip.
  return PTRTOU(unit, PUTOTR(data_unit, Pc));
}

std::optional<std::string> fitted_pc_note(const FitResult& r, PressureUnit unit,
                                          const FitNames& n) {
  // Without a completed final pass there is no Pc to judge.
  if (r.final.fit.status != FitAtTc::Status::fitted) return std::nullopt;
  const PressureUnit data = r.units.PUNIT;
  // Plausibility is judged in torr, so the verdict does not depend on the unit the caller wants to
  // see.
  if (pc_is_plausible(PUTOTR(data, r.final.fit.Pc))) return std::nullopt;
  const std::string unit_word(unit_row(unit).word);
  return pc_note({"fitted Pc", pc_in(r.final.fit.Pc, data, unit), unit_word, n.number}) +
         " (are the data's pressures in " + std::string(unit_row(data).word) + "?)";
}

void check_tc(std::string_view argument, double Tc, TemperatureUnit unit, const FitNames& n) {
  // Both the kelvin value and the value as given must pass, because either can be the one that
  // overflows its field: 10000 F is only about 5811 K, which fits the kelvin fields, but needs
  // nine characters in the table's 8.3.
  const double Tc_K = unit == TemperatureUnit::kelvin ? Tc : TUTOK(unit, Tc);
  if (!std::isfinite(Tc) || !(Tc_K > 0))
    refuse(ErrorKind::bad_value,
           argument_message(argument, num(n, Tc) + " " + word(unit),
                            "a critical temperature must be a finite number above 0 K"));
  // A Tc the report or the table would print as asterisks is no fluid's.
  if (fields::fixed(Tc_K, 7, 2).front() == '*' || fields::fixed(Tc_K, 8, 3).front() == '*' ||
      fields::fixed(Tc, 8, 3).front() == '*')
    refuse(ErrorKind::bad_value,
           argument_message(argument, num(n, Tc) + " " + word(unit),
                            "too large for the Tc fields a fit writes (below 9999.995 K" +
                                (unit == TemperatureUnit::kelvin ? std::string()
                                                                 : " and 9999.9995 " + word(unit)) +
                                "); no fluid's critical temperature is near it"));
}

std::optional<std::string> tc_note(std::string_view argument, double Tc, TemperatureUnit unit,
                                   const FitNames& n) {
  const double Tc_K = unit == TemperatureUnit::kelvin ? Tc : TUTOK(unit, Tc);
  // Exactly 2000 K draws no note, and neither does a NaN, as the comparison is then false.
  if (!(Tc_K > kHighestPlausibleTcK)) return std::nullopt;
  return std::string(argument) + " = " + num(n, Tc) + " " + word(unit) +
         " is above any plausible critical temperature (" + num(n, kHighestPlausibleTcK) +
         " K); fitted all the same";
}

std::optional<std::string> grid_tc_note(const GridSpec& g, const FitNames& n) {
  const double a = grid_tc(g.base, g.step, -g.count), b = grid_tc(g.base, g.step, g.count);
  // A negative step puts the highest Tc at the -count end: base 500, step -10 and count 3 reach
  // 530 at k = -3. The ends are compared in kelvin, but the note receives the value in the grid's
  // own unit.
  const double top = grid_tc_K(g, -g.count) > grid_tc_K(g, g.count) ? a : b;
  return tc_note(grid_name(n, g), top, g.tc_unit, n);
}

void check_grid(const GridSpec& g, const FitNames& n) {
  const std::string unit = " " + word(g.tc_unit);
  check_tc(n.tc, g.base, g.tc_unit, n);
  if (!std::isfinite(g.step))
    refuse(ErrorKind::bad_value,
           argument_message(n.step, num(n, g.step) + unit, "not a finite number"));
  // This has to come before the ends are worked out below: it bounds the number of rows and makes
  // negating the count harmless, which it would not be for the lowest 32-bit integer.
  if (g.count < 0 || g.count > kMaxGridCount)
    refuse(ErrorKind::bad_value,
           argument_message(n.count, std::to_string(g.count),
                            "a whole number of steps from 0 to " + std::to_string(kMaxGridCount)));
  if (g.count > 0 && g.step == 0)
    refuse(ErrorKind::usage,
           argument_message(n.step, num(n, g.step) + unit,
                            "a grid of " + std::string(n.count) + " " + std::to_string(g.count) +
                                " needs a step other than 0 (every row would be the same Tc)"));
  // Rows are evenly spaced, so the two ends bound all the others and no row between needs a check.
  // Base 500 K, step 100 and count 5 reach 0 K at k = -5 and are refused. Taking the smaller end
  // covers a negative step too.
  const double lowest = std::min(grid_tc_K(g, -g.count), grid_tc_K(g, g.count));
  if (!(lowest > 0))
    refuse(ErrorKind::bad_value,
           grid_name(n, g) + ": the grid reaches " + num(n, lowest) + " K, at or below 0 K");
  const std::string name = grid_name(n, g);
  // The lower limit is settled by now; this pass catches an end too large for the printed fields,
  // and names the whole grid since no single argument is at fault.
  for (const std::int32_t k : {-g.count, g.count})
    check_tc(name, grid_tc(g.base, g.step, k), g.tc_unit, n);
}

std::int32_t grid_count(double count, const FitNames& n) {
  // NaN fails the equality with its own truncation, and an infinity, which passes it, is stopped
  // by the range. The cast below therefore sees only values an int32 holds.
  if (!(count == std::trunc(count)) || count < 0 || count > kMaxGridCount)
    refuse(ErrorKind::bad_value,
           argument_message(n.count, num(n, count),
                            "a whole number of steps from 0 to " + std::to_string(kMaxGridCount)));
  return static_cast<std::int32_t>(count);
}

void check_sets(std::span<const std::int32_t> sets, const FitNames& n) {
  for (std::size_t i = 0; i < sets.size(); ++i) {
    if (sets[i] < 1)
      refuse(ErrorKind::bad_value,
             argument_message(n.sets, std::to_string(sets[i]), "not a set integer (1 or more)"));
    // Each integer is compared with those before it, so a repeat is reported at its second
    // appearance, and ahead of the limit on the number of sets.
    for (std::size_t k = 0; k < i; ++k)
      if (sets[k] == sets[i])
        refuse(ErrorKind::usage, argument_message(n.sets, std::to_string(sets[i]),
                                                  "named twice; each set is fitted once"));
  }
  if (sets.size() > kMaxFitSets)
    refuse(ErrorKind::bad_value,
           argument_message(n.sets, std::to_string(sets.size()) + " sets",
                            "at most " + std::to_string(kMaxFitSets) + " sets"));
}

void check_comment(std::string_view argument, std::string_view text) {
  // The field counts bytes, as the menus write it: a comment longer is refused, never cut
  // (a cut could halve a UTF-8 character), and the count of characters says why a
  // shorter-looking one does not fit.
  if (text.size() > kMaxFitComment) {
    const std::size_t characters = utf8::length(text);
    refuse(ErrorKind::bad_value,
           std::string(argument) + ": at most " + std::to_string(kMaxFitComment) +
               " bytes (the report's field); this one has " + std::to_string(text.size()) +
               (characters == text.size()
                    ? std::string()
                    : " (" + std::to_string(characters) +
                          " characters: one outside ASCII takes 2 to 4 bytes in UTF-8)"));
  }
  // Where char is signed, the bytes of a non-ASCII UTF-8 character are negative and would compare
  // below 0x20; the cast to unsigned lets them through.
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      refuse(ErrorKind::bad_value,
             std::string(argument) + ": one line of text, no control characters");
}

std::int32_t set_id(double v, std::size_t j, const FitNames& n) {
  // The range is tested on the double, as converting one outside it is undefined. The lower bound
  // is -2147483647: the integer one below has no positive counterpart in 32 bits.
  if (v == 0 || !(v == std::trunc(v)) || v < std::numeric_limits<std::int32_t>::min() + 1.0 ||
      v > std::numeric_limits<std::int32_t>::max())
    refuse(ErrorKind::bad_value,
           argument_message(std::string(n.sets) + "[" + std::to_string(j) + "]", num(n, v),
                            "a set is a non-zero 32-bit integer (a negative one weights its "
                            "points zero)"));
  return static_cast<std::int32_t>(v);
}

void check_points(const FitPoints& points, TemperatureUnit t_unit, const FitNames& n) {
  // Points of weight zero are tested as well. The negated comparison also refuses NaN, which would
  // break the ordering the sort below relies on.
  for (std::size_t j = 0; j < points.size(); ++j)
    if (!(TUTOK(t_unit, points[j].T) > 0))
      refuse(ErrorKind::malformed,
             point_text(points, j, t_unit, n) + " is at or below 0 K, which no Tc can take");
  std::vector<double> T;
  for (std::size_t j = 0; j < points.size(); ++j)
    if (points.weight(j) != 0) T.push_back(points[j].T);
  const std::size_t weighted = T.size();
  // std::unique drops only neighbouring equals, hence the sort. Points at 300, 300 and 350 with
  // the last weighted zero leave two weighted points but one distinct temperature, and are
  // refused, since one temperature cannot settle both Pc and om.
  std::sort(T.begin(), T.end());
  const auto distinct = static_cast<std::size_t>(std::unique(T.begin(), T.end()) - T.begin());
  if (weighted >= 2 && distinct >= 2) return;
  auto counted = [](std::size_t n, std::string_view what) {
    return std::to_string(n) + " " + std::string(what) + (n == 1 ? "" : "s");
  };
  refuse(ErrorKind::malformed,
         "a fit needs at least 2 weighted points at 2 distinct temperatures; there " +
             std::string(points.size() == 1 ? "is " : "are ") + counted(points.size(), "point") +
             ", " + std::to_string(weighted) +
             " of them weighted (a negative set integer weights a point zero), at " +
             counted(distinct, "distinct temperature"));
}

FitResult fit(const FitPoints& points, const FitRequest& q) {
  FitResult r = fit_grid(points, q);
  final_pass(points, q, r);
  return r;
}

FitResult fit_grid(const FitPoints& points, const FitRequest& q) {
  const GridSpec& g = q.grid;
  check_grid(g, q.names);
  check_points(points, q.t_unit, q.names);
  if (points.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    refuse(ErrorKind::bad_value,
           "a fit takes at most " + std::to_string(std::numeric_limits<int>::max()) + " points");
  FitResult r;
  r.units.TUNIT = q.t_unit;
  r.units.PUNIT = q.p_unit;
  r.M = points.size();
  for (std::size_t j = 0; j < points.size(); ++j) r.weighted += points.weight(j) != 0;
  VpFitter fitter;
  // The fitter updates these coefficients and they are not reset between rows, so each row's
  // starting values depend on the rows before it. Running the rows in another order, or apart,
  // could change the numbers.
  FitCoef C = q.start;
  std::vector<GridFit> rows;
  // A count of 3 gives 7 rows, the base and three on each side.
  rows.reserve(2 * static_cast<std::size_t>(g.count) + 1);
  for (std::int32_t k = -g.count; k <= g.count; ++k) {
    if (k != -g.count && q.between_fits) q.between_fits();
    const double Tc = grid_tc_K(g, k);
    rows.push_back({Tc, fitter.fit(points, C, q.t_unit, Tc)});
  }
  r.grid_C = C;
  const std::string name = grid_name(q.names, g);
  // Refusals wait until the whole grid has run. A Tc at which 1 - T/Tc rounds to 1 always ends the
  // fit; one below the data does so only when the request says so, and otherwise stays as an
  // unfitted row.
  for (const GridFit& row : rows) {
    if (row.fit.status == FitAtTc::Status::fitted) continue;
    if (row.fit.status == FitAtTc::Status::at_or_below_0K)
      refuse_tc(points, q, name, row.Tc, row.fit);
    if (!q.refuse_grid_below_data) continue;
    if (q.grid_below_data_because.empty()) refuse_tc(points, q, name, row.Tc, row.fit);
    // refuse_tc composes its text and throws, so the caller's reason is put in front by catching
    // that error and throwing another of the same kind.
    try {
      refuse_tc(points, q, name, row.Tc, row.fit);
    } catch (const Error& e) {
      throw Error(e.kind(), std::string(q.grid_below_data_because) + ": " + e.what());
    }
  }
  add_grid(r, std::move(rows));
  choose_best(r);
  // A grid without a usable row is still accepted when the caller named a final Tc, because the
  // final pass then does not need the best row.
  if (!r.best && !q.final_tc) {
    const std::size_t top = hottest(points);
    refuse(ErrorKind::bad_value, name +
                                     ": every grid Tc lies below the highest data temperature, " +
                                     num(q.names, TUTOK(q.t_unit, points[top].T)) + " K (" +
                                     point_name(top, q.names) + ")");
  }
  return r;
}

void final_pass(const FitPoints& points, const FitRequest& q, FitResult& r) {
  const GridSpec& g = q.grid;
  const std::string name = grid_name(q.names, g);
  double final_tc = 0;
  if (q.final_tc) {
    // The grid's checks never looked at this Tc, which is in the grid's unit; the best row's Tc
    // below is already in kelvin.
    check_tc(q.names.final_tc, *q.final_tc, g.tc_unit, q.names);
    final_tc = g.tc_unit == TemperatureUnit::kelvin ? *q.final_tc : TUTOK(g.tc_unit, *q.final_tc);
  } else {
    if (!r.best) refuse(ErrorKind::internal, "a final pass of a grid with no best row");
    final_tc = r.grid[*r.best].Tc;
  }
  VpFitter fitter;
  // A copy, so the coefficients the grid left stay in the result and the final pass can be
  // repeated from the same start.
  FitCoef C = r.grid_C;
  const FitAtTc last = fitter.fit(points, C, q.t_unit, final_tc);
  if (last.status != FitAtTc::Status::fitted)
    refuse_tc(points, q, q.final_tc ? q.names.final_tc : std::string_view(name), final_tc, last);
  set_final(r, fitter, final_tc, last, C);
}

FitResult fit_at(const FitPoints& points, const FitRequest& q, double Tc) {
  // The request's base, step and count are replaced and only its unit is kept. Its final Tc is not
  // consulted either.
  GridSpec g = q.grid;
  g.base = Tc;
  g.step = 0;
  g.count = 0;
  check_grid(g, q.names);
  check_points(points, q.t_unit, q.names);
  FitResult r;
  r.units.TUNIT = q.t_unit;
  r.units.PUNIT = q.p_unit;
  r.M = points.size();
  for (std::size_t j = 0; j < points.size(); ++j) r.weighted += points.weight(j) != 0;
  const double Tc_K = grid_tc_K(g, 0);
  VpFitter fitter;
  FitCoef C = q.start;
  // Taken before the fit runs, so with no grid this holds the starting coefficients and not the
  // fitted ones.
  r.grid_C = C;
  const FitAtTc f = fitter.fit(points, C, q.t_unit, Tc_K);
  // A Tc below the data is refused here whatever refuse_grid_below_data says, as there is no other
  // row to go on with.
  if (f.status != FitAtTc::Status::fitted) refuse_tc(points, q, q.names.tc, Tc_K, f);
  set_final(r, fitter, Tc_K, f, C);
  return r;
}

}  // namespace zelta::api
