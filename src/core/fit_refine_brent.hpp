// Brent's minimiser (golden-section steps and parabolic interpolation), as a template
// so the objective is inlined; included by fit_refine.hpp.
#pragma once

#include <cmath>
#include <limits>

namespace zelta {

// Keeps the least point found in x, the next in w and an earlier one in v, inside a bracket [a, b]
// that each new evaluation narrows.
template <class F>
double brent_minimum(F&& f, double a, double b, double tol, int max_calls) {
  const double golden = 0.5 * (3.0 - std::sqrt(5.0));
  const double eps = std::sqrt(std::numeric_limits<double>::epsilon());
  double v = a + golden * (b - a);
  double w = v, x = v;
  double e = 0.0, d = 0.0;
  double fx = f(x);
  double fv = fx, fw = fx;
  for (int calls = 1; calls < max_calls; ++calls) {
    const double m = 0.5 * (a + b);
    const double tol1 = eps * std::fabs(x) + tol / 3.0;
    const double tol2 = 2.0 * tol1;
    // Stops once both ends of the bracket lie within tol2 of x.
    if (std::fabs(x - m) <= tol2 - 0.5 * (b - a)) break;
    bool golden_step = true;
    if (std::fabs(e) > tol1) {
      // A parabola through x, v and w.
      double r = (x - w) * (fx - fv);
      double q = (x - v) * (fx - fw);
      double p = (x - v) * q - (x - w) * r;
      q = 2.0 * (q - r);
      if (q > 0.0) p = -p;
      q = std::fabs(q);
      r = e;
      e = d;
      // The step p/q is taken only if it is under half the step before last and lands inside (a,
      // b). With q = 0, or an infinite f at one of the points, the comparison fails and a golden
      // step follows.
      if (std::fabs(p) < std::fabs(0.5 * q * r) && p > q * (a - x) && p < q * (b - x)) {
        d = p / q;
        const double u = x + d;
        if (u - a < tol2 || b - u < tol2) d = x < m ? tol1 : -tol1;
        golden_step = false;
      }
    }
    if (golden_step) {
      e = (x < m ? b : a) - x;
      d = golden * e;
    }
    // A step shorter than tol1 is stretched to it, so f is not called again at practically the
    // same x.
    const double u = std::fabs(d) >= tol1 ? x + d : x + (d > 0 ? tol1 : -tol1);
    const double fu = f(u);
    if (fu <= fx) {
      (u < x ? b : a) = x;
      v = w;
      fv = fw;
      w = x;
      fw = fx;
      x = u;
      fx = fu;
    } else {
      (u < x ? a : b) = u;
      if (fu <= fw || w == x) {
        v = w;
        fv = fw;
        w = u;
        fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u;
        fv = fu;
      }
    }
  }
  return x;
}

}  // namespace zelta
