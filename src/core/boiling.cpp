/*
 * Converts a molecular weight or a boiling point to a fractional n-alkane carbon number, blends
 * the critical parameters of the two neighbouring alkanes, and scales a reference fluid's boiling
 * point to the compound's. The carbon number must be bracketed before mixing, since the blend
 * takes its fraction from the lower neighbour.
 */
#include "core/boiling.hpp"

#include <cmath>

#include "core/units.hpp"

namespace zelta {
namespace {

// The n-alkane boiling-point fit tb [C] = A - exp(B - C n^(2/3)).
constexpr double kFitA = sp(806.58f);
constexpr double kFitB = sp(6.9808f);
constexpr double kFitC = sp(0.1144f);
constexpr double kFitPower = sp(1.5f);

}  // namespace

AlkanePair bracket_carbon_number(double CN) {
  // A NaN cannot come from a finite Mw or tb; it is kept at the light end all the same.
  if (!(CN > 1.0)) CN = CN_LOWEST;
  // Keeps N2 within 100: a CN of 100 becomes 99.99999, giving the pair 99 and 100.
  if (CN >= 100.0) CN = CN_HIGHEST;
  const auto N1 = static_cast<std::int32_t>(CN);
  return {CN, N1, N1 + 1};
}

// Solves Mw = n C + (2n + 2) H for n; methane's 16.04303 gives 14.02709 / 14.02709 = 1.
double iso_mw_carbon_number(double Mw) {
  return (Mw - 2.0 * HYDROGEN_MW) / (CARBON_MW + 2.0 * HYDROGEN_MW);
}

std::optional<double> CNBOIL(double tb_C) {
  const double below = kFitA - tb_C;
  if (!(below > 0.0) || !std::isfinite(below)) return std::nullopt;
  const double L = std::log(below);
  const double y = (kFitB - L) / kFitC;
  if (!(y > 0.0)) return std::nullopt;
  // Raises y to 1.5, undoing the 2/3 power. For 100 C, y is about 3.67 and the result about 7.04.
  return std::exp(kFitPower * std::log(y));
}

CriticalParameters mix_alkanes(const CriticalParameters& first, const CriticalParameters& second,
                               double CN, std::int32_t N1) {
  const double f = CN - N1;
  return {(1.0 - f) * first.TC + f * second.TC, (1.0 - f) * first.PC + f * second.PC,
          (1.0 - f) * first.OM + f * second.OM};
}

BoilingPoint scaled_boiling_point(double Tx, double Tref, double Tbref) {
  BoilingPoint b{};
  b.K = Tx / Tref * Tbref;
  b.C = b.K - KELVIN_AT_0C;
  b.R = b.K * RANKINE_PER_KELVIN;
  b.F = b.R - RANKINE_AT_0F;
  return b;
}

ReferenceBoilingPoint boiling_point_from_reference(const CriticalParameters& ref, double Tx,
                                                   double Tref, double P_torr) {
  ReferenceBoilingPoint out{saturation_temperature(ref, P_torr), std::nullopt};
  if (out.Tbref.status != TsatResult::Status::ok) return out;
  const BoilingPoint b = scaled_boiling_point(Tx, Tref, out.Tbref.T);
  // C needs no test of its own, being K less a constant.
  if (std::isfinite(b.K) && std::isfinite(b.R) && std::isfinite(b.F)) out.b = b;
  return out;
}

}  // namespace zelta
