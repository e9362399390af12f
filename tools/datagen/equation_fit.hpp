// The correlation's (Pc, om) fitted to points of a published VP equation at a chosen
// Tc, with the program's own fit, and the deviation of the correlation from the
// equation over the fitted range.
#pragma once

#include "datagen/vp_equation.hpp"

namespace zelta::datagen {

// Reduced temperatures that bound the fitted range: from the largest of the
// equation's Tmin, 0.45 Tc and its 1 kPa point up to the smaller of its Tmax and 0.98 Tc.
inline constexpr double kFitLowTr = 0.45;
inline constexpr double kFitHighTr = 0.98;
// An equation is fitted only when its tabulated range holds Tr = 0.7, where om is
// defined.
inline constexpr double kOmegaTr = 0.7;
// Nor below 1 kPa: lower down the published sets disagree by 5 to 36 % (their points
// there extrapolate the fits towards the triple point rather than measure).
inline constexpr double kFitLowestP_Pa = 1000.0;
// Points of the equation in a fit, evenly spaced in T, ends included.
inline constexpr int kFitPoints = 60;
// Points of the deviation statistics.
inline constexpr int kAccuracyPoints = 200;

// Pa to torr: 760 torr to the standard atmosphere of 101325 Pa (exact).
inline constexpr double kTorrPerPa = 760.0 / 101325.0;

struct TRange {
  double lo_K = 0, hi_K = 0;
  // The equation holds Tr = 0.7 of the Tc the range was made for.
  bool spans_omega_point = false;
};
TRange fitted_range(const VpEquation& e, double Tc);

// The temperature in the equation's range where it gives P [Pa]; the range's end when
// P lies beyond it.
double temperature_at(const VpEquation& e, double P_Pa);

// The equation's vapour pressure in torr.
double equation_torr(const VpEquation& e, double T_K);

struct PcOmFit {
  double Pc_torr = 0, om = 0;
  int INFO = 0;
};
// (Pc, om) at Tc by the program's VP data fit on kFitPoints points of the equation.
PcOmFit fit_pc_om(const VpEquation& e, double Tc, const TRange& range);

// om alone at a fixed Tc and Pc: the least-squares ln P fit over the same points,
// by Newton steps from om_start on the gradient of the sum of squares.
double fit_om_at_pc(const VpEquation& e, double Tc, double Pc_torr, const TRange& range,
                    double om_start);

struct Deviation {
  double aad_pct = 0;  // average absolute deviation of P, 100 (Pcorr - Peq)/Peq
  double max_pct = 0;  // largest absolute deviation
  double bias_pct = 0;
};
// The correlation with (Tc, Pc, om) against the equation on kAccuracyPoints points.
Deviation deviation(const VpEquation& e, double Tc, double Pc_torr, double om, const TRange& range);

}  // namespace zelta::datagen
