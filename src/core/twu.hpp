// Twu (1984) critical properties of a narrow-boiling hydrocarbon cut from its normal
// boiling point and specific gravity: an n-alkane reference with the same boiling
// point, corrected by perturbations in the difference of specific gravities. The
// correlations work in degrees Rankine, psia and cubic feet per pound-mole; the
// results are given in kelvin, bar, torr and g/cm3.
#pragma once

#include <optional>

namespace zelta {

// TWUTB: the boiling point [R] of the n-alkane reference of molecular weight M
// [g/mol], minus Tb [R].
double TWUTB(double M, double Tb_R);

// TWUM0: the molecular weight [g/mol] of the n-alkane reference boiling at Tb [R], by
// 20 bisection passes between 16 and 2000. A value of exactly 0 counts as positive.
double TWUM0(double Tb_R);

// The n-alkane reference boiling at Tb.
struct TwuReference {
  double M0;        // [g/mol]
  double Tc0_R;     // [R]
  double Tc0_K;     // [K]
  double alpha;     // 1 - Tb/Tc0
  double Vc0;       // [ft3/lbmol]
  double Sg0;       // specific gravity at 60 F
  double Pc0_psia;  // [psia]
  double Pc0_bar;   // [bar]
  double sv0;       // critical specific volume [cm3/g]
};

// The reference for Tb [K]; nullopt where a power or logarithm is undefined (Tb at or
// below 0 K, alpha below 0) or a value is not finite.
std::optional<TwuReference> twu_reference(double Tb_K);

struct TwuEstimate {
  TwuReference ref;
  double Tc_K;        // [K]
  double sv;          // critical specific volume [cm3/g]
  double rhoc;        // critical density [g/cm3]
  double Pc_bar;      // [bar]
  double Pc_torr;     // [torr]
  double Mw;          // [g/mol]
  double rhoc_molar;  // [kmol/m3]
};

// The estimates for Tb [K] and Sg; nullopt where they are undefined: no reference, a
// perturbation factor with 1 - 2f = 0, a result that is not finite, or a Tc, Pc or
// critical density that is not positive (no correlation could use it).
std::optional<TwuEstimate> twu_estimate(double Tb_K, double Sg);

}  // namespace zelta
