// The axes of the figures: log ranges rounded out to 1, 2 or 5 times a power of ten
// within a decade of the data, ticks of one form, nothing past the largest double.
#include "plots/axes.hpp"

#include <gtest/gtest.h>

namespace zelta::plots {
namespace {

Extent of(double lo, double hi) {
  Extent e;
  e.add(lo);
  e.add(hi);
  return e;
}

TEST(PlotAxes, ALogRangeRoundsOutToOneTwoOrFiveTimesAPowerOfTen) {
  struct Case {
    double lo, hi;       // of the data
    double bottom, top;  // of the axis
    const char* labels;  // the labelled ticks, on the page
  };
  const Case cases[] = {
      // n-heptane from -90 C to near Tc: seven decades, each labelled.
      {1.37032e-3, 1.96e4, 1e-3, 5e4, "10⁻³ 10⁻² 10⁻¹ 10⁰ 10¹ 10² 10³ 10⁴ "},
      // Less than two decades' powers inside: 1, 2 and 5 times them, all in one form.
      {4399.05, 25000, 2000, 5e4, "2×10³ 5×10³ 1×10⁴ 2×10⁴ 5×10⁴ "},
      // A value on a round one gets the margin beyond it.
      {100, 100, 50, 200, "5×10¹ 1×10² 2×10² "},
      // Sixteen decades: one power in two labelled.
      {1e-8, 1e7, 5e-9, 2e7, "10⁻⁸ 10⁻⁶ 10⁻⁴ 10⁻² 10⁰ 10² 10⁴ 10⁶ "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.labels);
    const auto [bottom, top] = log_range(of(c.lo, c.hi));
    EXPECT_NEAR(bottom / c.bottom, 1, 1e-9);
    EXPECT_NEAR(top / c.top, 1, 1e-9);
    EXPECT_LE(bottom, c.lo);
    EXPECT_GE(top, c.hi);
    std::string labels;
    for (const Tick& t : log_ticks(bottom, top, false))
      if (!t.minor) labels += t.label + " ";
    EXPECT_EQ(labels, c.labels);
  }
  // The preview writes the same powers without superscripts.
  std::string text;
  for (const Tick& t : log_ticks(1e-3, 1e2, true))
    if (!t.minor) text += t.label + " ";
  EXPECT_EQ(text, "1e-3 1e-2 1e-1 1e0 1e1 1e2 ");
}

TEST(PlotAxes, RangesStopShortOfInfinity) {
  const auto [bottom, top] = log_range(of(1.7e308, 1.7e308));
  EXPECT_TRUE(std::isfinite(top));
  EXPECT_GE(top, 1.7e308);
  EXPECT_LT(bottom, 1.7e308);
  for (const Tick& t : log_ticks(bottom, top, false)) EXPECT_TRUE(std::isfinite(t.at));
  const auto [left, right] = linear_range(of(-1.7e308, 1.7e308));
  EXPECT_TRUE(std::isfinite(left) && std::isfinite(right));
  const auto [one_lo, one_hi] = linear_range(of(5, 5));
  EXPECT_EQ(one_lo, 4);
  EXPECT_EQ(one_hi, 6);
}

}  // namespace
}  // namespace zelta::plots
