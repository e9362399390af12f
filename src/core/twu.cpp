/*
 * Estimates critical constants in two stages. twu_reference builds a full set from the boiling
 * temperature alone, then twu_estimate scales each value by a factor driven by the gap between the
 * reference's gravity and the given one. The reference's molecular weight is found as a root of
 * TWUTB by TWUM0, since that relation is not inverted directly. A failure at either stage comes
 * back as nullopt, not as a partly filled struct.
 */
#include "core/twu.hpp"

#include <cmath>

#include "core/fp.hpp"
#include "core/units.hpp"

namespace zelta {
namespace {

// Bisection bracket of the reference molecular weight [g/mol] and its passes.
constexpr double kM0Low = 16.0;
constexpr double kM0High = 2000.0;
// The bracket is 1984 wide, so the 20th midpoint lies within 1984 / 2^20, about 0.002 g/mol, of a
// bracketed root.
constexpr int kM0Passes = 20;

constexpr double kCm3PerFt3 = sp(28317.02f);
constexpr double kGramPerPound = sp(453.59244f);
constexpr double kTorrPerBar = TORR_PER_ATM / sp(1.01325f);

// The sign of a bisection value; a root found exactly counts as positive.
int sign_of(double value) { return value >= 0.0 ? 1 : -1; }

// Each perturbation factor f enters as (1 + 2f) / (1 - 2f); nullopt at 1 - 2f = 0.
std::optional<double> ratio(double f) {
  // f = 0 gives 1 and leaves the reference value as it is; f = 0.1 gives 1.2 / 0.8 = 1.5.
  const double below = 1.0 - 2.0 * f;
  if (below == 0.0) return std::nullopt;
  return (1.0 + 2.0 * f) / below;
}

bool all_finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

double TWUTB(double M, double Tb_R) {
  // theta is a divisor below, so M must not be 1; the bisection starts at 16, where theta is about
  // 2.77.
  const double theta = std::log(M);
  return std::exp(sp(5.71419f) + sp(2.71579f) * theta - sp(0.28659f) * theta * theta -
                  sp(39.8544f) / theta - sp(0.122488f) / (theta * theta)) -
         sp(24.7522f) * theta + sp(35.3155f) * theta * theta - Tb_R;
}

double TWUM0(double Tb_R) {
  double low = kM0Low, high = kM0High, mid = low;
  for (int pass = 0; pass < kM0Passes; ++pass) {
    const int at_low = sign_of(TWUTB(low, Tb_R));
    const int at_high = sign_of(TWUTB(high, Tb_R));
    mid = (low + high) / 2.0;
    const int at_mid = sign_of(TWUTB(mid, Tb_R));
    // The end whose sign matches the middle moves, which keeps the sign change between low and
    // high.
    if (at_mid == at_low) low = mid;
    if (at_mid == at_high) high = mid;
  }
  return mid;
}

std::optional<TwuReference> twu_reference(double Tb_K) {
  if (!(Tb_K > 0.0) || !std::isfinite(Tb_K)) return std::nullopt;
  const double Tb = RANKINE_PER_KELVIN * Tb_K;
  TwuReference r{};
  r.M0 = TWUM0(Tb);
  r.Tc0_R = Tb / (sp(0.533272f) + sp(0.000191017f) * Tb + sp(7.79681e-8f) * std::pow(Tb, 2) -
                  sp(2.84376e-11f) * std::pow(Tb, 3) + sp(95.9468f) / std::pow(Tb / 100.0, 13));
  r.alpha = 1.0 - Tb / r.Tc0_R;
  // alpha^0.5 below has no real value for a negative alpha.
  if (!std::isfinite(r.alpha) || r.alpha < 0.0) return std::nullopt;
  const double a = r.alpha;
  r.Vc0 = std::pow(1.0 - (sp(0.419869f) - sp(0.505839f) * a - sp(1.56436f) * std::pow(a, 3) -
                          sp(9481.7f) * std::pow(a, 14)),
                   -8);
  r.Sg0 = sp(0.843593f) - sp(0.128624f) * a - sp(3.36159f) * std::pow(a, 3) -
          sp(13749.5f) * std::pow(a, 12);
  r.Pc0_psia = std::pow(sp(3.83354f) + sp(1.19629f) * std::sqrt(a) + sp(34.8888f) * a +
                            sp(36.1952f) * std::pow(a, 2) + sp(104.193f) * std::pow(a, 4),
                        2);
  r.Tc0_K = r.Tc0_R / RANKINE_PER_KELVIN;
  // Both constants are one atmosphere, in bar and in psia, so their quotient converts psia to bar.
  r.Pc0_bar = r.Pc0_psia * sp(1.01325f) / sp(14.696f);
  // A pound-mole weighs M0 pounds, so dividing by M0 times grams per pound turns a molar volume
  // into one per gram.
  r.sv0 = r.Vc0 * kCm3PerFt3 / (r.M0 * kGramPerPound);
  if (!all_finite({r.M0, r.Tc0_R, r.Vc0, r.Sg0, r.Pc0_psia, r.Tc0_K, r.Pc0_bar, r.sv0}))
    return std::nullopt;
  return r;
}

std::optional<TwuEstimate> twu_estimate(double Tb_K, double Sg) {
  const auto ref = twu_reference(Tb_K);
  if (!ref || !std::isfinite(Sg)) return std::nullopt;
  const double Tb = RANKINE_PER_KELVIN * Tb_K;
  const double s = std::sqrt(Tb);
  const TwuReference& r = *ref;
  TwuEstimate e{};
  e.ref = r;

  // Equal gravities give 0 here, hence fT = 0 and a ratio of 1. A cut 0.1 denser than its
  // reference gives exp(-0.5) - 1, about -0.39.
  const double dSgT = std::exp(5.0 * (r.Sg0 - Sg)) - 1.0;
  const double fT = dSgT * (-sp(0.362456f) / s + (sp(0.0398285f) - sp(0.948125f) / s) * dSgT);
  const auto rT = ratio(fT);

  const double dSgV = std::exp(4.0 * (r.Sg0 * r.Sg0 - Sg * Sg)) - 1.0;
  const double fV = dSgV * (sp(0.46659f) / s + (-sp(0.182421f) + sp(3.01721f) / s) * dSgV);
  const auto rV = ratio(fV);

  const double dSgP = std::exp(0.5 * (r.Sg0 - Sg)) - 1.0;
  const double fP = dSgP * ((sp(2.53262f) - sp(46.1955f) / s - sp(0.00127885f) * Tb) +
                            (-sp(11.4277f) + sp(252.14f) / s + sp(0.00230535f) * Tb) * dSgP);
  const auto rP = ratio(fP);

  const double dSgM = std::exp(5.0 * (r.Sg0 - Sg)) - 1.0;
  const double x = std::fabs(sp(0.012342f) - sp(0.328086f) / s);
  const double fM = dSgM * (x + (-sp(0.0175691f) + sp(0.193168f) / s) * dSgM);
  const auto rM = ratio(fM);
  if (!rT || !rV || !rP || !rM) return std::nullopt;

  e.Tc_K = r.Tc0_K * (*rT * *rT);
  e.sv = r.sv0 * (*rV * *rV);
  e.rhoc = 1.0 / e.sv;
  // Needs Tc_K and sv from above: pressure rises with the temperature ratio and falls with the
  // volume ratio.
  e.Pc_bar = r.Pc0_bar * (e.Tc_K / r.Tc0_K) * (*rP * *rP) * (r.sv0 / e.sv);
  // ln Mw = r^2 ln M0: with Sg = Sg0 the ratio is 1 and Mw is M0 exactly.
  e.Mw = std::pow(r.M0, *rM * *rM);
  e.Pc_torr = e.Pc_bar * kTorrPerBar;
  // g/cm3 times 1000 is kg/m3, and g/mol equals kg/kmol: 0.25 g/cm3 at 100 g/mol gives 2.5
  // kmol/m3.
  e.rhoc_molar = e.rhoc * 1000.0 / e.Mw;
  if (!all_finite({e.Tc_K, e.sv, e.rhoc, e.Pc_bar, e.Mw, e.Pc_torr, e.rhoc_molar}))
    return std::nullopt;
  // A finite result can still be 0: fT = -0.5 makes the ratio, and with it Tc, 0.
  if (e.Tc_K <= 0.0 || e.Pc_torr <= 0.0 || e.rhoc <= 0.0) return std::nullopt;
  return e;
}

}  // namespace zelta
