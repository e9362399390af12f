// The Twu (1984) screen: Tc, Pc, critical density and Mw from Tb and Sg.
#pragma once

#include <optional>

#include "console/console.hpp"
#include "screens/session.hpp"

namespace zelta {

// TWUEST: the estimates go into the component's Tc [K] and Pc [torr] as they are
// computed. True when the user took them (om then from a second VP point or from Tb,
// and Mw if chosen), false when the user left. The temperature unit is the same
// afterwards as before.
bool TWUEST(Session& s);

// TWUMW: whether the estimate [g/mol] becomes the component's Mw, or another value.
void TWUMW(Console& con, double estimate, std::optional<double>& Mw);

}  // namespace zelta
