// The two point calculations: the vapour pressure, Hv and Zv-Zl at a temperature, and
// the saturation temperature, Hv and Zv-Zl at a pressure, with the same roundings and
// the same handling of the critical point as the point screens have always had. The
// screens and the commands both take their numbers from here.
#pragma once

#include <optional>

#include "core/properties.hpp"
#include "core/saturation.hpp"
#include "core/units.hpp"

namespace zelta {

// One point as the screens show it, in kelvin, torr and kJ/mol.
struct SaturationPoint {
  double T = 0;   // [K] the temperature of the point (Tc where it was set to Tc)
  double t = 0;   // [C] T - 273.15 as the screens show it
  double Tr = 0;  // T/Tc
  double Pr = 0;  // P/Pc
  double P = 0;   // [torr] the vapour pressure (temperature mode)
  double Hv = 0;  // [kJ/mol]
  std::optional<double> zvzl;  // none where the slope of ln P is zero
  bool at_critical = false;    // the temperature or pressure given was above the critical one
};

// The point at T_K. Above Tc the point is taken at Tc (at_critical). Nothing at or
// below 0 K, nor for a temperature too small to move tau = 1 - T/Tc off 1: the
// correlation is not defined there.
std::optional<SaturationPoint> point_at_temperature(const CriticalParameters& p, double T_K);

// The point at P_torr. Above 0.999 Pc the point is the critical point (at_critical,
// Hv 0); otherwise the saturation temperature, whose failure to converge is in `tsat`.
struct PressurePointResult {
  std::optional<SaturationPoint> point;  // none when the saturation temperature failed
  TsatResult tsat{TsatResult::Status::ok, 0.0, 0};
};
PressurePointResult point_at_pressure(const CriticalParameters& p, double P_torr);

// The temperature of a point in the unit u as the pressure screen shows it: Celsius
// with the exact 273.15, the others through the unit table.
double shown_temperature(TemperatureUnit u, const SaturationPoint& point);

}  // namespace zelta
