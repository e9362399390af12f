// Quantiles of Student's t and of F with one numerator degree of freedom, for the
// profile interval of a refined Tc. Integer degrees of freedom only: the closed sums of
// the t distribution hold no gamma function, so nothing here touches shared state.
#pragma once

namespace zelta {

// P(|T| <= t) for Student's t with n >= 1 degrees of freedom, t >= 0.
double student_t_central_mass(double t, int n);

// The p quantile of Student's t with n >= 1 degrees of freedom, 0.5 <= p < 1.
double student_t_quantile(double p, int n);

// The p quantile of F(1, n): the square of t's (1 + p)/2 quantile; 0 <= p < 1.
double f_quantile_one(double p, int n);

}  // namespace zelta
