// The powers of tau in the ln Pr series and its slope with the bits of the library's
// pow, from one square root and products. Included only by core sources: the error
// terms below are exact only when no product is contracted into a fused multiply-add,
// and the core is built with -ffp-contract=off.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/correlation.hpp"

namespace zelta::powers {

// a*b = p + e exactly, by either of two means that give the same e: Dekker's product
// (each half has at most 26 significant bits, so every partial product is exact), or
// one fused multiply-add where the processor has it.
struct Exact {
  double p;
  double e;
};
enum class Products { split, fused };
template <Products kind = Products::split>
[[gnu::always_inline]] inline Exact product(double a, double b) {
  const double p = a * b;
  if constexpr (kind == Products::fused) {
    return {p, __builtin_fma(a, b, -p)};
  } else {
    constexpr double split = 134217729.0;  // 2^27 + 1
    double t = split * a;
    const double ah = t - (t - a);
    const double al = a - ah;
    t = split * b;
    const double bh = t - (t - b);
    const double bl = b - bh;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
  }
}

// hi + lo rounded once, and what the rounding left out.
[[gnu::always_inline]] inline Exact rounded(double hi, double lo) {
  const double v = hi + lo;
  return {v, (hi - v) + lo};
}

// Each power is formed to about twice double precision and rounded once: the correctly
// rounded power. pow's error is that of its exp (0.509 ulp) plus that of its log
// (1.3 * 2^-68 relative) carried through y ln x: under 0.514 ulp for y <= 5 and
// 2^-30 < tau < 2^30. So pow can differ from the correctly rounded power only where the
// exact power lies within 0.014 ulp of a tie between two doubles; there (with the margin
// taken, about one power in thirty-two) the caller asks pow itself. Plain products
// would be off in half the cases, enough to move the fit's convergence tests and the
// exit code it reports.
inline std::uint64_t near_tie(const Exact& x) {
  // ulp(p) from p's exponent field; a power of two (mantissa 0) has a finer spacing
  // below it, so it always counts as near a tie.
  const auto bits = std::bit_cast<std::uint64_t>(x.p);
  const auto mantissa = bits & 0x000fffffffffffffULL;
  const double ulp = std::bit_cast<double>(bits & 0x7ff0000000000000ULL) * 0x1p-52;
  // Without a branch, so that a loop over points vectorises.
  return static_cast<std::uint64_t>(mantissa == 0) |
         static_cast<std::uint64_t>(std::fabs(x.e) > (0.5 - 1.0 / 64.0) * ulp);
}

// Where the products are exact and pow's error is as bounded above; 0, negatives and
// NaN are outside too.
inline std::uint64_t in_range(double tau) {
  return static_cast<std::uint64_t>(tau > 0x1p-30) & static_cast<std::uint64_t>(tau < 0x1p30);
}

// tau^0.5 to about 2^-104 relative: the square root and one Newton step on its residual.
template <Products kind = Products::split>
[[gnu::always_inline]] inline Exact root(double tau) {
  const double r = std::sqrt(tau);
  const Exact square = product<kind>(r, r);
  return {r, ((tau - square.p) - square.e) / (2.0 * r)};
}

template <Products kind = Products::split>
[[gnu::always_inline]] inline Exact times(const Exact& a, double b) {
  const Exact x = product<kind>(a.p, b);
  return rounded(x.p, x.e + a.e * b);
}

// tau^0.5, tau^1.5, tau^2.5, tau^4 and tau^5, each with its rounding residual.
struct Exacts {
  Exact t05, t15, t25, t4, t5;
};
template <Products kind = Products::split>
[[gnu::always_inline]] inline Exacts exacts(double tau) {
  const Exact r = root<kind>(tau);
  const Exact x15 = product<kind>(tau, r.p);
  const Exact t15 = rounded(x15.p, x15.e + tau * r.e);
  const Exact t2 = product<kind>(tau, tau);
  const Exact x4 = product<kind>(t2.p, t2.p);
  const Exact t4 = rounded(x4.p, x4.e + 2.0 * t2.p * t2.e);
  return {r, t15, times<kind>(t15, tau), t4, times<kind>(t4, tau)};
}

// Every power the series and its slope take, with pow's bits.
template <Products kind = Products::split>
[[gnu::always_inline]] inline VpPowers vp(double tau) {
  if (in_range(tau) == 0) {
    return {tau,
            std::pow(tau, 0.5),
            std::pow(tau, 1.5),
            std::pow(tau, 2.5),
            std::pow(tau, 4.0),
            std::pow(tau, 5.0)};
  }
  const Exacts x = exacts<kind>(tau);
  const auto pick = [tau](const Exact& v, double exponent) {
    return near_tie(v) != 0 ? std::pow(tau, exponent) : v.p;
  };
  return {
      tau, pick(x.t05, 0.5), pick(x.t15, 1.5), pick(x.t25, 2.5), pick(x.t4, 4.0), pick(x.t5, 5.0)};
}

}  // namespace zelta::powers
