/*
 * Finds a unit by its short name, letter case aside, and converts a heat of vaporisation to a
 * chosen unit. The three lookups share one template and differ in the table they search and the
 * word for the quantity in the refusal.
 */
#include "api/units.hpp"

#include <limits>
#include <string>

#include "api/error.hpp"

namespace zelta::api {
namespace {

// Folds only A to Z, so the result does not depend on the locale and bytes outside ASCII pass
// unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_letters(std::string_view a, std::string_view b) {
  // Equal length keeps the index within b and stops a mere beginning such as "k" from matching
  // "kPa".
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// The tables' short names differ in more than letter case, so at most one row matches.
template <typename Unit, typename Row, std::size_t N>
Unit unit_from_name(const std::array<Row, N>& table, std::string_view argument,
                    std::string_view name, std::string_view quantity) {
  for (const Row& r : table)
    if (same_letters(r.word, name)) return r.code;
  std::string why = "not a ";
  why.append(quantity).append(" unit; the units are ").append(unit_words(table));
  throw Error(ErrorKind::bad_value, argument_message(argument, "'" + std::string(name) + "'", why));
}

}  // namespace

TemperatureUnit temperature_unit_from_name(std::string_view argument, std::string_view name) {
  return unit_from_name<TemperatureUnit>(TEMPERATURE_UNITS, argument, name, "temperature");
}

PressureUnit pressure_unit_from_name(std::string_view argument, std::string_view name) {
  return unit_from_name<PressureUnit>(PRESSURE_UNITS, argument, name, "pressure");
}

HvUnit hv_unit_from_name(std::string_view argument, std::string_view name) {
  return unit_from_name<HvUnit>(HV_UNITS, argument, name, "heat of vaporisation");
}

double hv_in_unit(HvUnit unit, const std::optional<double>& Mw, double h) {
  // NaN in place of a missing Mw carries through the arithmetic of a unit per mass; a 0 there
  // would give an infinity instead.
  return hv_to_unit(unit, Mw.value_or(std::numeric_limits<double>::quiet_NaN()), h);
}

}  // namespace zelta::api
