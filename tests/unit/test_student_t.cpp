// The t and F quantiles of the refined Tc's interval against table values.
#include <gtest/gtest.h>

#include <cmath>

#include "core/student_t.hpp"

namespace zelta {
namespace {

TEST(StudentT, QuantilesMatchTheTables) {
  struct Case {
    double p;
    int n;
    double t;
  };
  // The tables' values to 16 digits (worked out in 30-digit arithmetic from the
  // regularized incomplete beta function).
  const Case cases[] = {
      {0.975, 1, 12.70620473617469},
      {0.975, 2, 4.302652729749462},
      {0.975, 3, 3.182446305283708},
      {0.975, 4, 2.776445105197793},
      {0.975, 5, 2.570581835636315},
      {0.975, 10, 2.228138851986274},
      {0.975, 27, 2.051830516480285},
      {0.975, 30, 2.042272456301238},
      {0.975, 100, 1.983971518523552},
      {0.975, 1000, 1.962339080826408},
      {0.95, 1, 6.313751514675037},
      {0.95, 7, 1.894578605090007},
      {0.995, 2, 9.924843200918289},
      {0.995, 15, 2.946712883475238},
      {0.75, 1, 1.0},
      {0.5, 9, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "p " << c.p << ", n " << c.n);
    EXPECT_NEAR(student_t_quantile(c.p, c.n), c.t, 1e-11 * std::max(1.0, c.t));
  }
}

TEST(StudentT, FOfOneDegreeMatchesTheTables) {
  struct Case {
    int n;
    double f;
  };
  // F(0.95; 1, n) from the tables of the F distribution, to 16 digits as above.
  const Case cases[] = {{1, 161.4476387975885},  {2, 18.51282051282051},  {3, 10.12796448601393},
                        {5, 6.607890973703369},  {10, 4.964602743730714}, {27, 4.210008468359755},
                        {60, 4.001191376754994}, {297, 3.872959156152201}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_NEAR(f_quantile_one(0.95, c.n), c.f, 1e-10 * c.f);
  }
}

TEST(StudentT, CentralMassIsTheClosedFormsAndRefusesNothingItCannotTake) {
  // n = 1 is Cauchy's: (2/pi) atan t; n = 2: t / sqrt(2 + t^2).
  for (const double t : {0.1, 1.0, 3.0, 40.0}) {
    EXPECT_NEAR(student_t_central_mass(t, 1), 2 / M_PI * std::atan(t), 1e-15);
    EXPECT_NEAR(student_t_central_mass(t, 2), t / std::sqrt(2 + t * t), 1e-15);
  }
  EXPECT_EQ(student_t_central_mass(0.0, 5), 0.0);
  EXPECT_EQ(student_t_central_mass(INFINITY, 5), 1.0);
  EXPECT_TRUE(std::isnan(student_t_quantile(0.975, 0)));
  EXPECT_TRUE(std::isnan(student_t_quantile(1.0, 3)));
  EXPECT_TRUE(std::isnan(student_t_quantile(NAN, 3)));
}

}  // namespace
}  // namespace zelta
