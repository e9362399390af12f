/*
 * Recognises the options that say how a data file is read and stores their values in a
 * DataReading. A caller must test the argument with is_reading_option first, because
 * take_reading_option handles whatever name it does not recognise as --mw.
 */
#include "commands/data_reading.hpp"

namespace zelta::commands {

bool is_reading_option(std::string_view a, bool with_mw) {
  return a == "--hv" || a == "--t-unit" || a == "--p-unit" || a == "--data-t-unit" ||
         a == "--data-p-unit" || a == "--hv-unit" || (with_mw && a == "--mw");
}

bool take_reading_option(ArgWalk& walk, std::string_view a, DataReading& reading) {
  // A flag without a value: it has to return before value_of, which would look for one.
  if (a == "--hv") {
    reading.hv = true;
    return true;
  }
  const auto v = walk.value_of(a);
  if (!v) return false;
  if (a == "--t-unit") {
    const auto u = walk.t_unit(a, *v);
    if (u) reading.shown_t = *u;
    return u.has_value();
  }
  if (a == "--p-unit") {
    const auto u = walk.p_unit(a, *v);
    if (u) reading.shown_p = *u;
    return u.has_value();
  }
  if (a == "--data-t-unit") {
    const auto u = walk.t_unit(a, *v);
    // Both assignments hang on the if through the comma, so a refused unit leaves the field and
    // its flag as they were.
    if (u) reading.t_unit = *u, reading.t_unit_given = true;
    return u.has_value();
  }
  if (a == "--data-p-unit") {
    const auto u = walk.p_unit(a, *v);
    if (u) reading.p_unit = *u, reading.p_unit_given = true;
    return u.has_value();
  }
  if (a == "--hv-unit") {
    const auto u = walk.hv_unit(a, *v);
    if (u) reading.hv_unit = *u, reading.hv_unit_given = true;
    return u.has_value();
  }
  const auto mw = walk.number(a, *v);
  if (!mw) return false;
  // Negated so that a NaN, which compares false with everything, is refused along with 0 and
  // negative numbers.
  if (!(*mw > 0)) return walk.fail("--mw " + quoted(*v) + ": must be above 0");
  reading.mw = *mw;
  return true;
}

}  // namespace zelta::commands
