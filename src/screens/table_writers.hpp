// VPTAB and HVTAB: tables of VP or Hv against temperature on the user's grid, in the
// layout of a data file (index 90), so that a table can be fed back to the deviation
// test.
#pragma once

#include "screens/session.hpp"

namespace zelta {

// Both write the pending output file for the current component, finish it, leave
// nothing pending and write the MAIN MENU header.
void VPTAB(Session& s);
void HVTAB(Session& s);

// The warning that ends a table or the data at a temperature [K] outside 0 < T <= Tc;
// false (and nothing written) when T is inside.
bool temperature_out_of_range(Session& s, double T_K, const char* routine);

}  // namespace zelta
