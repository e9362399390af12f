// The I/O CALCULATION MODE MENU and its two point-calculation screens.
#pragma once

#include "screens/session.hpp"

namespace zelta {

// Returns when the user types -1; the caller writes the MAIN MENU header.
void calculation_mode_menu(Session& s);

}  // namespace zelta
