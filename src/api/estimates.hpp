// The parameter estimates of the parameter-entry screens with their rules: om from a VP
// point or from the normal boiling point, Twu's critical properties from Tb and Sg, Tb
// from a molecular weight and a VP point, boiling points scaled from a reference fluid.
// Values come in the core's units (K, torr), already checked by api/fluid.hpp's
// readers; `Given` is how the user gave each, for the refusals (Error{bad_value}
// "NAME = VALUE UNIT: why"). Tc and Pc are the user's critical constants, T, P and Tb
// points of the fluid.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "api/fluid.hpp"
#include "core/boiling.hpp"
#include "core/twu.hpp"

namespace zelta {
class ZeltaDat;
}

namespace zelta::api {

struct OmegaEstimate {
  double Tr = 0;  // T/Tc of the point
  double om = 0;
  bool poor_convergence = false;  // the iteration did not settle: om is its last value
};

// The domain of om's VP point: 0 < T < Tc (at 0 K there is no logarithm, at Tc nothing
// to solve) and 0 < P <= Pc (P = Pc is a point). The screens print their own texts.
enum class OmegaPointFault { none, not_above_zero, above_critical, at_critical };
OmegaPointFault omega_temperature_fault(double T_K, double Tc_K);
OmegaPointFault omega_pressure_fault(double P_torr, double Pc_torr);  // never at_critical

// om through the VP point (T, P), refusing what is outside the domain above.
OmegaEstimate omega_from_point(double T_K, double P_torr, double Tc_K, double Pc_torr,
                               const Given& t, const Given& p);
// om through the normal boiling point: Tb < Tc.
OmegaEstimate omega_from_tb(double Tb_K, double Tc_K, double Pc_torr, const Given& tb);

// Twu's estimates from Tb and a specific gravity above 0; Error{bad_value} naming both
// where the estimates are undefined.
TwuEstimate twu(double Tb_K, double Sg, const Given& tb, const Given& sg);

// Tb from a molecular weight: the iso-Mw n-alkane reference mixed from `dat`, and the
// iso-boiler one the first estimate leads to (none, with why, where there is no such
// n-alkane or its estimate fails).
struct MwBoilingPoints {
  double iso_mw_cn = 0;
  BoilingPoint iso_mw;
  std::optional<double> iso_boiler_cn;
  std::optional<BoilingPoint> iso_boiler;
  std::string why_no_iso_boiler;  // empty when iso_boiler is there
};
// Error{bad_value} when the iso-Mw estimate fails, Error{malformed} for a record of
// `dat` that cannot be read. `format` writes the numbers of why_no_iso_boiler, as
// Given's does.
MwBoilingPoints tb_from_mw(ZeltaDat& dat, double Mw, double T_K, double P_torr,
                           std::string (*format)(double) = nullptr);

// The boiling points [K, R, C, F] at each of `pressures_torr` from the reference `ref`
// and its VP point (T, P). Error{bad_value} naming `p` where the reference's saturation
// temperature at P cannot be found, and `pressures` (with the pressure as given,
// `pressures_given[i]`) where a boiling point cannot be estimated.
std::vector<BoilingPoint> boiling_points(const CriticalParameters& ref, double T_K, double P_torr,
                                         std::span<const double> pressures_torr, const Given& p,
                                         std::span<const Given> pressures_given);

}  // namespace zelta::api
