// The arithmetic of the two point calculations: the vapour pressure, Hv and Zv-Zl at a
// temperature, and the saturation temperature, Hv and Zv-Zl at a pressure, with the
// same roundings and the same handling of the critical point as the point screens have
// always had. Which of them applies, and what is refused, the api decides
// (api/point.hpp); the screens and the commands both take their numbers from there.
#pragma once

#include <optional>

#include "core/properties.hpp"
#include "core/saturation.hpp"
#include "core/units.hpp"

namespace zelta {

// One point as the screens show it, in kelvin, torr and kJ/mol.
struct SaturationPoint {
  double T = 0;                // [K] the temperature of the point (Tc where it was set to Tc)
  double t = 0;                // [C] T - 273.15 as the screens show it
  double Tr = 0;               // T/Tc
  double Pr = 0;               // P/Pc
  double P = 0;                // [torr] the vapour pressure (temperature mode)
  double Hv = 0;               // [kJ/mol]
  std::optional<double> zvzl;  // none where the slope of ln P is zero
  bool at_critical = false;    // the temperature or pressure given was above the critical one
};

// The point at T_K, for 0 < T_K <= Tc with 1 - T_K/Tc off 1. A typed temperature is
// turned into Celsius with the unit table's 273.15.
SaturationPoint temperature_point(const CriticalParameters& p, double T_K);
// The point of a temperature above Tc: taken at Tc (at_critical), its Celsius
// temperature with the exact 273.15.
SaturationPoint temperature_point_at_critical(const CriticalParameters& p);

// The point at P_torr (0 < P_torr <= 0.999 Pc): the saturation temperature, whose
// failure to converge is in `tsat`.
struct PressurePointResult {
  std::optional<SaturationPoint> point;  // none when the saturation temperature failed
  TsatResult tsat{TsatResult::Status::ok, 0.0, 0};
};
PressurePointResult pressure_point(const CriticalParameters& p, double P_torr);
// The point of a pressure above 0.999 Pc: the critical point (at_critical, Hv 0).
SaturationPoint pressure_point_at_critical(const CriticalParameters& p);

// The temperature of a point in the unit u as the pressure screen shows it: Celsius
// with the exact 273.15, the others through the unit table.
double shown_temperature(TemperatureUnit u, const SaturationPoint& point);

}  // namespace zelta
