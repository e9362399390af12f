// One vapour-pressure point as the estimation screens take it: VPPNT asks for it in
// the user's units.
#pragma once

#include "console/console.hpp"
#include "core/units.hpp"

namespace zelta {

struct ReducedPoint {
  double Tr;  // T / Tc
  double Pr;  // P / Pc
};

// VPPNT: a VP point of a fluid with Tc [K] and Pc [torr], refused beyond the critical
// point, at Tc itself, at or below 0 K and at or below zero pressure. A unit chosen at
// its prompts stays in force.
ReducedPoint VPPNT(Console& con, UnitSettings& u, double Tc, double Pc);

// The refusals of a VP point at or below 0 K and at or below zero pressure, shared by
// every screen that asks for one.
void refuse_temperature_not_above_zero(Console& con, const UnitSettings& u);
void refuse_pressure_not_above_zero(Console& con);

// The prompts of a VP point, with the current labels.
std::string vp_temperature_prompt(const UnitSettings& u);
std::string vp_pressure_prompt(const UnitSettings& u);

}  // namespace zelta
