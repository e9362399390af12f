// The fitter keeps what it derives from a point set (the temperatures in kelvin) from
// one fit to the next: reused across point sets and units, every figure of every grid
// row must be what the program gave before, and what a new fitter gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "core/fit.hpp"
#include "core/fit_grid.hpp"
#include "core/units.hpp"

namespace zelta {
namespace {

// Points of two sets as hexadecimal doubles: A has a point at P = 1 (ln P = 0) and a
// set of negative index; B is another fluid's.
constexpr double kAT[] = {
    0x1.4000000000000p+4, 0x1.a4d5dec513042p+4, 0x1.032c452610ca6p+5, 0x1.373849727fec7p+5,
    0x1.66696810c1322p+5, 0x1.9becc319e3202p+5, 0x1.c9c6ee9140caap+5, 0x1.003cfdf9802ddp+6,
    0x1.16a8e4fbffccdp+6, 0x1.326a5a09c810ap+6, 0x1.4889a79270eb4p+6, 0x1.647ad8bb244ddp+6,
    0x1.7a883c1db0344p+6, 0x1.966d29acfee80p+6, 0x1.aca4bf91a1ec1p+6, 0x1.c84263ec7eb07p+6,
    0x1.dedcec75e4d4ap+6, 0x1.f9fdefb9e2c98p+6, 0x1.0896249bd1443p+7, 0x1.15d2a0866dff9p+7,
    0x1.21c641b583a91p+7, 0x1.2e9fb4306c1a9p+7, 0x1.3afaf85bb5baap+7, 0x1.476a41527c417p+7,
    0x1.543015948b18fp+7, 0x1.603689e4c4ddbp+7, 0x1.6d615e3a67e4ap+7, 0x1.7908ac8c77b11p+7,
    0x1.868ae5445a612p+7, 0x1.91e45098a29dfp+7, 0x1.9fa95bd598582p+7, 0x1.aacc5b809bbd7p+7,
    0x1.b8ba54b3678bep+7, 0x1.c3c2b5d36cab9p+7, 0x1.d1bc75c1bb360p+7, 0x1.dcc8244cbc37fp+7,
    0x1.eaaf939559df3p+7, 0x1.f5dc3828dddb2p+7, 0x1.01ca5a74a6089p+8, 0x1.077eabfbced6bp+8};
// Paired with kAT by position. The eighth value, P = 1, stands between neighbours of about 160 and
// 259, far off the curve, so large relative errors in the rows recorded for A are to be expected.
constexpr double kAP[] = {
    0x1.0ca7a5c0ee73bp+5,  0x1.6fc0f9dfbaed2p+5,  0x1.d76ac5d356870p+5,  0x1.3398b7b4182b8p+6,
    0x1.93dd33b9c1c7dp+6,  0x1.08f9ecb034696p+7,  0x1.40278271a1991p+7,  0x1.0000000000000p+0,
    0x1.031ac3cdf4de5p+8,  0x1.4580f1d972fa1p+8,  0x1.7c2363b7462bcp+8,  0x1.e2bec4829bd88p+8,
    0x1.249737e74cdfap+9,  0x1.6037308db64fbp+9,  0x1.9616b7d39d390p+9,  0x1.f982f90d07fb5p+9,
    0x1.2960b32eab91bp+10, 0x1.58c6b30c535aap+10, 0x1.8e1359481f933p+10, 0x1.e28c392abc55ap+10,
    0x1.14d05adef325fp+11, 0x1.37f883b005529p+11, 0x1.6ad4d363e38f1p+11, 0x1.aa2ebf5b2cabdp+11,
    0x1.ded96de990afap+11, 0x1.095cf72daba84p+12, 0x1.363d0985b337cp+12, 0x1.608c09f1a649ap+12,
    0x1.85b5401d93cffp+12, 0x1.ad926a3f264e1p+12, 0x1.f4ef86e11da7cp+12, 0x1.140598e211908p+13,
    0x1.2dc01781d67fcp+13, 0x1.4d7dc757b5081p+13, 0x1.7ffb849da223dp+13, 0x1.9cd4e76dc31edp+13,
    0x1.c0cb855171af1p+13, 0x1.f2e4de97eec04p+13, 0x1.1902b23fd2543p+14, 0x1.29436108db74ap+14};
// 15 points of index 1, 18 of index 2 and 7 of index -3. The recorded N for A is 40, so the
// statistics count the points of negative index too.
constexpr std::int32_t kAId[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  1,  2,  2,  2,  2,  2,
                                 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, -3, -3, -3, -3, -3, -3, -3};
// 25 temperatures from 60 to 252 in steps of 8. B differs from A in size as well as in values, so
// going from one to the other changes the number of temperatures the fitter has to keep.
constexpr double kBT[] = {
    0x1.e000000000000p+5, 0x1.1000000000000p+6, 0x1.3000000000000p+6, 0x1.5000000000000p+6,
    0x1.7000000000000p+6, 0x1.9000000000000p+6, 0x1.b000000000000p+6, 0x1.d000000000000p+6,
    0x1.f000000000000p+6, 0x1.0800000000000p+7, 0x1.1800000000000p+7, 0x1.2800000000000p+7,
    0x1.3800000000000p+7, 0x1.4800000000000p+7, 0x1.5800000000000p+7, 0x1.6800000000000p+7,
    0x1.7800000000000p+7, 0x1.8800000000000p+7, 0x1.9800000000000p+7, 0x1.a800000000000p+7,
    0x1.b800000000000p+7, 0x1.c800000000000p+7, 0x1.d800000000000p+7, 0x1.e800000000000p+7,
    0x1.f800000000000p+7};
constexpr double kBP[] = {
    0x1.629489ef72075p+7,  0x1.ec17874b0f988p+7,  0x1.45b9e9a5efc5dp+8,  0x1.a73c5ca76d3cep+8,
    0x1.1afbab5e7a0a7p+9,  0x1.64670d095906ep+9,  0x1.c6f8378c833cdp+9,  0x1.244a67dfa2b10p+10,
    0x1.634c9f6e72819p+10, 0x1.bfdc923239d92p+10, 0x1.1413834b32a55p+11, 0x1.48d2962d39a44p+11,
    0x1.9876737585035p+11, 0x1.e49603abf6c9cp+11, 0x1.1e4ee08b93213p+12, 0x1.5c53e6b71f93bp+12,
    0x1.90d27ecfe1636p+12, 0x1.d91ffeaef559cp+12, 0x1.18132fe3c67b9p+13, 0x1.3c3e87824197ep+13,
    0x1.74e27c809f057p+13, 0x1.ac44b09c222f2p+13, 0x1.e05d675c36e49p+13, 0x1.19470e2a3dbf4p+14,
    0x1.3a1647dbe01ecp+14};
// One index for the whole set, and one that A does not use.
constexpr std::int32_t kBId[] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
                                 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};

// Every figure of the grid 560 +- 0.5 K from the start pair, as the program gave it
// before the temperatures in kelvin were kept per point set and the statistics'
// divisions were taken in a loop of their own: Pc, om, RMS1P, AAD1P, BIAS1P, RMSY,
// RMS1Y, RMSP, N, INFO.
struct RecordedRow {
  // The rows below are filled by position, so a member moved or added here must be moved or added
  // in each of them. Nearly all the members are doubles, and the compiler would not notice two of
  // them swapped.
  double Tc, Pc, om, RMS1P, AAD1P, BIAS1P, RMSY, RMS1Y, RMSP;
  std::int32_t N;
  int INFO;
};
// Set A read as Celsius. Rows are in the order fit_grid returns them, rising Tc, because
// expect_recorded compares by position. The middle row has Pc of about 25377 and om of about
// 0.389.
constexpr RecordedRow kAC[] = {
    {559.5, 0x1.89e9bddf0ffddp+14, 0x1.8f6d7931545f3p-2, 0x1.40045685c5c66p+11,
     0x1.a0ba952cc9223p+8, 0x1.88d7531172e3ap+8, 0x1.a7eed3609335ep-1, 0x1.1ec5822e65113p+2,
     0x1.64b40ce5cb5fcp+8, 40, 1},
    {560.0, 0x1.8c87b18cf8525p+14, 0x1.8dffc8e27eb3fp-2, 0x1.3fff94a5aa342p+11,
     0x1.a0b46f837fb6ep+8, 0x1.88d16fa8e24f5p+8, 0x1.a7ed85f63f4bdp-1, 0x1.1ec0655c04549p+2,
     0x1.6491608b2981dp+8, 40, 1},
    {560.5, 0x1.8f29023c0c0b4p+14, 0x1.8c932d76cbc88p-2, 0x1.3ffad1e65da34p+11,
     0x1.a0ae470e267f3p+8, 0x1.88cb8cd7f95b5p+8, 0x1.a7ec37b495cb1p-1, 0x1.1ebb43778acbfp+2,
     0x1.646c55bbe2574p+8, 40, 1},
};
constexpr RecordedRow kBC[] = {
    {559.5, 0x1.ef85c12be9048p+14, 0x1.95e3172069cb2p-2, 0x1.5f1da99151c27p+1, 0x1.2e6dec5f6c059p+1,
     0x1.35c519892ce2ep-5, 0x1.c33136dd178c8p-6, 0x1.92980d080dd2bp-2, 0x1.f08144e6efbe0p+7, 25, 1},
    {560.0, 0x1.f2cb39c7bd418p+14, 0x1.9468a55dba8a6p-2, 0x1.5f10a631b5c5dp+1, 0x1.2e65ca1f7cf2ap+1,
     0x1.35ae80c67bbeep-5, 0x1.c320e20a8bf81p-6, 0x1.927a984ecfcb7p-2, 0x1.f0bc77183f230p+7, 25, 1},
    {560.5, 0x1.f614b956a459cp+14, 0x1.92ef40c9d2642p-2, 0x1.5f02b57fa6997p+1, 0x1.2e5cd5fda80d8p+1,
     0x1.35964251fdaeep-5, 0x1.c30f57f40db65p-6, 0x1.925c2f0b9c8f6p-2, 0x1.f0f53fc56100fp+7, 25, 1},
};
// The same numbers as A read as Fahrenheit, Tc included: 560 is then about 566.5 K instead of
// 833.15 K. Pc at 560 comes out near 628000 against about 25377 in Celsius, so temperatures kept
// from the wrong unit could not pass unnoticed.
constexpr RecordedRow kAF[] = {
    {559.5, 0x1.3063698b89d05p+19, 0x1.1bea9b61935e5p-1, 0x1.2c0552a25d2f8p+11,
     0x1.8b8221f5f17d8p+8, 0x1.73df177f2b010p+8, 0x1.a4b88d4a843f0p-1, 0x1.049a7f2c744f8p+2,
     0x1.46eb685abaaa4p+10, 40, 1},
    {560.0, 0x1.32c45e838c4a0p+19, 0x1.1b1b92aea0856p-1, 0x1.2c0296459afdcp+11,
     0x1.8b801c8d1b66bp+8, 0x1.73dc9e30ed518p+8, 0x1.a4b8fb892d441p-1, 0x1.049869fe6dd18p+2,
     0x1.4746c19bcf825p+10, 40, 1},
    {560.5, 0x1.3529377cb40cbp+19, 0x1.1a4d297995e8cp-1, 0x1.2bffdade9796ap+11,
     0x1.8b7e1825995ebp+8, 0x1.73da25feb1db2p+8, 0x1.a4b96a208d77dp-1, 0x1.0496563030767p+2,
     0x1.47a21226ba6e6p+10, 40, 1},
};

// The three arrays share one N, so arrays of unequal length do not compile.
template <std::size_t N>
FitPoints points_of(const double (&T)[N], const double (&P)[N], const std::int32_t (&id)[N]) {
  FitPoints d;
  for (std::size_t j = 0; j < N; ++j) d.add(T[j], P[j], id[j]);
  return d;
}

template <std::size_t N>
void expect_recorded(const std::vector<GridFit>& grid, const RecordedRow (&recorded)[N]) {
  // The size is asserted first because the loop indexes the grid by the recorded rows. A failed
  // assertion leaves only this helper, and the calling test goes on to its next grid.
  ASSERT_EQ(grid.size(), N);
  for (std::size_t k = 0; k < N; ++k) {
    const RecordedRow& e = recorded[k];
    const GridFit& g = grid[k];
    SCOPED_TRACE(e.Tc);
    ASSERT_EQ(g.fit.status, FitAtTc::Status::fitted);
    const FitStats& s = g.fit.stats;
    // From here on doubles are compared with no tolerance, down to the last bit. Summing in
    // another order or letting the compiler fuse a multiply and an add can fail these lines even
    // where the result is just as accurate.
    EXPECT_EQ(g.Tc, e.Tc);
    EXPECT_EQ(g.fit.Pc, e.Pc);
    EXPECT_EQ(g.fit.om, e.om);
    EXPECT_EQ(s.RMS1P, e.RMS1P);
    EXPECT_EQ(s.AAD1P, e.AAD1P);
    EXPECT_EQ(s.BIAS1P, e.BIAS1P);
    EXPECT_EQ(s.RMSY, e.RMSY);
    EXPECT_EQ(s.RMS1Y, e.RMS1Y);
    EXPECT_EQ(s.RMSP, e.RMSP);
    EXPECT_EQ(s.N, e.N);
    EXPECT_EQ(static_cast<int>(g.fit.INFO), e.INFO);
  }
}

// The coefficients start from kFitStart at every call, so the fitter itself is the only thing that
// can carry state from one grid to the next. A count of 1 gives three rows: 559.5, 560 and 560.5.
std::vector<GridFit> grid_of(VpFitter& fitter, const FitPoints& d, TemperatureUnit unit) {
  FitCoef C = kFitStart;
  return fit_grid(fitter, d, C, unit, 560.0, 0.5, 1);
}

TEST(FitterReuse, EveryFigureAsRecordedAcrossPointSetsAndUnits) {
  const FitPoints a = points_of(kAT, kAP, kAId);
  const FitPoints b = points_of(kBT, kBP, kBId);
  // C is a temperature unit in this test, not the fit coefficients that bear the same name in
  // grid_of.
  constexpr auto C = TemperatureUnit::celsius;
  constexpr auto F = TemperatureUnit::fahrenheit;
  {
    SCOPED_TRACE("one fitter: A in C, B in C, A in F, A in C again");
    VpFitter fitter;
    expect_recorded(grid_of(fitter, a, C), kAC);
    expect_recorded(grid_of(fitter, b, C), kBC);
    // The point set comes back in another unit, so what is kept must depend on the unit as well as
    // on the points.
    expect_recorded(grid_of(fitter, a, F), kAF);
    // Returning to the first pair shows that neither B nor the Fahrenheit run left anything behind
    // that alters the figures.
    expect_recorded(grid_of(fitter, a, C), kAC);
  }
  {
    SCOPED_TRACE("a new fitter for each");
    // Each fitter here does a single grid, so a failure in this block points to the arithmetic of
    // the fit, while a failure in the block above alone points to reuse.
    VpFitter f1, f2, f3;
    expect_recorded(grid_of(f1, b, C), kBC);
    expect_recorded(grid_of(f2, a, F), kAF);
    expect_recorded(grid_of(f3, a, C), kAC);
  }
}

// A set changed between two fits, the same size in the same place in memory (its room
// is reserved when it is made), is converted again: the grid is a new fitter's, not the one of the
// set before.
TEST(FitterReuse, AChangedSetIsConvertedAgain) {
  constexpr auto C = TemperatureUnit::celsius;
  VpFitter fitter;
  FitPoints d = points_of(kAT, kAP, kAId);
  // This first grid makes the fitter keep the temperatures of the unshifted set. Without it there
  // would be nothing stale to detect.
  expect_recorded(grid_of(fitter, d, C), kAC);
  d.clear();
  // Only T changes, the first point going from 20 to 16, while the pressures, the indices and the
  // count of 40 stay as they were. Neither the address nor the size of the set can therefore tell
  // the fitter that it changed.
  for (std::size_t j = 0; j < std::size(kAT); ++j) d.add(kAT[j] - 4.0, kAP[j], kAId[j]);
  const std::vector<GridFit> reused = grid_of(fitter, d, C);
  VpFitter fresh;
  const std::vector<GridFit> anew = grid_of(fresh, d, C);
  ASSERT_EQ(reused.size(), anew.size());
  for (std::size_t k = 0; k < anew.size(); ++k) {
    // Shows that the 4 degree shift really moves the answer. If it did not, the equalities below
    // would hold even for temperatures that were never converted again.
    EXPECT_NE(reused[k].fit.Pc, kAC[k].Pc);
    EXPECT_EQ(reused[k].fit.Pc, anew[k].fit.Pc);
    EXPECT_EQ(reused[k].fit.om, anew[k].fit.om);
    EXPECT_EQ(reused[k].fit.stats.RMS1P, anew[k].fit.stats.RMS1P);
    EXPECT_EQ(reused[k].fit.stats.RMS1Y, anew[k].fit.stats.RMS1Y);
  }
}

}  // namespace
}  // namespace zelta
