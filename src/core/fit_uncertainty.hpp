// How well the data fix Pc and om at one Tc: the covariance of the fitted pair from the
// forward-difference Jacobian of the weighted ln P residuals at the coefficients the
// solver returned, scaled by the residual variance SSR / (N_weighted - 2).
#pragma once

#include <cstdint>
#include <vector>

#include "core/fit.hpp"
#include "core/units.hpp"

namespace zelta {

struct FitUncertainty {
  double SSR = 0;               // sum of the squared weighted ln P residuals at the coefficients
  std::int32_t N_weighted = 0;  // points of non-zero weight
  // Undefined (every field below NaN) where N_weighted <= 2, the Jacobian is singular
  // or a residual is not finite.
  bool defined = false;
  double lnPc_se = 0;  // standard error of ln Pc
  double Pc_se = 0;    // standard error of Pc [data pressure unit], Pc lnPc_se
  double om_se = 0;
  double corr = 0;  // correlation coefficient of Pc and om (that of ln Pc and om)
  // The covariance of (Pc, om): var Pc [unit^2], cov Pc om [unit], var om.
  double var_Pc = 0, cov_Pc_om = 0, var_om = 0;
};

// The coefficients (C1, C2) of a fitted pair: C1 = ln Pc - om ln 10, C2 = om.
FitCoef fit_coef(double Pc, double om);

// The points of weight 1 as the uncertainties take them, worked out once for all the
// fits of a grid: T [K] and ln P.
struct WeightedPoints {
  std::vector<double> T_K, lnP;
};
WeightedPoints weighted_points(const FitPoints& points, TemperatureUnit TUNIT);

// The uncertainty of the fit that ended at C at Tc [K], every datum below Tc: each
// column of the Jacobian differenced as MINPACK's lmdif does it (step sqrt(5e-16)|C_j|,
// or sqrt(5e-16) for a zero C_j), the covariance s^2 (J'J)^-1 of (C1, C2) carried to
// (ln Pc, om) and to Pc to first order.
FitUncertainty fit_uncertainty(const FitPoints& points, TemperatureUnit TUNIT, double Tc,
                               const FitCoef& C);
FitUncertainty fit_uncertainty(const WeightedPoints& points, double Tc, const FitCoef& C);

}  // namespace zelta
