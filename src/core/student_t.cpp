#include "core/student_t.hpp"

#include <cmath>
#include <numbers>

namespace zelta {

double student_t_central_mass(double t, int n) {
  if (!(t > 0)) return 0.0;
  if (std::isinf(t)) return 1.0;
  // The finite sums in theta = atan(t / sqrt(n)): with c = cos(theta), s = sin(theta),
  // odd n: (2/pi) (theta + s (c + 2/3 c^3 + 2*4/(3*5) c^5 + ... up to c^(n-2))),
  // even n: s (1 + 1/2 c^2 + 1*3/(2*4) c^4 + ... up to c^(n-2)).
  const double theta = std::atan(t / std::sqrt(static_cast<double>(n)));
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  const double c2 = c * c;
  if (n % 2 == 1) {
    double sum = 0.0;
    if (n > 1) {
      double term = c;
      sum = term;
      for (int k = 1; 2 * k + 1 <= n - 2; ++k) {
        term *= c2 * (2.0 * k) / (2.0 * k + 1.0);
        sum += term;
      }
    }
    return 2.0 / std::numbers::pi * (theta + s * sum);
  }
  double term = 1.0;
  double sum = term;
  for (int k = 1; 2 * k <= n - 2; ++k) {
    term *= c2 * (2.0 * k - 1.0) / (2.0 * k);
    sum += term;
  }
  return s * sum;
}

double student_t_quantile(double p, int n) {
  if (n < 1 || !(p >= 0.5) || !(p < 1.0)) return std::nan("");
  const double mass = 2.0 * p - 1.0;
  if (mass == 0.0) return 0.0;
  // The central mass rises with t: bracket, then halve until the bracket is a bit wide.
  double lo = 0.0, hi = 1.0;
  while (student_t_central_mass(hi, n) < mass) {
    lo = hi;
    hi *= 2.0;
    if (std::isinf(hi)) return hi;
  }
  for (int i = 0; i < 200; ++i) {
    const double mid = lo + 0.5 * (hi - lo);
    if (!(mid > lo && mid < hi)) break;
    (student_t_central_mass(mid, n) < mass ? lo : hi) = mid;
  }
  return lo + 0.5 * (hi - lo);
}

double f_quantile_one(double p, int n) {
  const double t = student_t_quantile(0.5 * (1.0 + p), n);
  return t * t;
}

}  // namespace zelta
