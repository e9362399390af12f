// The fit on a real data file: n-heptane from the DIPPR equation, in Celsius and torr.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "core/fit.hpp"
#include "core/units.hpp"
#include "files/vp_data.hpp"

namespace zelta {
namespace {

FitPoints heptane() {
  std::ifstream in(std::string(ZELTA_TEST_DATA_DIR) + "/n-heptane_vp.dat");
  EXPECT_TRUE(in.is_open());
  DataFileReader r(in);
  r.skip_comments();
  FitPoints d;
  read_all_points(r, d);
  return d;
}

TEST(HeptaneFit, AtItsReferenceTcGivesASmallRms) {
  FitPoints d = heptane();
  ASSERT_EQ(d.size(), 30u);
  FitCoef C = kFitStart;
  VpFitter fitter;
  const FitAtTc r = fitter.fit(d, C, TemperatureUnit::celsius, 540.2);
  ASSERT_EQ(r.status, FitAtTc::Status::fitted);
  EXPECT_GE(static_cast<int>(r.INFO), 1);
  EXPECT_LE(static_cast<int>(r.INFO), 4);
  EXPECT_LT(r.stats.RMS1P, 2.0);
  EXPECT_LT(std::fabs(r.stats.BIAS1P), 0.1);
  // The critical constants of the compilation: 20551.7 torr and 0.35.
  EXPECT_NEAR(r.Pc, 20551.7, 0.03 * 20551.7);
  EXPECT_NEAR(r.om, 0.35, 0.02);
}

// The fit over a grid: RMS1P falls towards the Tc the data prefer, and the same Tc
// fitted from carried coefficients gives the same answer to the tolerance.
TEST(HeptaneFit, GridFitsAgreeWithFreshFits) {
  FitPoints d = heptane();
  VpFitter fitter;
  FitCoef carried = kFitStart;
  for (std::int32_t k = -2; k <= 2; ++k) {
    const double Tc = grid_tc(545.0, 5.0, k);
    const FitAtTc a = fitter.fit(d, carried, TemperatureUnit::celsius, Tc);
    FitCoef fresh = kFitStart;
    const FitAtTc b = fitter.fit(d, fresh, TemperatureUnit::celsius, Tc);
    SCOPED_TRACE(Tc);
    EXPECT_NEAR(a.Pc, b.Pc, 1e-6 * b.Pc);
    EXPECT_NEAR(a.om, b.om, 1e-6);
    EXPECT_NEAR(a.stats.RMS1P, b.stats.RMS1P, 1e-6);
  }
}

}  // namespace
}  // namespace zelta
