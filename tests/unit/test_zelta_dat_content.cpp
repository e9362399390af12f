// The shipped data/ZELTA.DAT as the program reads it: every record readable, the
// n-alkanes complete and in order, smooth in carbon number, and accurate against the
// VP equations and boiling points of its sources.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/saturation.hpp"
#include "datagen/equation_fit.hpp"
#include "datagen/recipe.hpp"
#include "datagen/sources.hpp"
#include "files/zelta_dat.hpp"
#include "text/fields.hpp"

namespace zelta {
namespace {

using datagen::SourceCompound;

const std::string kRoot = ZELTA_SOURCE_DIR;

class ShippedZeltaDat : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    auto dat = ZeltaDat::open(kRoot + "/data/ZELTA.DAT", error);
    ASSERT_TRUE(dat.has_value()) << error;
    for (;;) {
      DatRead r = dat->next();
      if (r.status == DatRead::Status::end_of_file) break;
      ASSERT_EQ(r.status, DatRead::Status::record) << "malformed record at line " << r.line;
      records_.push_back(r.record);
    }
    sources_ = datagen::read_sources(kRoot + "/data/sources");
  }

  static const DatRecord& alkane(int n) { return records_.at(static_cast<std::size_t>(n - 1)); }
  static const SourceCompound& source(int n) {
    return sources_.n_alkanes.at(static_cast<std::size_t>(n - 1));
  }

  static std::vector<DatRecord> records_;
  static datagen::Sources sources_;
};
std::vector<DatRecord> ShippedZeltaDat::records_;
datagen::Sources ShippedZeltaDat::sources_;

TEST_F(ShippedZeltaDat, HoldsTheHundredNAlkanesInOrderThenTheOtherHydrocarbons) {
  ASSERT_EQ(records_.size(), 100 + sources_.others.size());
  for (int n = 1; n <= 100; ++n) EXPECT_EQ(alkane(n).index, n);
  for (std::size_t i = 100; i < records_.size(); ++i) {
    EXPECT_EQ(records_[i].index, sources_.others[i - 100].index);
    if (i > 100) { EXPECT_GT(records_[i].index, records_[i - 1].index); }
  }
  EXPECT_EQ(records_[100].index, 101);
}

TEST_F(ShippedZeltaDat, NamesTheNAlkanesAsUsual) {
  const std::map<int, std::string> expected = {
      {1, "Methane"},   {2, "Ethane"},    {3, "Propane"},       {4, "n-Butane"},
      {5, "n-Pentane"}, {7, "n-Heptane"}, {16, "n-Hexadecane"}, {100, "n-Hectane"}};
  for (const auto& [n, name] : expected) EXPECT_EQ(fields::rtrim(alkane(n).NAME), name) << n;
  EXPECT_EQ(fields::rtrim(records_[100].NAME), "Benzene");
}

TEST_F(ShippedZeltaDat, MolecularWeightsComeFromTheFormula) {
  // CnH2n+2 with C = 12.011 and H = 1.008.
  for (int n : {1, 7, 30, 100}) EXPECT_NEAR(alkane(n).MW, 12.011 * n + 1.008 * (2 * n + 2), 5e-4);
  EXPECT_NEAR(records_[100].MW, 6 * 12.011 + 6 * 1.008, 5e-4);  // benzene
}

TEST_F(ShippedZeltaDat, MeltingPointsAreTheDatabaseValuesElseBroadhurst) {
  for (int n = 1; n <= 100; ++n) {
    SCOPED_TRACE(n);
    const auto& tm = source(n).Tm_K.value;
    EXPECT_NEAR(alkane(n).TM, tm ? *tm : 414.3 * (n - 1.5) / (n + 5.0), 5e-4);
  }
  // The WebBook values of C37 and C41, far below their neighbours, are not used.
  EXPECT_GT(alkane(37).TM, alkane(36).TM);
  EXPECT_GT(alkane(41).TM, alkane(40).TM);
}

TEST_F(ShippedZeltaDat, EvaluatedTcUpToC18AndTheTwuCurveJoinsThem) {
  for (int n = 1; n <= datagen::kLastEvaluatedTc; ++n)
    EXPECT_NEAR(alkane(n).TC, *source(n).Tc_K.value, 5e-4);
  // The scaled Twu curve stays within 1 % of every evaluated Tc above C18.
  for (int n = datagen::kLastEvaluatedTc + 1; n <= 100; ++n)
    if (source(n).Tc_K.value) { EXPECT_NEAR(alkane(n).TC / *source(n).Tc_K.value, 1.0, 0.01) << n; }
}

