// VPDEV1 and HVDEV1: deviations of experimental VP or Hv data from the correlation,
// as relative percentages or residuals, optionally followed by their statistics.
#pragma once

#include "screens/session.hpp"

namespace zelta {

// Both read the pending input data file and write the pending output file for the
// current component (IOOPT 3 or 5: VP; 4 or 6: Hv), close both, set IOOPT to -1 and
// write the MAIN MENU header.
void VPDEV1(Session& s);
void HVDEV1(Session& s);

}  // namespace zelta
