// The PARAMETER ENTRY MENU, and the entry of a critical temperature and pressure.
#pragma once

#include "console/console.hpp"
#include "core/units.hpp"
#include "screens/session.hpp"

namespace zelta {

// PARMEN: gives the current component its Tc, Pc and om; false when the user left the
// menu without a parameter set.
bool PARMEN(Session& s);

// TCPCIN: Tc [K] offered in kelvin and Pc [torr] in bar; a unit chosen at either
// prompt holds for that prompt only, and the user's units are as before afterwards.
void TCPCIN(Console& con, UnitSettings& u, double& Tc, double& Pc);

// The acentric factor, taken as typed.
double ask_acentric_factor(Console& con);

}  // namespace zelta
