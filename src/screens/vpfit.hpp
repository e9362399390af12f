// The PARAMETER OPTIMIZATION MENU: fits Pc and om to VP data over a grid of Tc.
#pragma once

#include <optional>

#include "core/properties.hpp"
#include "screens/session.hpp"

namespace zelta {

// VPFIT: the chosen fit (Tc [K], Pc [torr], om) of a run carried through to its end;
// nothing when the user left the menu or the run was abandoned or failed.
std::optional<CriticalParameters> VPFIT(Session& s);

}  // namespace zelta
