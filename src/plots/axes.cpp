#include "plots/axes.hpp"

#include <algorithm>
#include <cmath>

namespace zelta::plots {
namespace {

// 1, 2 or 5 times a power of ten: the largest at or below v (`up`: the smallest at or
// above it).
double nice(double v, bool up) {
  const double k = std::floor(std::log10(v));
  const double p = std::pow(10.0, k);
  if (!(p > 0) || !std::isfinite(p)) return v;
  static constexpr double kSteps[] = {1, 2, 5, 10};
  const double m = v / p;
  if (up) {
    for (const double s : kSteps)
      if (s * p >= v * (1 - 1e-12)) return std::min(s * p, kBig);
    return std::min(10 * p, kBig);
  }
  double best = kSteps[0];
  for (const double s : kSteps)
    if (s <= m * (1 + 1e-12)) best = s;
  return best * p;
}

// "10⁴", "2×10⁻³": a power of ten as the drawings print it; the text preview has no
// superscripts and says 1e4, 2e-3.
// `with_mantissa` writes 1 as well (1×10⁴ beside 2×10⁴).
std::string power_label(int mantissa, int exponent, bool with_mantissa, bool text) {
  if (text) return std::to_string(mantissa) + "e" + std::to_string(exponent);
  static const char* const kSuper[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string digits;
  for (const char c : std::to_string(exponent)) digits += c == '-' ? "⁻" : kSuper[c - '0'];
  return (with_mantissa ? std::to_string(mantissa) + "×" : std::string()) + "10" + digits;
}

// m x 10^k as near as a double holds it: 0.3, not 0.30000000000000004.
double times_power(int m, int k) { return k >= 0 ? m * std::pow(10.0, k) : m / std::pow(10.0, -k); }

}  // namespace

std::pair<double, double> linear_range(Extent e, double margin) {
  double span = e.hi - e.lo;
  if (!std::isfinite(span)) span = kBig;
  const double m = span > 0 ? span * margin : std::max(std::fabs(e.lo) * 0.01, 1.0);
  return {std::max(e.lo - m, -kBig), std::min(e.hi + m, kBig)};
}

std::pair<double, double> log_range(Extent e) {
  // A hair wider: gnuplot drops a tick that falls exactly on the end of a log axis.
  return {nice(e.lo / 1.05, false) * (1 - 1e-12),
          std::min(nice(std::min(e.hi * 1.05, kBig), true) * (1 + 1e-12), kBig)};
}

std::vector<Tick> log_ticks(double lo, double hi, bool text) {
  const int k0 = static_cast<int>(std::floor(std::log10(lo))) - 1;
  const int k1 = static_cast<int>(std::ceil(std::log10(hi))) + 1;
  auto inside = [&](double v) { return v >= lo * (1 - 1e-9) && v <= hi * (1 + 1e-9); };
  int powers = 0;
  for (int k = k0; k <= k1; ++k) powers += inside(times_power(1, k));
  const bool decades = powers >= 2;
  const int every = decades ? (powers + 7) / 8 : 1;  // at most 8 labels
  std::vector<Tick> ticks;
  for (int k = k0; k <= k1; ++k) {
    for (int m = 1; m <= 9; ++m) {
      const double at = times_power(m, k);
      if (!inside(at) || !std::isfinite(at)) continue;
      const bool labelled = decades ? m == 1 && (k % every == 0) : (m == 1 || m == 2 || m == 5);
      if (labelled)
        ticks.push_back({power_label(m, k, !decades, text), at, false});
      else if (powers <= 12)
        ticks.push_back({"", at, true});
    }
  }
  return ticks;
}

}  // namespace zelta::plots
