// A smooth function of the carbon number n for the heavy n-alkanes: a polynomial in
// x = ln(n / n0) that passes through the value at n0 exactly, so that it joins the
// values below n0 without a step, fitted by least squares to the values above n0.
#pragma once

#include <vector>

namespace zelta::datagen {

class SmoothCurve {
 public:
  // Fits y(n) = y0 + sum_k a_k x^k (k = 1 .. degree) to the points (n_i, y_i), n_i > n0.
  // With trim, points off the curve by more than 3 times the RMS residual are
  // dropped once and the fit repeated, so that one odd source does not bend it.
  SmoothCurve(int n0, double y0, const std::vector<int>& n, const std::vector<double>& y,
              int degree, bool trim);

  double operator()(double n) const;
  double rms() const { return rms_; }
  const std::vector<int>& dropped() const { return dropped_; }

 private:
  void fit(const std::vector<int>& n, const std::vector<double>& y);

  int n0_;
  double y0_;
  int degree_;
  std::vector<double> a_;
  double rms_ = 0;
  std::vector<int> dropped_;
};

}  // namespace zelta::datagen
