// The PARAMETER OPTIMIZATION MENU: fits Pc and om to VP data over a grid of Tc.
#pragma once

#include "screens/session.hpp"

namespace zelta {

// VPFIT: on return Tc > 0 [K] means Tc, Pc [torr] and om hold the chosen fit.
void VPFIT(Session& s, double& Tc, double& Pc, double& om);

}  // namespace zelta
