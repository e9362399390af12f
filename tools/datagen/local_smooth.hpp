// A local smoother in the carbon number for values that follow a curve with a knee
// (the acentric factor of the heavy n-alkanes): at each n a weighted least-squares
// quadratic through the points within a window that widens with n, after the points
// that lie far off their neighbours have been dropped.
#pragma once

#include <optional>
#include <vector>

namespace zelta::datagen {

class LocalSmooth {
 public:
  // Points (n_i, y_i) in any order. Points whose distance from the smooth value of
  // their neighbours exceeds 4 robust standard deviations are dropped.
  LocalSmooth(const std::vector<int>& n, const std::vector<double>& y);

  double operator()(int n) const;
  const std::vector<int>& dropped() const { return dropped_; }

  // Half-width of the window at n: 5 carbon numbers, or 12 % of n when larger.
  static double half_width(int n);

 private:
  double fit_at(int n, int skip) const;
  std::optional<double> fit_in(int n, int skip, double h) const;

  std::vector<int> n_;
  std::vector<double> y_;
  std::vector<bool> used_;
  std::vector<int> dropped_;
};

}  // namespace zelta::datagen
