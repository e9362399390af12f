// The PARAMETER ENTRY MENU.
#pragma once

#include <cstdint>

#include "screens/session.hpp"

namespace zelta {

// PARMEN: gives the current component its Tc, Pc and om. `proceed` comes in as 1;
// it is 0 afterwards when the user left the menu without a parameter set.
void PARMEN(Session& s, std::int32_t& proceed);

}  // namespace zelta
