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
#include "api/point.hpp"
#include "core/boiling.hpp"
#include "core/twu.hpp"
#include "files/zelta_dat.hpp"

namespace zelta::api {

struct OmegaEstimate {
  double Tr = 0;  // T/Tc of the point
  double om = 0;
  bool poor_convergence = false;  // either of the two below: om is the iteration's last value
  bool ran_out = false;           // 201 steps without settling
  bool step_failed = false;       // no Newton step could be taken
};

// om through the reduced point (Tr, Pr) with no check of its domain: for callers that
// have decided it (a VP point through omega_temperature_fault and omega_pressure_fault).
OmegaEstimate omega_at_reduced_point(double Tr, double Pr);

// The domain of om's VP point: 0 < T < Tc (at 0 K there is no logarithm, at Tc nothing
// to solve) and 0 < P <= Pc (P = Pc is a point). The screens print their own texts.
enum class OmegaPointFault { none, not_above_zero, above_critical, at_critical };
OmegaPointFault omega_temperature_fault(double T_K, double Tc_K);
OmegaPointFault omega_pressure_fault(double P_torr, double Pc_torr);  // never at_critical

// om through the VP point (T, P), refusing what is outside the domain above.
OmegaEstimate omega_from_point(double T_K, double P_torr, double Tc_K, double Pc_torr,
                               const Given& t, const Given& p);
// Where om is sought through a Tb at or above Tc: refused (the commands, Python), or
// solved all the same, as the Twu menu always has for the Tc it estimated from that Tb
// (the iteration then reports that it could not settle or step).
enum class TbAtOrAboveTc { refuse, solve };
// om through the normal boiling point: 0 < Tb < Tc (Tb >= Tc as `rule` says).
OmegaEstimate omega_from_tb(double Tb_K, double Tc_K, double Pc_torr, const Given& tb,
                            TbAtOrAboveTc rule = TbAtOrAboveTc::refuse);

// What Twu's estimates make of a Tb and an Sg.
enum class TwuFault {
  none,
  tb_undefined,     // no n-alkane reference boils at Tb (at or below 0 K, or too hot)
  sg_not_positive,  // at or below 0, or not finite
  undefined,        // the estimates are undefined at this Tb and Sg
};
// Tb alone, which the Twu menu decides before it asks for Sg.
TwuFault twu_tb_fault(double Tb_K);
// An Sg at or below 0: refused (the commands, Python), or given to the correlation as the
// Twu menu always has (a negative Sg may give estimates).
enum class SgNotPositive { refuse, estimate };
struct TwuOutcome {
  TwuFault fault = TwuFault::none;
  std::optional<TwuEstimate> estimate;  // when fault is none
};
TwuOutcome twu_outcome(double Tb_K, double Sg, SgNotPositive rule = SgNotPositive::refuse);

// Twu's estimates from Tb and a specific gravity above 0; Error{bad_value} naming both
// where the estimates are undefined.
TwuEstimate twu(double Tb_K, double Sg, const Given& tb, const Given& sg);

// A boiling point scaled from a reference: the reference's saturation temperature Tbref
// at the wanted pressure (`tbref`), and the point, none where tbref failed or absurd but
// accepted parameters scale it beyond the doubles (tbref none then).
struct ScaledBoilingPoint {
  SaturationFault tbref = SaturationFault::none;
  std::optional<BoilingPoint> b;
};
// At P_torr, from the reference `ref` whose saturation temperature at the VP point's
// pressure is Tref_K, the point's temperature being Tx_K.
ScaledBoilingPoint scaled_boiling_point_at(const CriticalParameters& ref, double Tx_K,
                                           double Tref_K, double P_torr);

// One n-alkane reference's estimate of the normal boiling point, step by step, so that
// the Mw screen can say where it stopped: the reference mixed from `dat` (`mix`), its
// saturation temperature at the VP point's pressure (`tref`, when mixed) and the
// boiling point at one atmosphere scaled from it (`at_one_atm`, when tref was found).
struct AlkaneEstimate {
  AlkanePair pair;
  AlkaneMix mix;
  Saturation tref;
  ScaledBoilingPoint at_one_atm;
  // The boiling point when every step went through.
  std::optional<BoilingPoint> b() const { return at_one_atm.b; }
};
// The pairs of n-alkanes of the two estimates: iso-Mw from a molecular weight; iso-boiler
// from the first estimate's tb [C], none where no n-alkane boils there.
AlkanePair iso_mw_pair(double Mw);
std::optional<AlkanePair> iso_boiler_pair(double tb_C);
// The estimate with the reference of `pair`, for the VP point (Tx [K], Px [torr]). The
// file stands at its first record afterwards.
AlkaneEstimate alkane_estimate(ZeltaDat& dat, const AlkanePair& pair, double Tx_K, double Px_torr);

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
