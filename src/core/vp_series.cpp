#include "core/vp_series.hpp"

#include <cmath>
#include <cstdint>

#include "core/correlation.hpp"
#include "core/powers.hpp"

namespace zelta {
namespace {

// The loops that run over many points come in an AVX2 and a baseline version, picked
// at load time. Either does the same IEEE operations lane by lane (the core is built
// without contraction into fused multiply-adds), so the bits do not depend on the
// processor. They work on plain arrays with restrict-qualified parameters (which the
// compiler honours, unlike restrict locals) and no call inside.
// The powers of X for every point; a point with a power too near a tie for the
// products to be sure of pow's rounding is marked, for pow to settle.
template <powers::Products kind>
[[gnu::always_inline]] inline void series_powers(std::size_t m, const double* __restrict x,
                                                 double* __restrict x15, double* __restrict x25,
                                                 double* __restrict x5,
                                                 std::uint64_t* __restrict ask) {
  for (std::size_t i = 0; i < m; ++i) {
    // powers::exacts spelled out on scalars: a loop over its aggregate does not vectorise.
    using namespace powers;
    const double tau = x[i];
    const Exact r = root<kind>(tau);
    const Exact p15 = product<kind>(tau, r.p);
    const Exact t15 = rounded(p15.p, p15.e + tau * r.e);
    const Exact t25 = times<kind>(t15, tau);
    const Exact t2 = product<kind>(tau, tau);
    const Exact p4 = product<kind>(t2.p, t2.p);
    const Exact t4 = rounded(p4.p, p4.e + 2.0 * t2.p * t2.e);
    const Exact t5 = times<kind>(t4, tau);
    x15[i] = t15.p;
    x25[i] = t25.p;
    x5[i] = t5.p;
    ask[i] =
        ((in_range(tau) ^ 1U) * 7U) | near_tie(t15) | (near_tie(t25) << 1U) | (near_tie(t5) << 2U);
  }
}

// The exact products' error terms by fused multiply-adds where the processor has them
// (with AVX2), else by Dekker's splitting: the same bits, in a third of the operations.
[[gnu::target("avx2,fma")]] void series_powers_fused(std::size_t m, const double* __restrict x,
                                                     double* __restrict x15, double* __restrict x25,
                                                     double* __restrict x5,
                                                     std::uint64_t* __restrict ask) {
  series_powers<powers::Products::fused>(m, x, x15, x25, x5, ask);
}
// The same in 512-bit vectors where the processor has AVX-512: lane by lane the same
// operations, so the same bits. GCC must be told to use the whole width; clang (the
// fuzzing build) has no such target option.
#if defined(__clang__)
#define ZELTA_WIDE_VECTORS "avx512f,avx512dq,avx512vl,fma"
#else
#define ZELTA_WIDE_VECTORS "avx512f,avx512dq,avx512vl,fma,prefer-vector-width=512"
#endif
[[gnu::target(ZELTA_WIDE_VECTORS)]] void series_powers_fused_512(
    std::size_t m, const double* __restrict x, double* __restrict x15, double* __restrict x25,
    double* __restrict x5, std::uint64_t* __restrict ask) {
  series_powers<powers::Products::fused>(m, x, x15, x25, x5, ask);
}
void series_powers_split(std::size_t m, const double* __restrict x, double* __restrict x15,
                         double* __restrict x25, double* __restrict x5,
                         std::uint64_t* __restrict ask) {
  series_powers<powers::Products::split>(m, x, x15, x25, x5, ask);
}
const bool kFusedProducts = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
const bool kWideVectors = kFusedProducts && __builtin_cpu_supports("avx512f") &&
                          __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");

}  // namespace

void vp_series_powers(std::size_t m, const double* x, double* x15, double* x25, double* x5) {
  static_assert(VP_EXPONENTS[1] == 1.5 && VP_EXPONENTS[2] == 2.5 && VP_EXPONENTS[3] == 5.0,
                "the powers the series forms");
  // In blocks, so the marks stay on the stack whatever m is.
  constexpr std::size_t kBlock = 512;
  std::uint64_t ask[kBlock];
  for (std::size_t start = 0; start < m; start += kBlock) {
    const std::size_t n = m - start < kBlock ? m - start : kBlock;
    const double* xs = x + start;
    (kWideVectors     ? series_powers_fused_512
     : kFusedProducts ? series_powers_fused
                      : series_powers_split)(n, xs, x15 + start, x25 + start, x5 + start, ask);
    for (std::size_t i = 0; i < n; ++i) {
      if (ask[i] == 0) continue;
      if (ask[i] & 1U) x15[start + i] = std::pow(xs[i], VP_EXPONENTS[1]);
      if (ask[i] & 2U) x25[start + i] = std::pow(xs[i], VP_EXPONENTS[2]);
      if (ask[i] & 4U) x5[start + i] = std::pow(xs[i], VP_EXPONENTS[3]);
    }
  }
}

}  // namespace zelta
