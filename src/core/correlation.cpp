#include "core/correlation.hpp"

#include <cmath>

#include "core/powers.hpp"

namespace zelta {

namespace {

// The exact products' error terms by one fused multiply-add where the processor has it,
// else by Dekker's splitting: the same error terms, so the same bits, in fewer steps.
[[gnu::target("avx2,fma")]] VpPowers vp_powers_fused(double tau) {
  return powers::vp<powers::Products::fused>(tau);
}
VpPowers vp_powers_split(double tau) { return powers::vp<powers::Products::split>(tau); }
const bool kFusedProducts = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");

}  // namespace

VpPowers vp_powers(double tau) {
  return kFusedProducts ? vp_powers_fused(tau) : vp_powers_split(tau);
}

double VPTERM(const VpRow& c, const VpPowers& p) {
  double sum = 0.0;
  sum += c[0] * p.t1;
  sum += c[1] * p.t15;
  sum += c[2] * p.t25;
  sum += c[3] * p.t5;
  return sum / (1.0 - p.t1);
}

double VPTERM(const VpRow& c, double tau) { return VPTERM(c, vp_powers(tau)); }

TermSlope VPTRMD(const VpPowers& p, const VpRow& c) {
  const double f = VPTERM(c, p);
  // Slope of the numerator series: the exponents brought down as multipliers.
  const double slope = c[0] + 1.5 * c[1] * p.t05 + 2.5 * c[2] * p.t15 + 5.0 * c[3] * p.t4;
  const double d = slope / (1.0 - p.t1) + f / (1.0 - p.t1);
  return {f, d};
}

TermSlope VPTRMD(double tau, const VpRow& c) { return VPTRMD(vp_powers(tau), c); }

double VPRED(const VpTable& c, double tau, double om) {
  const VpPowers p = vp_powers(tau);
  const double f0 = VPTERM(c[0], p);
  const double f1 = VPTERM(c[1], p);
  const double f2 = VPTERM(c[2], p);
  const double ln_pr = (f2 * om) * om + f1 * om + f0;
  return std::exp(ln_pr);
}

namespace {

// The Hv powers are the library's pow of single-precision exponents (and tau^2, tau^3
// as pow gives them); computed once and shared by the three rows.
using HvPowers = std::array<double, 6>;

HvPowers hv_powers(double tau) {
  HvPowers p{};
  for (std::size_t j = 0; j < p.size(); ++j) p[j] = std::pow(tau, HV_EXPONENTS[j]);
  return p;
}

double hv_term(const HvRow& c, const HvPowers& p) {
  double sum = 0.0;
  for (std::size_t j = 0; j < c.size(); ++j) sum += c[j] * p[j];
  return sum;
}

}  // namespace

double HVTERM(const HvRow& c, double tau) { return hv_term(c, hv_powers(tau)); }

double HVRED(const HvTable& c, double tau, double om) {
  const HvPowers p = hv_powers(tau);
  const double h0 = hv_term(c[0], p);
  const double h1 = hv_term(c[1], p);
  const double h2 = hv_term(c[2], p);
  return (h2 * om) * om + h1 * om + h0;
}

}  // namespace zelta
