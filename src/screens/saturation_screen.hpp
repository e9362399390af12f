// The saturation operations as the screens use them: the pure arithmetic of
// core/saturation plus the operations' own messages, written once here.
#pragma once

#include <optional>

#include "console/console.hpp"
#include "core/correlation.hpp"

namespace zelta {

// TSAT: the saturation temperature (K) at P (torr). On failure the message is
// written and nullopt returned.
std::optional<double> TSAT(Console& con, double Tc, double Pc, double om, double P,
                           const VpTable& c = VPCOEF);

// OMEGA: the acentric factor through the VP point (Tr, Pr), with its two result lines.
double OMEGA(Console& con, double Tr, double Pr, const VpTable& c = VPCOEF);

// ZVZL: Zv-Zl at T, or -1 with a message when the slope of ln P is zero.
double ZVZL(Console& con, double R, double om, double Tc, double T, double Hv,
            const VpTable& c = VPCOEF);

}  // namespace zelta
