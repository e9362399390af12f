/*
 * Fits a polynomial in ln(n / n0) without a constant term and adds y0 when evaluating, so the
 * value at n0 holds whatever the coefficients are. The constructor fits all points, can drop
 * outliers once and then fits the rest again. Evaluation reads the coefficients left by the latest
 * fit, which is also how residuals are obtained.
 */
#include "datagen/smooth_curve.hpp"

#include <cmath>
#include <stdexcept>

namespace zelta::datagen {

SmoothCurve::SmoothCurve(int n0, double y0, const std::vector<int>& n, const std::vector<double>& y,
                         int degree, bool trim)
    : n0_(n0), y0_(y0), degree_(degree) {
  fit(n, y);
  if (!trim) return;
  std::vector<int> kept_n;
  std::vector<double> kept_y;
  for (std::size_t i = 0; i < n.size(); ++i) {
    // All points are judged against the first fit and its RMS, which stay unchanged during this
    // loop; the refit waits until the end.
    if (std::fabs(y[i] - (*this)(n[i])) > 3.0 * rms_) {
      dropped_.push_back(n[i]);
    } else {
      kept_n.push_back(n[i]);
      kept_y.push_back(y[i]);
    }
  }
  if (!dropped_.empty()) fit(kept_n, kept_y);
}

void SmoothCurve::fit(const std::vector<int>& n, const std::vector<double>& y) {
  const auto m = static_cast<std::size_t>(degree_);
  // There is one unknown per degree, so degree 4 needs at least four points, also after trimming.
  if (n.size() < m) throw std::invalid_argument("too few points for the smooth curve");
  // Normal equations of the least-squares problem, solved by Gaussian elimination with
  // partial pivoting (a handful of unknowns, x below 2).
  std::vector<std::vector<double>> A(m, std::vector<double>(m + 1, 0.0));
  for (std::size_t i = 0; i < n.size(); ++i) {
    const double x = std::log(static_cast<double>(n[i]) / n0_);
    std::vector<double> basis(m);
    double p = 1.0;
    // The powers start at x, not 1. For n0 = 20 and n = 40, x is ln 2 = 0.693 and the basis runs
    // 0.693, 0.480 and so on.
    for (std::size_t k = 0; k < m; ++k) basis[k] = (p *= x);
    for (std::size_t r = 0; r < m; ++r) {
      for (std::size_t c = 0; c < m; ++c) A[r][c] += basis[r] * basis[c];
      A[r][m] += basis[r] * (y[i] - y0_);
    }
  }
  for (std::size_t col = 0; col < m; ++col) {
    std::size_t pivot = col;
    for (std::size_t r = col + 1; r < m; ++r)
      if (std::fabs(A[r][col]) > std::fabs(A[pivot][col])) pivot = r;
    std::swap(A[col], A[pivot]);
    for (std::size_t r = col + 1; r < m; ++r) {
      const double f = A[r][col] / A[col][col];
      for (std::size_t c = col; c <= m; ++c) A[r][c] -= f * A[col][c];
    }
  }
  a_.assign(m, 0.0);
  // Back substitution from the last unknown; the test before the decrement lets the unsigned index
  // reach 0 and stop.
  for (std::size_t r = m; r-- > 0;) {
    double sum = A[r][m];
    for (std::size_t c = r + 1; c < m; ++c) sum -= A[r][c] * a_[c];
    a_[r] = sum / A[r][r];
  }
  // The residuals need a_ complete, as they go through operator().
  double ss = 0.0;
  for (std::size_t i = 0; i < n.size(); ++i) {
    const double r = y[i] - (*this)(n[i]);
    ss += r * r;
  }
  rms_ = std::sqrt(ss / static_cast<double>(n.size()));
}

double SmoothCurve::operator()(double n) const {
  const double x = std::log(n / n0_);
  double sum = 0.0, p = 1.0;
  for (double a : a_) sum += a * (p *= x);
  return y0_ + sum;
}

}  // namespace zelta::datagen
