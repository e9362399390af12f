// The saturation operations as the screens use them: the pure arithmetic of
// core/saturation plus the operations' own messages, written once here.
#pragma once

#include <optional>

#include "api/estimates.hpp"
#include "api/point.hpp"
#include "console/console.hpp"
#include "core/properties.hpp"

namespace zelta {

// TSAT: the saturation temperature [K] of p at P_torr. On failure the message is
// written and nullopt returned.
std::optional<double> TSAT(Console& con, const CriticalParameters& p, double P_torr);

// The message half of TSAT, for a saturation temperature already sought: true when
// there is one, else false after the message of its fault.
bool report_tsat(Console& con, const CriticalParameters& p, api::SaturationFault fault);

// OMEGA: the acentric factor through the VP point (Tr, Pr), with its two result lines.
double OMEGA(Console& con, double Tr, double Pr);
// The same for an estimate the api has made: its notes and its two result lines.
double OMEGA(Console& con, const api::OmegaEstimate& e);

// ZVZL: Zv-Zl of p at T_K; nullopt after its message when the slope of ln P is zero.
std::optional<double> ZVZL(Console& con, const CriticalParameters& p, double T_K);

// The message half of ZVZL, for a Zv-Zl already evaluated: written when there is none.
std::optional<double> report_zvzl(Console& con, std::optional<double> z);

// Zv-Zl as the screens and files show it: -1 where there is none.
inline double shown_zvzl(std::optional<double> z) { return z.value_or(-1.0); }

}  // namespace zelta