// A value zig-zags at n when its second difference is of the size of its first:
// a smooth series bends slowly compared with its rise or fall.
bool zig_zags(const std::vector<double>& x, std::size_t i) {
  const double second = x[i + 1] - 2.0 * x[i] + x[i - 1];
  const double first = (x[i + 1] - x[i - 1]) / 2.0;
  return std::fabs(second) > 0.6 * std::fabs(first);
}

TEST(ZigZagMeasure, FlagsTheEvaluatedPcOfC24ToC28) {
  // The Pc chosen from three databases, C23 to C28 [kPa]: up and down by 10 %.
  const std::vector<double> pc = {920, 870, 950, 800, 883, 800};
  for (std::size_t i = 1; i + 1 < pc.size(); ++i) EXPECT_TRUE(zig_zags(pc, i)) << i;
  const std::vector<double> smooth = {920, 875, 833, 794, 758, 724};
  for (std::size_t i = 1; i + 1 < smooth.size(); ++i) EXPECT_FALSE(zig_zags(smooth, i)) << i;
}

TEST_F(ShippedZeltaDat, TcRisesPcFallsAndOmRisesWithoutZigZag) {
  struct Case {
    const char* what;
    std::function<double(const DatRecord&)> value;
    int sign;   // +1 rises, -1 falls
    int first;  // carbon number from which the rule holds
  };
  const Case cases[] = {
      {"Tc", [](const DatRecord& r) { return r.TC; }, +1, 1},
      // Methane's Pc lies below ethane's, in every database.
      {"Pc", [](const DatRecord& r) { return r.PC; }, -1, 2},
      {"om", [](const DatRecord& r) { return r.OM; }, +1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> x;
    for (int n = 1; n <= 100; ++n) x.push_back(c.value(alkane(n)));
    for (int n = c.first + 1; n <= 100; ++n)
      EXPECT_GT(c.sign * (x[n - 1] - x[n - 2]), 0.0) << "from C" << n - 1 << " to C" << n;
    for (int n = c.first + 1; n < 100; ++n)
      EXPECT_FALSE(zig_zags(x, static_cast<std::size_t>(n - 1))) << "at C" << n;
  }
}

TEST_F(ShippedZeltaDat, FitsItsVpEquationsWithinAThirdOfAPercentUpToC20) {
  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE(n);
    const DatRecord& r = alkane(n);
    ASSERT_TRUE(source(n).vp.has_value());
    const auto range = datagen::fitted_range(*source(n).vp, r.TC);
    const auto dev = datagen::deviation(*source(n).vp, r.TC, r.PC, r.OM, range);
    EXPECT_LE(dev.aad_pct, 0.3);
    EXPECT_LE(dev.max_pct, 1.5);
  }
}

TEST_F(ShippedZeltaDat, BoilsAt760TorrWithinHalfAKelvinOfTheDatabaseUpToC30) {
  for (int n = 1; n <= 30; ++n) {
    SCOPED_TRACE(n);
    const DatRecord& r = alkane(n);
    const TsatResult t = tsat_solve(r.TC, r.PC, r.OM, 760.0);
    ASSERT_EQ(t.status, TsatResult::Status::ok);
    EXPECT_NEAR(t.T, *source(n).Tb_K.value, 0.5);
  }
  // n-Heptane boils at 98.4 C.
  EXPECT_NEAR(tsat_solve(alkane(7).TC, alkane(7).PC, alkane(7).OM, 760.0).T - 273.15, 98.4, 0.5);
}

TEST_F(ShippedZeltaDat, OtherHydrocarbonsBoilNearTheirDatabaseTb) {
  // Phenanthrene's DIPPR curve crosses 1 atm 1.5 K below the CRC Tb: allow 2.5 K.
  for (std::size_t i = 100; i < records_.size(); ++i) {
    const DatRecord& r = records_[i];
    SCOPED_TRACE(fields::rtrim(r.NAME));
    const TsatResult t = tsat_solve(r.TC, r.PC, r.OM, 760.0);
    ASSERT_EQ(t.status, TsatResult::Status::ok);
    EXPECT_NEAR(t.T, *sources_.others[i - 100].Tb_K.value, 2.5);
  }
}

}  // namespace
}  // namespace zelta
