// The three-parameter corresponding-states correlation for the vapour pressure and
// the heat of vaporisation: each property is X0 + om X1 + om^2 X2 in tau = 1 - T/Tc.
// Every operation takes tau, never T, and works in kelvin, torr and kJ/mol.
#pragma once

#include <array>

#include "core/fp.hpp"

namespace zelta {

using VpRow = std::array<double, 4>;
using HvRow = std::array<double, 6>;
using VpTable = std::array<VpRow, 3>;
using HvTable = std::array<HvRow, 3>;

// Gas constant [kJ/(mol K)].
inline constexpr double RGAS = sp(0.00831441f);

// ln Pr coefficients: row k is the order-k term in om; columns multiply
// tau^1, tau^1.5, tau^2.5, tau^5, the sum divided by (1 - tau). Domain 0 <= tau < 1.
inline constexpr VpTable VPCOEF = {{
    {sp(-6.316609f), sp(2.209555f), sp(-1.615369f), sp(-0.1134302f)},
    {sp(-3.552739f), sp(-2.889464f), sp(-0.857155f), sp(-11.86892f)},
    {sp(-0.7867196f), sp(2.848631f), sp(-4.821163f), sp(2.235045f)},
}};

// Hv/(R Tc) coefficients: row k is the order-k term in om; columns multiply
// tau^0.3333, tau^0.8333, tau^1.2083, tau, tau^2, tau^3. Domain 0 <= tau < 1.
inline constexpr HvTable HVCOEF = {{
    {sp(5.2804f), sp(12.865f), sp(1.171f), sp(-13.116f), sp(0.4858f), sp(-1.088f)},
    {sp(0.80022f), sp(273.23f), sp(465.08f), sp(-638.51f), sp(-145.12f), sp(74.049f)},
    {sp(7.2543f), sp(-346.45f), sp(-610.48f), sp(839.89f), sp(160.05f), sp(-50.711f)},
}};

// Exponents of tau in the two series. The Hv ones are these decimals held in single
// precision, not the fractions 1/3 and 5/6.
inline constexpr std::array<double, 4> VP_EXPONENTS = {1.0, 1.5, 2.5, 5.0};
inline constexpr std::array<double, 6> HV_EXPONENTS = {sp(0.3333f), sp(0.8333f), sp(1.2083f),
                                                       1.0,         2.0,         3.0};

// The powers of tau that the ln Pr series and its slope take, computed once for the
// three rows: the bits of the library's pow, from one square root and products.
struct VpPowers {
  double t1;   // tau
  double t05;  // tau^0.5
  double t15;  // tau^1.5
  double t25;  // tau^2.5
  double t4;   // tau^4
  double t5;   // tau^5
};
VpPowers vp_powers(double tau);

// The order-k term of ln Pr for one row of VPCOEF.
double VPTERM(const VpRow& c, double tau);
double VPTERM(const VpRow& c, const VpPowers& p);

// The order-k term f of ln Pr and its derivative d with respect to tau.
struct TermSlope {
  double f;
  double d;
};
TermSlope VPTRMD(double tau, const VpRow& c);
TermSlope VPTRMD(const VpPowers& p, const VpRow& c);

// The reduced vapour pressure Pr = P/Pc.
double VPRED(const VpTable& c, double tau, double om);

// The order-k term of Hv/(R Tc) for one row of HVCOEF.
double HVTERM(const HvRow& c, double tau);

// The reduced heat of vaporisation Hv/(R Tc); Hv = RGAS * Tc * HVRED(...).
double HVRED(const HvTable& c, double tau, double om);

}  // namespace zelta
