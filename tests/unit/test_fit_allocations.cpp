// The fit allocates nothing: its arrays have fixed capacity and the solver's work
// arrays live in the fitter. Counted by replacing the global allocation functions of
// this test binary (they only count, then do what the default ones do).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>

#include "core/correlation.hpp"
#include "core/fit.hpp"

namespace {
long g_allocations = 0;
}

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace zelta {
namespace {

TEST(FitAllocations, NoneInAWholeGrid) {
  FitPoints d;
  for (int i = 0; i < kMaxFitPoints; ++i) {
    const double Tr = 0.35 + 0.63 * i / (kMaxFitPoints - 1);
    d.add(Tr * 540.2, 20551.7 * VPRED(VPCOEF, 1.0 - Tr, 0.35) * (1.0 + 0.01 * std::sin(i)), 1);
  }
  VpFitter fitter;
  FitCoef C = kFitStart;
  const long before = g_allocations;
  for (std::int32_t k = -50; k <= 50; ++k)
    fitter.fit(d, C, TemperatureUnit::kelvin, grid_tc(560.0, 0.5, k));
  EXPECT_EQ(g_allocations, before);
  // The counter does count (a direct call, which the compiler may not elide).
  ::operator delete(::operator new(16));
  EXPECT_EQ(g_allocations, before + 1);
}

}  // namespace
}  // namespace zelta
