#include "commands/point_args.hpp"

#include <cmath>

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
      if (a == "--mw" && !(*n > 0)) return w.fail("--mw " + quoted(*v) + ": must be above 0");
    } else if (a == "--t-unit" || a == "--p-unit" || a == "--hv-unit") {
      const auto v = w.value_of(a);
      if (!v || !w.unit_option(a, *v, o.units)) return false;
    } else {
      return w.fail(ArgWalk::is_option(a) ? "unknown option " + quoted(a)
                                          : quoted(a) + ": values follow -t or -p");
    }
  }
  const bool typed = o.tc || o.pc || o.om;
  if (typed && !(o.tc && o.pc && o.om)) return w.fail("--tc, --pc and --om go together");
  if (typed && o.component) return w.fail("--component or --tc/--pc/--om, not both");
  if (!typed && !o.component) return w.fail("no fluid: give --component C or --tc, --pc and --om");
  if (o.mode == PointMode::none) return w.fail("nothing to compute: give -t or -p");
  return true;
}

bool typed_fluid(const PointOptions& o, PointFluid& f, std::string& why) {
  const double TC = TUTOK(o.units.TUNIT, *o.tc);
  const double PC = PUTOTR(o.units.PUNIT, *o.pc);
  if (!(TC > 0) || TC == HUGE_VAL) {
    why = "--tc " + fields::general(*o.tc) + (TC > 0 ? ": too large in K" : ": Tc must be above 0 K");
    return false;
  }
  if (!(PC > 0) || PC == HUGE_VAL) {
    why = "--pc " + fields::general(*o.pc) + (PC > 0 ? ": too large in torr" : ": Pc must be above 0");
    return false;
  }
  f.c.TC = TC;
  f.c.PC = PC;
  f.c.OM = *o.om;
  return true;
}

bool check_values(const PointOptions& o, const PointFluid& f, std::string& why) {
  const UnitSettings& u = o.units;
  for (const ValueRange& r : o.values)
    for (std::int64_t i = 0; i < r.count; ++i) {
      const double v = r.at(i);
      if (o.mode == PointMode::temperature) {
        const double T = TUTOK(u.TUNIT, v);
        if (T > 0 && 1 - T / f.c.TC < 1) continue;
        // A temperature so small beside Tc that tau = 1 - T/Tc stays 1, where the
        // correlation divides by zero: refused like 0 K, but not said to be at or below it.
        why = "-t '" + r.arg + "': " + fields::general(v) + " " + std::string(unit_row(u.TUNIT).word) +
              (T > 0 ? " is outside the correlation: T/Tc rounds to 0" : " is at or below 0 K");
      } else {
        if (v > 0 && PUTOTR(u.PUNIT, v) > 0) continue;
        why = "-p '" + r.arg + "': " + fields::general(v) + " " + std::string(unit_row(u.PUNIT).word) +
              " is not a pressure above 0";
      }
      return false;
    }
  return true;
}

}  // namespace zelta::commands
