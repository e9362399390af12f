// The Twu (1984) screen: Tc, Pc, critical density and Mw from Tb and Sg.
#pragma once

#include <cstdint>
#include <optional>

#include "console/console.hpp"
#include "screens/session.hpp"

namespace zelta {

// TWUEST: the estimates go into the component's Tc [K] and Pc [torr] as they are
// computed. proceed is 1 or 2 when the user took them (om then from a second VP point
// or from Tb, and Mw if chosen), 0 when the user left. The temperature unit is the
// same afterwards as before.
void TWUEST(Session& s, std::int32_t& proceed);

// TWUMW: whether the estimate [g/mol] becomes the component's Mw, or another value.
void TWUMW(Console& con, double estimate, std::optional<double>& Mw);

}  // namespace zelta
