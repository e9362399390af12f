// Units by one rule on every surface. Temperatures and pressures of points (T, P, a data
// file's values) are in the units the user chose (--t-unit and --p-unit, t_unit= and
// p_unit=). The critical constants (Tc, Pc, a grid's Tc, a fit's or an estimate's Tc and
// Pc) do not follow that choice: they are in the units ZELTA.DAT and the reports use, Tc
// in K and Pc in torr on the command line (in Pa in the Python module, which is SI
// throughout), unless an option names their own unit (--tc-unit, --pc-unit; tc_unit=,
// pc_unit=). A table of critical constants is read in one unit whatever the points are in.
#pragma once

#include <optional>
#include <string_view>

#include "core/units.hpp"

namespace zelta::api {

inline constexpr TemperatureUnit kCriticalTemperatureUnit = TemperatureUnit::kelvin;
inline constexpr PressureUnit kCommandCriticalPressureUnit = PressureUnit::torr;
inline constexpr PressureUnit kPythonCriticalPressureUnit = PressureUnit::pa;

// A unit from its short name ("C", "kPa", "kJ/mol"), letter case aside ("kpa", "KJ/MOL").
// Anything else throws Error{bad_value} naming `argument`, the name given and the units:
// "--p-unit = 'kp': not a pressure unit; the units are torr, bar, atm, kPa, Pa, psia".
TemperatureUnit temperature_unit_from_name(std::string_view argument, std::string_view name);
PressureUnit pressure_unit_from_name(std::string_view argument, std::string_view name);
HvUnit hv_unit_from_name(std::string_view argument, std::string_view name);

// Hv h [kJ/mol] in `unit`: a unit per mass divides by Mw [g/mol], and is NaN without
// one (each surface refuses such a unit without an Mw before it asks).
double hv_in_unit(HvUnit unit, const std::optional<double>& Mw, double h);

}  // namespace zelta::api
