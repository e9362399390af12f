// One fit at one Tc over 300 points (the terms and the solver) and a whole 101-point
// grid with the coefficients carried from fit to fit.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/correlation.hpp"
#include "core/fit.hpp"

namespace zelta {
namespace {

constexpr TemperatureUnit kKelvin = TemperatureUnit::kelvin;

// 300 points of an n-heptane-like fluid (Tc 540.2 K, Pc 20551.7 torr, om 0.35) from
// Tr 0.35 to 0.98, scattered by up to 1 % so that the solver has work to do.
FitPoints three_hundred_points() {
  FitPoints d;
  for (int i = 0; i < kMaxFitPoints; ++i) {
    const double Tr = 0.35 + 0.63 * i / (kMaxFitPoints - 1);
    const double scatter = 1.0 + 0.01 * std::sin(1.7 * i);
    d.add(Tr * 540.2, 20551.7 * VPRED(VPCOEF, 1.0 - Tr, 0.35) * scatter, 1);
  }
  return d;
}

// From the start pair each time: the longest a single fit takes.
void BM_FitOneTc300(benchmark::State& state) {
  const FitPoints d = three_hundred_points();
  VpFitter fitter;
  for (auto _ : state) {
    FitCoef C = kFitStart;
    const FitAtTc r = fitter.fit(d, C, kKelvin, 545.0);
    benchmark::DoNotOptimize(r.stats.RMS1P);
  }
}
BENCHMARK(BM_FitOneTc300)->Unit(benchmark::kMicrosecond);

// 560 K +- 50 steps of 0.5 K, every fit starting where the previous one ended.
void BM_Grid101Fits300(benchmark::State& state) {
  const FitPoints d = three_hundred_points();
  VpFitter fitter;
  for (auto _ : state) {
    FitCoef C = kFitStart;
    double sum = 0;
    for (std::int32_t k = -50; k <= 50; ++k) {
      const FitAtTc r = fitter.fit(d, C, kKelvin, grid_tc(560.0, 0.5, k));
      sum += r.stats.RMS1P;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Grid101Fits300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelta
