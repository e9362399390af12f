#include "commands/fit_args.hpp"

#include <algorithm>

#include "core/fit_grid.hpp"
#include "files/vp_data.hpp"
#include "text/fields.hpp"
#include "text/freeform.hpp"

namespace zelta::commands {

bool parse_fit_args(std::span<const std::string_view> args, FitOptions& o, std::string& why) {
  ArgWalk w(args, why);
  while (!w.done()) {
    const std::string_view a = w.next();
    if (a == "--csv" || a == "--json") {
      if (!w.format_option(a, o.format)) return false;
      continue;
    }
    if (!ArgWalk::is_option(a)) {
      if (o.files.empty()) o.data = a;
      o.files.emplace_back(a);
      continue;
    }
    if (a == "--refine" || a == "--per-set") {
      (a == "--refine" ? o.refine : o.per_set) = true;
      continue;
    }
    const bool known = a == "--tc" || a == "--step" || a == "--count" || a == "--final-tc" ||
                       a == "--sets" || a == "--t-unit" || a == "--p-unit" || a == "--report" ||
                       a == "--comment";
    if (!known) return w.fail("unknown option " + quoted(a));
    const auto v = w.value_of(a);
    if (!v) return false;
    if (a == "--tc" || a == "--step" || a == "--final-tc") {
      const auto n = w.number(a, *v);
      if (!n) return false;
      if (a != "--step" && !(*n > 0))
        return w.fail(std::string(a) + " " + quoted(*v) + ": Tc must be above 0 K");
      (a == "--tc" ? o.base : a == "--step" ? o.step : o.final_tc) = n;
    } else if (a == "--count") {
      const auto n = freeform::parse_int(*v);
      if (!n || *n < 0 || *n > kMaxGridIncrements)
        return w.fail("--count " + quoted(*v) + ": a whole number from 0 to 1000");
      o.count = *n;
      o.count_given = true;
    } else if (a == "--sets") {
      o.sets.clear();
      if (*v == "all") continue;
      for (const std::string_view part : freeform::split(*v)) {
        const auto n = freeform::parse_int(part);
        if (!n || *n < 1)
          return w.fail("--sets " + quoted(*v) + ": " + quoted(part) +
                        " is not a set integer (1 or more)");
        o.sets.push_back(*n);
      }
      if (o.sets.empty()) return w.fail("--sets " + quoted(*v) + ": all, or set integers");
      if (o.sets.size() > static_cast<std::size_t>(kMaxSelectedSets))
        return w.fail("--sets " + quoted(*v) + ": at most 25 sets");
    } else if (a == "--t-unit" || a == "--p-unit") {
      if (!w.unit_option(a, *v, o.units)) return false;
    } else if (a == "--report") {
      if (v->empty()) return w.fail("--report needs a file name");
      o.report = *v;
    } else {
      if (v->size() > 80) return w.fail("--comment: at most 80 characters");
      for (const char c : *v)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
          return w.fail("--comment: one line of text, no control characters");
      o.comment = std::string(*v);
    }
  }
  if (o.data.empty()) return w.fail("no DATA file given");
  if (!o.base) return w.fail("--tc BASE is needed: the middle of the Tc grid [K]");
  if (o.count_given && o.count > 0 && !o.step) return w.fail("--count needs --step");
  if (o.comment && o.report.empty()) return w.fail("--comment goes with --report");
  if (o.batch() && !o.report.empty())
    return w.fail("--report writes the report of one fit: one DATA file, without --per-set");
  if (o.per_set && !o.sets.empty())
    return w.fail("--per-set fits every set on its own: not with --sets");
  const double step = o.step.value_or(0);
  const double lowest = std::min(grid_tc(*o.base, step, -o.count), grid_tc(*o.base, step, o.count));
  if (!(lowest > 0))
    return w.fail("--tc/--step/--count: the grid reaches " + fields::general(lowest) +
                  " K, at or below 0 K");
  return true;
}

}  // namespace zelta::commands
