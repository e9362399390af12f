/*
 * Fills point records by two routes: a temperature goes straight through the correlation, while a
 * pressure is first solved for its temperature. The caller picks the critical variants;
 * temperatures are not compared with Tc here.
 */
#include "core/point.hpp"

namespace zelta {
namespace {

// The offset reaches only t, so callers can differ in Celsius without moving any other figure.
SaturationPoint at(const CriticalParameters& p, double T_K, double celsius_offset) {
  SaturationPoint s;
  s.T = T_K;
  s.Tr = s.T / p.TC;
  s.t = s.T - celsius_offset;
  s.Hv = heat_of_vaporisation(p, s.T);
  s.Pr = reduced_vapour_pressure(p, s.T);
  s.P = vapour_pressure(p, s.T);
  s.zvzl = zv_minus_zl(p, s.T);
  return s;
}

}  // namespace

SaturationPoint temperature_point(const CriticalParameters& p, double T_K) {
  return at(p, T_K, KELVIN_AT_0C);
}

SaturationPoint temperature_point_at_critical(const CriticalParameters& p) {
  SaturationPoint s = at(p, p.TC, KELVIN_AT_0C_EXACT);
  s.at_critical = true;
  return s;
}

PressurePointResult pressure_point(const CriticalParameters& p, double P_torr) {
  PressurePointResult r;
  SaturationPoint s;
  s.P = P_torr;
  // Taken from the given pressure, not recomputed at the solved T, which matches only to the
  // solver's tolerance.
  s.Pr = P_torr / p.PC;
  r.tsat = saturation_temperature(p, P_torr);
  // Leaves point empty, the reason in tsat: with Pc = 1000 torr, 999.5 gives above_999_pc.
  if (r.tsat.status != TsatResult::Status::ok) return r;
  s.T = r.tsat.T;
  s.Tr = s.T / p.TC;
  s.Hv = heat_of_vaporisation(p, s.T);
  s.t = s.T - KELVIN_AT_0C_EXACT;
  s.zvzl = zv_minus_zl(p, s.T);
  r.point = s;
  return r;
}

SaturationPoint pressure_point_at_critical(const CriticalParameters& p) {
  SaturationPoint s;
  s.P = p.PC;
  s.Pr = s.P / p.PC;
  s.Tr = 1;
  s.T = p.TC;
  s.Hv = 0;
  s.at_critical = true;
  s.t = s.T - KELVIN_AT_0C_EXACT;
  // Zv-Zl takes the Hv of the correlation at T, which at the critical point is zero.
  s.zvzl = zv_minus_zl(p, s.T);
  return s;
}

double shown_temperature(TemperatureUnit u, const SaturationPoint& point) {
  // Celsius keeps whichever offset the point was built with.
  return u == TemperatureUnit::celsius ? point.t : TKTOU(u, point.T);
}

}  // namespace zelta
