#include "core/correlation.hpp"

#include <cmath>

namespace zelta {

double VPTERM(const VpRow& c, double tau) {
  double sum = 0.0;
  for (std::size_t j = 0; j < c.size(); ++j) sum += c[j] * std::pow(tau, VP_EXPONENTS[j]);
  return sum / (1.0 - tau);
}

TermSlope VPTRMD(double tau, const VpRow& c) {
  const double f = VPTERM(c, tau);
  // Slope of the numerator series: the exponents brought down as multipliers.
  const double slope = c[0] + 1.5 * c[1] * std::pow(tau, 0.5) + 2.5 * c[2] * std::pow(tau, 1.5) +
                       5.0 * c[3] * std::pow(tau, 4.0);
  const double d = slope / (1.0 - tau) + f / (1.0 - tau);
  return {f, d};
}

double VPRED(const VpTable& c, double tau, double om) {
  const double f0 = VPTERM(c[0], tau);
  const double f1 = VPTERM(c[1], tau);
  const double f2 = VPTERM(c[2], tau);
  const double ln_pr = (f2 * om) * om + f1 * om + f0;
  return std::exp(ln_pr);
}

double HVTERM(const HvRow& c, double tau) {
  double sum = 0.0;
  for (std::size_t j = 0; j < c.size(); ++j) sum += c[j] * std::pow(tau, HV_EXPONENTS[j]);
  return sum;
}

double HVRED(const HvTable& c, double tau, double om) {
  const double h0 = HVTERM(c[0], tau);
  const double h1 = HVTERM(c[1], tau);
  const double h2 = HVTERM(c[2], tau);
  return (h2 * om) * om + h1 * om + h0;
}

}  // namespace zelta
