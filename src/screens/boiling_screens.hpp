// Boiling points from reference fluids: the normal boiling point from Mw and a VP
// point (BPMW), and boiling points at chosen pressures from a VP point and a reference
// fluid (BPREF). Both only display results; the component is not touched.
#pragma once

#include "screens/session.hpp"

namespace zelta {

// BPMW: returns when the user types a molecular weight of 0.
void BPMW(Session& s);

// BPREF: returns when the user types -1 in the reference-fluid menu.
void BPREF(Session& s);

}  // namespace zelta
