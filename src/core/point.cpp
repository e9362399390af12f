#include "core/point.hpp"

namespace zelta {

std::optional<SaturationPoint> point_at_temperature(const CriticalParameters& p, double T_K) {
  if (!(T_K > 0) || 1 - T_K / p.TC >= 1) return std::nullopt;
  SaturationPoint s;
  s.T = T_K;
  // A typed temperature is turned into Celsius with the unit table's 273.15, one set to
  // Tc with the exact value.
  double celsius_offset = KELVIN_AT_0C;
  if (T_K > p.TC) {
    s.T = p.TC;
    s.at_critical = true;
    celsius_offset = KELVIN_AT_0C_EXACT;
  }
  s.Tr = s.T / p.TC;
  s.t = s.T - celsius_offset;
  s.Hv = heat_of_vaporisation(p, s.T);
  s.Pr = reduced_vapour_pressure(p, s.T);
  s.P = vapour_pressure(p, s.T);
  s.zvzl = zv_minus_zl(p, s.T);
  return s;
}

PressurePointResult point_at_pressure(const CriticalParameters& p, double P_torr) {
  PressurePointResult r;
  SaturationPoint s;
  s.P = P_torr;
  if (P_torr > TSAT_PC_LIMIT * p.PC) {
    s.P = p.PC;
    s.Pr = s.P / p.PC;
    s.Tr = 1;
    s.T = p.TC;
    s.Hv = 0;
    s.at_critical = true;
  } else {
    s.Pr = P_torr / p.PC;
    r.tsat = saturation_temperature(p, P_torr);
    if (r.tsat.status != TsatResult::Status::ok) return r;
    s.T = r.tsat.T;
    s.Tr = s.T / p.TC;
    s.Hv = heat_of_vaporisation(p, s.T);
  }
  s.t = s.T - KELVIN_AT_0C_EXACT;
  // Zv-Zl takes the Hv of the correlation at T, which at the critical point is zero.
  s.zvzl = zv_minus_zl(p, s.T);
  r.point = s;
  return r;
}

double shown_temperature(TemperatureUnit u, const SaturationPoint& point) {
  return u == TemperatureUnit::celsius ? point.t : TKTOU(u, point.T);
}

}  // namespace zelta
