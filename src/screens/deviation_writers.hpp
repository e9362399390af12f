// VPDEV1 and HVDEV1: deviations of experimental VP or Hv data from the correlation,
// as relative percentages or residuals, optionally followed by their statistics.
#pragma once

#include "screens/session.hpp"

namespace zelta {

// Both read the pending input data file and write the pending output file for the
// current component, finish the output, leave nothing pending and write the MAIN MENU
// header.
void VPDEV1(Session& s);
void HVDEV1(Session& s);

}  // namespace zelta
