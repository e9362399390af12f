/*
 * Turns the argument list of zelta point into a PointOptions, builds a fluid from typed constants,
 * and tries each requested value before output begins. parse_point_args judges how the options fit
 * together only after the walk, so a conflict is found whichever option comes first. The two later
 * functions rely on that result: they dereference optionals and read the mode without testing
 * them, so they may run only after a successful parse. Parsing reports a fault through its return
 * value and a message, the later checks through exceptions.
 */
#include "commands/point_args.hpp"

#include <cmath>

#include "api/error.hpp"
#include "api/point.hpp"

#include "text/fields.hpp"
#include "text/freeform.hpp"

namespace zelta::commands {

bool parse_point_args(std::span<const std::string_view> args, PointOptions& o, std::string& why) {
  ArgWalk w(args, why);
  while (!w.done()) {
    const std::string_view a = w.next();
    if (a == "-t" || a == "-p") {
      const PointMode mode = a == "-t" ? PointMode::temperature : PointMode::pressure;
      if (o.mode != PointMode::none && o.mode != mode) return w.fail("-t or -p, not both");
      o.mode = mode;
      if (!w.value_follows()) return w.fail(std::string(a) + " needs a value");
      // Takes arguments until value_follows says no, so -t 10 20 30 makes three add_values calls
      // on the same list. A second -t later on passes the mode check above and goes on with that
      // list.
      while (w.value_follows()) {
        std::string bad;
        if (!add_values(w.next(), o.values, bad)) return w.fail(std::string(a) + " " + bad);
      }
    } else if (a == "--csv" || a == "--json") {
      if (!w.format_option(a, o.format)) return false;
    } else if (a == "--component") {
      const auto v = w.value_of(a);
      if (!v) return false;
      // An index or a name: which component it is, ZELTA.DAT says.
      if (v->empty()) return w.fail("--component needs an index or a name");
      o.component = std::string(*v);
    } else if (a == "--tc" || a == "--pc" || a == "--om" || a == "--mw") {
      const auto v = w.value_of(a);
      if (!v) return false;
      const auto n = w.number(a, *v);
      if (!n) return false;
      (a == "--tc" ? o.tc : a == "--pc" ? o.pc : a == "--om" ? o.om : o.mw) = n;
      // The negated comparison refuses a NaN along with zero and negative weights; *n <= 0 would
      // let the NaN through.
      if (a == "--mw" && !(*n > 0)) return w.fail("--mw " + quoted(*v) + ": must be above 0");
    } else if (a == "--t-unit" || a == "--p-unit" || a == "--hv-unit") {
      const auto v = w.value_of(a);
      if (!v || !w.unit_option(a, *v, o.units)) return false;
    } else if (a == "--tc-unit" || a == "--pc-unit") {
      const auto v = w.value_of(a);
      if (!v || !w.critical_unit_option(a, *v, o.critical)) return false;
      (a == "--tc-unit" ? o.tc_unit_given : o.pc_unit_given) = true;
    } else {
      return w.fail(ArgWalk::is_option(a) ? "unknown option " + quoted(a)
                                          : quoted(a) + ": values follow -t or -p");
    }
  }
  const bool typed = o.tc || o.pc || o.om;
  // One of the three is enough to make typed true, so --tc 500 --pc 30000 without --om stops here.
  // Past this line typed means that all three are present, which is what lets typed_fluid
  // dereference them.
  if (typed && !(o.tc && o.pc && o.om)) return w.fail("--tc, --pc and --om go together");
  if (typed && o.component) return w.fail("--component or --tc/--pc/--om, not both");
  // A unit of a constant the run does not take is a slip, not a choice.
  if (!typed && (o.tc_unit_given || o.pc_unit_given))
    return w.fail(std::string(o.tc_unit_given ? "--tc-unit" : "--pc-unit") +
                  " goes with --tc, --pc and --om (a component's are in K and torr)");
  if (!typed && !o.component) return w.fail("no fluid: give --component C or --tc, --pc and --om");
  if (o.mode == PointMode::none) return w.fail("nothing to compute: give -t or -p");
  return true;
}

PointFluid typed_fluid(const PointOptions& o) {
  const std::optional<api::Given> mw =
      o.mw ? std::optional<api::Given>(api::Given{"--mw", *o.mw, "g/mol"}) : std::nullopt;
  PointFluid f;
  const CriticalUnits& k = o.critical;
  f.fluid = api::typed_fluid(api::Given{"--tc", *o.tc, unit_row(k.tc).word}, k.tc,
                             api::Given{"--pc", *o.pc, unit_row(k.pc).word}, k.pc,
                             api::Given{"--om", *o.om}, mw);
  f.typed = true;
  return f;
}

void check_values(const PointOptions& o, const PointFluid& f) {
  const UnitSettings& u = o.units;
  const bool by_t = o.mode == PointMode::temperature;
  // Filled only for a typed fluid, where o.tc is known to hold a value; with --component it is
  // empty and must not be dereferenced.
  const std::optional<api::Given> tc =
      f.typed ? std::optional<api::Given>(api::Given{"--tc", *o.tc, unit_row(o.critical.tc).word})
              : std::nullopt;
  for (const ValueRange& r : o.values) {
    // Each value named with its argument: "-t '0:100:5' = 0 C: ...".
    const std::string name = std::string(by_t ? "-t " : "-p ") + quoted(r.arg);
    // Visits the same r.at(i) as the output loop of point_command, so each of the 21 values of
    // 0:100:5 is tested before one is printed.
    for (std::int64_t i = 0; i < r.count; ++i) {
      const double v = r.at(i);
      if (by_t) {
        const api::Given t = api::Given{name, v, unit_row(u.TUNIT).word};
        const double T = api::temperature_K(t, u.TUNIT);
        api::refuse_temperature(api::point_temperature_fault(f.fluid.critical, T), T, t, tc);
      } else {
        api::pressure_torr(api::Given{name, v, unit_row(u.PUNIT).word}, u.PUNIT);
      }
    }
  }
}

}  // namespace zelta::commands
