// Boiling-point arithmetic of the reference-fluid methods: n-alkane carbon numbers
// from a molecular weight or a normal boiling point, reference fluids mixed from two
// neighbouring n-alkanes, and the scaling of a reference boiling point.
#pragma once

#include <cstdint>
#include <optional>

#include "core/fp.hpp"
#include "core/properties.hpp"

namespace zelta {

// Molar masses [g/mol] of hydrogen and carbon in CnH2n+2.
inline constexpr double HYDROGEN_MW = sp(1.00797f);
inline constexpr double CARBON_MW = sp(12.01115f);
// Carbon numbers are kept inside the n-alkanes C1 to C100 of ZELTA.DAT.
inline constexpr double CN_LOWEST = sp(1.00001f);
inline constexpr double CN_HIGHEST = sp(99.99999f);
// One atmosphere [torr].
inline constexpr double ONE_ATM_TORR = 760.0;

// A fractional carbon number between the n-alkanes N1 and N2 = N1 + 1.
struct AlkanePair {
  double CN;
  std::int32_t N1;
  std::int32_t N2;
};

// The carbon number clamped to [1.00001, 99.99999], with the n-alkanes bracketing it.
AlkanePair bracket_carbon_number(double CN);

// The carbon number of the n-alkane CnH2n+2 of molecular weight Mw [g/mol], unclamped.
double iso_mw_carbon_number(double Mw);

// CNBOIL: the carbon number of the n-alkane whose normal boiling point is tb [C], by
// the inverse of tb = 806.58 - exp(6.9808 - 0.1144 n^(2/3)); nullopt where the
// inverse has no real value (806.58 - tb outside 0 to exp(6.9808)).
std::optional<double> CNBOIL(double tb_C);

// The reference of fractional carbon number CN mixed linearly from the n-alkanes N1
// (first) and N1 + 1 (second) with the fraction f = CN - N1.
CriticalParameters mix_alkanes(const CriticalParameters& first, const CriticalParameters& second,
                               double CN, std::int32_t N1);

// A boiling point in the four temperature scales.
struct BoilingPoint {
  double K;  // Tb = Tx / Tref x Tbref
  double C;  // Tb - 273.15
  double R;  // Tb x 1.8
  double F;  // Tb [R] - 459.67
};

// The compound's boiling point from its VP point temperature Tx [K], the reference's
// saturation temperature Tref [K] at the point's pressure and the reference's boiling
// point Tbref [K] at the wanted pressure.
BoilingPoint scaled_boiling_point(double Tx, double Tref, double Tbref);

// The compound's boiling point at P_torr from the reference's saturation temperature
// there and Tref, the reference's at the VP point's pressure: `Tbref` says whether the
// saturation temperature was found; `b` is empty when it was not, or when absurd but
// accepted parameters scale the boiling point beyond the doubles.
struct ReferenceBoilingPoint {
  TsatResult Tbref;
  std::optional<BoilingPoint> b;
};
ReferenceBoilingPoint boiling_point_from_reference(const CriticalParameters& ref, double Tx,
                                                   double Tref, double P_torr);

}  // namespace zelta
