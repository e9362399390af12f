// Inversions of the vapour-pressure correlation and its Clapeyron combination with
// the Hv correlation: the saturation temperature at a pressure, the acentric factor
// through one VP point, and Zv-Zl. Pure arithmetic; the screens print the messages.
#pragma once

#include <optional>

#include "core/correlation.hpp"

namespace zelta {

// Factor of Pc above which the saturation temperature is not sought.
inline constexpr double TSAT_PC_LIMIT = sp(0.999f);
// Start of the temperature iteration, Tr = 0.38 (an exact double).
inline constexpr double TSAT_START_TR = 0.38;
// Convergence on the change of tau.
inline constexpr double TSAT_TOLERANCE = sp(1e-7f);
// The iteration fails once its step counter exceeds this: at most 1001 Newton steps.
inline constexpr int TSAT_MAX_COUNT = 1000;

struct TsatResult {
  enum class Status {
    ok,
    above_999_pc,   // P above 0.999 Pc: the method is not used
    no_convergence  // 1001 steps without convergence, or an iterate left 0 < tau < 1
  };
  Status status;
  double T;  // kelvin; meaningful only when status is ok
  int steps;
};

// The temperature at which Pc * VPRED gives P (torr), by Newton steps on tau from
// Tr = 0.38.
TsatResult tsat_solve(double Tc, double Pc, double om, double P, const VpTable& c = VPCOEF);

// Start of the acentric-factor iteration (an exact double).
inline constexpr double OMEGA_START = 0.7;
inline constexpr double OMEGA_TOLERANCE = sp(1e-5f);
inline constexpr int OMEGA_MAX_COUNT = 200;

struct OmegaResult {
  double om;
  bool poor_convergence;  // the 201st step's value, not converged
  bool step_failed;       // a Newton step could not be taken; om is the last finite iterate
  int steps;              // Newton steps taken
};

// The acentric factor for which the reduced vapour pressure at Tr is Pr. Never
// returns a non-finite om.
OmegaResult omega_solve(double Tr, double Pr, const VpTable& c = VPCOEF);

// Zv-Zl from the Clapeyron equation with the slope of the VP correlation at T and
// the Hv (kJ/mol) of the Hv correlation there; R in kJ/(mol K). nullopt when the
// slope of ln Pr is exactly zero.
std::optional<double> zvzl_value(double R, double om, double Tc, double T, double Hv,
                                 const VpTable& c = VPCOEF);

}  // namespace zelta
