// The unit menus, and the interactive part of the Hv conversion.
#pragma once

#include <optional>

#include "console/console.hpp"
#include "core/units.hpp"

namespace zelta {

void TUMENU(Console& con, UnitSettings& u);
void PUMENU(Console& con, UnitSettings& u);
// HUMENU may set Mw [g/mol] when a mass-based unit is chosen without one.
void HUMENU(Console& con, UnitSettings& u, std::optional<double>& Mw);
// UNITMN: the menu of the three quantities; returns when the user types -1.
void UNITMN(Console& con, UnitSettings& u, std::optional<double>& Mw);

// ASKMW: asks for a molecular weight; a positive number, or nullopt when the user
// typed -1 to choose a molar unit instead.
std::optional<double> ASKMW(Console& con);

// HVTOU: h [kJ/mol] in the user's Hv unit. A mass-based unit without a usable
// molecular weight asks for one or for a molar unit; the answer stays in force.
double HVTOU(Console& con, UnitSettings& u, std::optional<double>& Mw, double h);

}  // namespace zelta
