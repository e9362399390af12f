// The least-squares fit of (Pc, om) to vapour-pressure data at one Tc: the points go
// in, a result comes out; the correlation terms, the residual function, the
// Levenberg-Marquardt solver and the statistics work on arrays private to fit.cpp.
// Pure arithmetic; the screens read the data and print.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "core/units.hpp"

namespace zelta {

// The points the menus' fit holds (its array); the commands and the module fit any number.
inline constexpr int kMaxFitPoints = 300;
inline constexpr int kFitCoefs = 2;
// The machine precision the fit takes (an exact double); the tolerance and the
// solver's forward-difference step derive from it.
inline constexpr double kFitEpsilon = 5e-16;
// Relative tolerance on the sum of squares and on the coefficients: sqrt(5e-16).
extern const double TOLFIT;

// One data point as read: T and P in the data's units, ID its set integer (a negative
// one weights the point zero).
struct VpPoint {
  double T = 0;
  double P = 0;
  std::int32_t ID = 0;
};

// The points of one run in the order read, at most `capacity` of them (the menus' 300
// unless asked otherwise), with what every fit takes from them (ln P and the weight)
// worked out once as they are added.
class FitPoints {
 public:
  static constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();
  explicit FitPoints(std::size_t capacity = kMaxFitPoints);
  // Stores a point; false (nothing stored) when full. P must be positive.
  bool add(double T_data, double P_data, std::int32_t id);
  void clear();
  std::size_t size() const { return T_.size(); }
  bool empty() const { return T_.empty(); }
  bool full() const { return T_.size() >= capacity_; }
  std::size_t capacity() const { return capacity_; }
  VpPoint operator[](std::size_t j) const { return {T_[j], P_[j], ID_[j]}; }
  double weight(std::size_t j) const { return WT_[j]; }  // 0 for a negative ID, else 1

 private:
  friend class VpFitter;
  std::size_t capacity_;
  // New at every change: a fitter keeps what it derived from the points (T in kelvin)
  // while it stays the same.
  std::uint64_t stamp_;
  std::vector<double> T_;  // as read [data temperature unit]
  std::vector<double> P_;  // as read [data pressure unit]
  std::vector<std::int32_t> ID_;
  std::vector<double> WT_;
  std::vector<double> Y_;  // ln P
};

// C(1) = ln Pc - ln(10) om and C(2) = om; Pc in the data's pressure unit.
using FitCoef = std::array<double, kFitCoefs>;
// The pair every run of the program starts from.
inline constexpr FitCoef kFitStart = {8.0, 0.8};

// The solver's exit code as MINPACK's lmdif1 reports it.
enum class FitInfo : int {
  improper_input = 0,
  sum_converged = 1,   // relative reduction of the sum of squares below TOLFIT
  coef_converged = 2,  // relative change of the coefficients below TOLFIT
  both_converged = 3,
  orthogonal = 4,      // residuals orthogonal to the Jacobian columns
  too_many_calls = 5,  // 600 residual evaluations
  sum_tol_too_small = 6,
  coef_tol_too_small = 7,
};
// lmdif's exit code as lmdif1 hands it on: its 8 (the gradient test's tolerance too
// small, which with a tolerance of 0 means orthogonal to machine precision) as 4.
FitInfo fit_info(int lmdif_info);
std::string_view fit_info_text(FitInfo info);

// Statistics of one fit over all M points, whatever their weights.
struct FitStats {
  std::int32_t N = 0;
  double RMSY = 0, RMS1Y = 0, RMSP = 0, RMS1P = 0, AAD1P = 0, BIAS1P = 0;
};

// Pc from the coefficients [data pressure unit].
double fit_pc(const FitCoef& C);

// Temperature k of a grid around base [K]: base + k*step. Formed directly so the
// base itself is hit exactly, which a running sum of steps would miss.
double grid_tc(double base, double step, std::int32_t k);

// One fit at one Tc.
struct FitAtTc {
  // at_or_below_0K: a point the correlation cannot take (tau would be 1 or more).
  enum class Status { fitted, above_tc, at_or_below_0K };
  Status status = Status::fitted;
  int point = -1;  // above_tc, at_or_below_0K: the first such point (0-based)
  double T_K = 0;  // above_tc, at_or_below_0K: its temperature [K]
  FitInfo INFO = FitInfo::improper_input;
  double Pc = 0;  // [data pressure unit]
  double om = 0;
  FitStats stats;
};

// One point of the latest fit as the report lists it: the calculated pressure, the
// residual and the deviation in per cent, all from the solver's last evaluation.
struct FittedPoint {
  double T = 0;      // [data temperature unit]
  double P = 0;      // [data pressure unit]
  double PCALC = 0;  // [data pressure unit]
  double DP = 0;     // PCALC - P
  double PDEV = 0;   // 100 DP / P
  double WT = 0;
  std::int32_t ID = 0;
};

// The solver with its work arrays, allocated with the object for the menus' 300 points
// and grown only by a fit of more; nothing else is allocated by a fit.
class VpFitter {
 public:
  VpFitter();
  ~VpFitter();
  VpFitter(const VpFitter&) = delete;
  VpFitter& operator=(const VpFitter&) = delete;

  // X = 1 - T/Tc for every point, T converted from the temperature unit TUNIT; the
  // correlation terms; LMDIF1 on the residuals from the current C, with lmdif1's
  // settings but a difference step of sqrt(5e-16), which updates C; Pc and om; the
  // statistics of the solver's last evaluation. A point above Tc (or at or below 0 K)
  // stops before anything is computed and leaves C.
  FitAtTc fit(const FitPoints& points, FitCoef& C, TemperatureUnit TUNIT, double Tc);

  // Point j of the latest fit; the points it was given must still be there.
  FittedPoint fitted(std::size_t j) const;

  struct Work;  // defined in fit.cpp

 private:
  std::unique_ptr<Work> work_;
};

}  // namespace zelta
