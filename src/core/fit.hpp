// The least-squares fit of (Pc, om) to vapour-pressure data at one Tc: the points,
// the correlation terms at each point, the residual function, the Levenberg-Marquardt
// solver and the fit statistics. Pure arithmetic; the screens read the data and print.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/units.hpp"

namespace zelta {

inline constexpr int kMaxFitPoints = 300;
inline constexpr int kFitCoefs = 2;
// The machine precision the fit takes (an exact double); the tolerance and the
// solver's forward-difference step derive from it.
inline constexpr double kFitEpsilon = 5e-16;
// Relative tolerance on the sum of squares and on the coefficients: sqrt(5e-16).
extern const double TOLFIT;
// Length of the solver's real work array: 300*2 + 5*2 + 300.
inline constexpr int kFitWorkLength = kMaxFitPoints * kFitCoefs + 5 * kFitCoefs + kMaxFitPoints;

// The points of one run as parallel arrays of fixed capacity; T and P in the data's
// units, X and the terms for the Tc being fitted.
struct FitData {
  std::int32_t M = 0;
  std::array<double, kMaxFitPoints> T{};  // as read [data temperature unit]
  std::array<double, kMaxFitPoints> P{};  // as read [data pressure unit]
  std::array<std::int32_t, kMaxFitPoints> ID{};
  std::array<double, kMaxFitPoints> WT{};  // 0 for a negative ID, else 1
  std::array<double, kMaxFitPoints> Y{};   // ln P
  std::array<double, kMaxFitPoints> X{};   // 1 - T/Tc, T in kelvin
  std::array<double, kMaxFitPoints> X15{}, X25{}, X5{};  // X**1.5, X**2.5, X**5
  std::array<double, kMaxFitPoints> XW1{}, XW2{}, XW3{};
  std::array<double, kMaxFitPoints> YC{};  // model ln P of the latest residual evaluation
  std::array<double, kMaxFitPoints> PCALC{}, DP{}, PDEV{};

  // Stores a point with its weight and ln P; false (nothing stored) when full.
  // P must be positive.
  bool add(double T_data, double P_data, std::int32_t id);
};

// C(1) = ln Pc - ln(10) om and C(2) = om; Pc in the data's pressure unit.
using FitCoef = std::array<double, kFitCoefs>;
// The pair every run of the program starts from.
inline constexpr FitCoef kFitStart = {8.0, 0.8};

// The correlation terms at every X: XW1 = lnPr(0), XW2 = ln(10) + lnPr(1),
// XW3 = lnPr(2). Also fills the powers X15, X25 and X5.
void XWTERM(FitData& d);

// The residuals FVEC(I) = (YC(I) - Y(I)) WT(I) at C; writes YC for every point.
void VPFCN(FitData& d, const double* C, double* FVEC);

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
std::string_view fit_info_text(int info);

// Statistics of one fit over all M points, whatever their weights; also fills
// PCALC, DP and PDEV from YC.
struct FitStats {
  std::int32_t N = 0;
  double RMSY = 0, RMS1Y = 0, RMSP = 0, RMS1P = 0, AAD1P = 0, BIAS1P = 0;
};
FitStats fit_statistics(FitData& d);

// Pc from the coefficients [data pressure unit].
double fit_pc(const FitCoef& C);

// Temperature k of a grid around base [K]: base + k*size. Formed directly so the
// base itself is hit exactly, which a running sum of sizes would miss.
double grid_tc(double base, double size, std::int32_t k);

// One fit at one Tc.
struct FitAtTc {
  // at_or_below_0K: a point the correlation cannot take (tau would be 1 or more).
  enum class Status { fitted, above_tc, at_or_below_0K };
  Status status = Status::fitted;
  int point = -1;  // above_tc, at_or_below_0K: the first such point (0-based)
  double T_K = 0;  // above_tc, at_or_below_0K: its temperature [K]
  int INFO = 0;
  double Pc = 0;  // [data pressure unit]
  double om = 0;
  FitStats stats;
};

// The solver with its work arrays, allocated once with the object.
class VpFitter {
 public:
  // LMDIF1 on VPFCN over the M points, with the settings lmdif1 fixes but a
  // difference step of sqrt(5e-16); updates C and returns INFO.
  int LMDIF1(FitData& d, FitCoef& C);

  // X at Tc from T in the temperature unit TUNIT, the terms, the solver from the
  // current C, Pc and om, and the statistics from the solver's last evaluation.
  // A point above Tc stops before anything is computed.
  FitAtTc fit(FitData& d, FitCoef& C, TemperatureUnit TUNIT, double Tc);

 private:
  std::array<double, kFitWorkLength> wa_{};
  std::array<int, kFitCoefs> iwa_{};
  std::array<double, kMaxFitPoints> fvec_{};
};

}  // namespace zelta
