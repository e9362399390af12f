#include "datagen/local_smooth.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zelta::datagen {
namespace {

// A point is never dropped for a distance below this: 0.003 in om moves P by about
// 0.5 %, the spread of good VP equations.
constexpr double kLeastOutlier = 0.003;

}  // namespace

LocalSmooth::LocalSmooth(const std::vector<int>& n, const std::vector<double>& y)
    : n_(n), y_(y), used_(n.size(), true) {
  // Leave-one-out residuals with a robust spread from their median absolute value;
  // then the worst point beyond the limit is dropped, one at a time, so that an odd
  // point does not take its neighbours with it.
  auto residuals = [&] {
    std::vector<double> r(n_.size(), 0.0);
    for (std::size_t i = 0; i < n_.size(); ++i)
      if (used_[i]) r[i] = y_[i] - fit_at(n_[i], static_cast<int>(i));
    return r;
  };
  std::vector<double> residual = residuals();
  std::vector<double> absolute;
  for (double r : residual) absolute.push_back(std::fabs(r));
  std::nth_element(absolute.begin(), absolute.begin() + absolute.size() / 2, absolute.end());
  const double limit = std::max(4.0 * 1.4826 * absolute[absolute.size() / 2], kLeastOutlier);
  for (;;) {
    std::size_t worst = 0;
    for (std::size_t i = 1; i < n_.size(); ++i)
      if (std::fabs(residual[i]) > std::fabs(residual[worst])) worst = i;
    if (std::fabs(residual[worst]) <= limit) break;
    used_[worst] = false;
    dropped_.push_back(n_[worst]);
    residual = residuals();
  }
  std::sort(dropped_.begin(), dropped_.end());
}

double LocalSmooth::half_width(int n) { return std::max(5.0, 0.2 * n); }

double LocalSmooth::operator()(int n) const { return fit_at(n, -1); }

double LocalSmooth::fit_at(int n, int skip) const {
  // Where the window holds too few points it widens until it holds five.
  for (double h = half_width(n);; h *= 1.25) {
    if (h > 200.0) throw std::runtime_error("too few points near n = " + std::to_string(n));
    if (auto value = fit_in(n, skip, h)) return *value;
  }
}

std::optional<double> LocalSmooth::fit_in(int n, int skip, double h) const {
  // Weighted normal equations of y = c0 + c1 d + c2 d^2, d = n_i - n, tricube weights.
  double S[3][4] = {};
  int count = 0;
  for (std::size_t i = 0; i < n_.size(); ++i) {
    if (!used_[i] || static_cast<int>(i) == skip) continue;
    const double d = n_[i] - n;
    const double u = std::fabs(d) / (h + 1.0);
    if (u >= 1.0) continue;
    const double w = std::pow(1.0 - u * u * u, 3);
    const double basis[3] = {1.0, d, d * d};
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) S[r][c] += w * basis[r] * basis[c];
      S[r][3] += w * basis[r] * y_[i];
    }
    ++count;
  }
  if (count < 5) return std::nullopt;
  for (int col = 0; col < 3; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 3; ++r)
      if (std::fabs(S[r][col]) > std::fabs(S[pivot][col])) pivot = r;
    std::swap(S[col], S[pivot]);
    for (int r = col + 1; r < 3; ++r) {
      const double f = S[r][col] / S[col][col];
      for (int c = col; c < 4; ++c) S[r][c] -= f * S[col][c];
    }
  }
  double c[3];
  for (int r = 2; r >= 0; --r) {
    double sum = S[r][3];
    for (int k = r + 1; k < 3; ++k) sum -= S[r][k] * c[k];
    c[r] = sum / S[r][r];
  }
  return c[0];
}

}  // namespace zelta::datagen
