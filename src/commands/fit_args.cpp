/*
 * Turns the arguments of a fit into a FitOptions in two stages. The loop takes one argument at a
 * time, stores it and refuses a value that is wrong in itself. The checks that weigh options
 * against each other wait until the loop has ended, so the order in which options are given does
 * not matter to them. Refusals by ArgWalk and api::Error exceptions both reach the caller as false
 * with a message; `o` may then be partly filled.
 */
#include "commands/fit_args.hpp"

#include "api/error.hpp"
#include "api/units.hpp"
#include "text/freeform.hpp"

namespace zelta::commands {

bool parse_fit_args(std::span<const std::string_view> args, FitOptions& o, std::string& why) {
  ArgWalk w(args, why);
  const api::FitNames& names = api::kCommandFitNames;
  // Kept apart from o.sets because "--sets all" leaves that list as empty as no --sets at all.
  bool sets_given = false;
  // The data's units by either name; the two names must agree.
  std::optional<TemperatureUnit> t_named, t_data;
  std::optional<PressureUnit> p_named, p_data;
  try {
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
      // Tested before a value is taken, so a mistyped option is reported as unknown and not as
      // lacking a value. An option added here needs its own branch below, or the last else takes
      // it for --comment.
      const bool known = a == "--tc" || a == "--step" || a == "--count" || a == "--final-tc" ||
                         a == "--sets" || a == "--t-unit" || a == "--p-unit" ||
                         a == "--data-t-unit" || a == "--data-p-unit" || a == "--tc-unit" ||
                         a == "--pc-unit" || a == "--report" || a == "--comment";
      if (!known) return w.fail("unknown option " + quoted(a));
      const auto v = w.value_of(a);
      if (!v) return false;
      if (a == "--tc" || a == "--step" || a == "--final-tc") {
        const auto n = w.number(a, *v);
        if (!n) return false;
        (a == "--tc" ? o.base : a == "--step" ? o.step : o.final_tc) = n;
      } else if (a == "--count") {
        const auto n = freeform::parse_int(*v);
        if (!n)
          return w.fail(api::argument_message(
              a, quoted(*v),
              "a whole number of steps from 0 to " + std::to_string(api::kMaxGridCount)));
        o.count = api::grid_count(*n, names);
        o.count_given = true;
      } else if (a == "--sets") {
        if (sets_given) return w.fail("--sets given twice: name every set in one list");
        sets_given = true;
        // Every set is expressed by the list staying empty, so there is nothing to store.
        if (*v == "all") continue;
        for (const std::string_view part : freeform::split(*v)) {
          const auto n = freeform::parse_int(part);
          if (!n)
            return w.fail(api::argument_message(
                a, quoted(*v), quoted(part) + " is not a set integer (1 or more)"));
          o.sets.push_back(*n);
        }
        // A value without any part must not pass: the empty list would read as every set.
        if (o.sets.empty())
          return w.fail(api::argument_message(a, quoted(*v), "all, or set integers"));
        api::check_sets(o.sets, names);
      } else if (a == "--t-unit" || a == "--data-t-unit") {
        (a == "--t-unit" ? t_named : t_data) = api::temperature_unit_from_name(a, *v);
      } else if (a == "--p-unit" || a == "--data-p-unit") {
        (a == "--p-unit" ? p_named : p_data) = api::pressure_unit_from_name(a, *v);
      } else if (a == "--tc-unit") {
        o.tc_unit = api::temperature_unit_from_name(a, *v);
      } else if (a == "--pc-unit") {
        o.pc_unit = api::pressure_unit_from_name(a, *v);
      } else if (a == "--report") {
        // The later checks take an empty o.report to mean that no report was asked for, so an
        // empty name is refused here.
        if (v->empty()) return w.fail("--report needs a file name");
        o.report = *v;
      } else {
        api::check_comment(a, *v);
        o.comment = std::string(*v);
      }
    }
    // Giving both names with the same unit passes; C under one and K under the other is refused.
    if (t_named && t_data && *t_named != *t_data)
      return w.fail(
          "--t-unit and --data-t-unit both name the data's temperatures, and differ: give one");
    if (p_named && p_data && *p_named != *p_data)
      return w.fail(
          "--p-unit and --data-p-unit both name the data's pressures, and differ: give one");
    // With neither name given, the default already in o.units stands.
    if (t_named || t_data) o.units.TUNIT = t_named ? *t_named : *t_data;
    if (p_named || p_data) o.units.PUNIT = p_named ? *p_named : *p_data;
    if (o.data.empty()) return w.fail("no DATA file given");
    // Has to come before the o.grid() call below, which dereferences base without testing it.
    if (!o.base)
      return w.fail("--tc BASE is needed: the middle of the Tc grid [K unless --tc-unit]");
    // "--count 0" passes without a step, since grid() then uses a step of 0 and the grid is BASE
    // alone.
    if (o.count_given && o.count > 0 && !o.step) return w.fail("--count needs --step");
    if (o.comment && o.report.empty()) return w.fail("--comment goes with --report");
    if (o.batch() && !o.report.empty())
      return w.fail("--report writes the report of one fit: one DATA file, without --per-set");
    // Tests the flag and not the list, so "--sets all" is refused with --per-set too.
    if (o.per_set && sets_given)
      return w.fail("--per-set fits every set on its own: not with --sets");
    api::check_grid(o.grid(), names);
    if (o.final_tc) api::check_tc(names.final_tc, *o.final_tc, o.tc_unit, names);
  } catch (const api::Error& e) { return w.fail(e.what()); }
  return true;
}

}  // namespace zelta::commands
