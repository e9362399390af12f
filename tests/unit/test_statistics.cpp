// Deviation statistics: grouping into sets and the pooled overall figures.
#include "core/statistics.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zelta {
namespace {

struct Point {
  double d;
  std::int32_t index;
};

DeviationStatistics of(const std::vector<Point>& points) {
  DeviationSets sets;
  for (const auto& p : points) sets.add(p.d, p.index);
  return sets.result();
}

TEST(DeviationSets, NoPointGivesNoSetAndNoFigures) {
  const auto stats = of({});
  EXPECT_EQ(stats.N, 0);
  EXPECT_TRUE(stats.sets.empty());
  EXPECT_EQ(stats.RMS, 0);
}

TEST(DeviationSets, OneSetFigures) {
  const auto stats = of({{1, 7}, {-2, 7}, {3, 7}, {-4, 7}});
  ASSERT_EQ(stats.sets.size(), 1u);
  const auto& set = stats.sets[0];
  EXPECT_EQ(set.id, 7);
  EXPECT_EQ(set.NS, 4);
  EXPECT_DOUBLE_EQ(set.RMS, std::sqrt(30.0 / 4));
  EXPECT_DOUBLE_EQ(set.AAD, 2.5);
  EXPECT_DOUBLE_EQ(set.BIAS, -0.5);
  EXPECT_EQ(stats.N, 4);
  EXPECT_DOUBLE_EQ(stats.RMS, set.RMS);
  EXPECT_DOUBLE_EQ(stats.AAD, set.AAD);
  EXPECT_DOUBLE_EQ(stats.BIAS, set.BIAS);
}

// A set is a run of one index; an index met again opens a new set of the same id.
TEST(DeviationSets, GroupsRunsOfOneIndex) {
  struct Case {
    const char* what;
    std::vector<Point> points;
    std::vector<std::int32_t> ids;
    std::vector<std::int64_t> sizes;
  };
  const Case cases[] = {
      {"1 1 2 1", {{1, 1}, {1, 1}, {1, 2}, {1, 1}}, {1, 2, 1}, {2, 1, 1}},
      {"90 and negative", {{1, 90}, {1, -3}, {1, -3}, {1, 90}}, {90, -3, 90}, {1, 2, 1}},
      {"five sets", {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}, {1, 2, 3, 4, 5}, {1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto stats = of(c.points);
    ASSERT_EQ(stats.sets.size(), c.ids.size());
    for (std::size_t i = 0; i < c.ids.size(); ++i) {
      EXPECT_EQ(stats.sets[i].id, c.ids[i]);
      EXPECT_EQ(stats.sets[i].NS, c.sizes[i]);
    }
  }
}

// Every point weighs the same, whatever the size of its set.
TEST(DeviationSets, OverallFiguresArePooledOverAllPoints) {
  const auto stats = of({{1, 1}, {1, 1}, {1, 1}, {-5, 2}});
  EXPECT_EQ(stats.N, 4);
  EXPECT_DOUBLE_EQ(stats.RMS, std::sqrt(28.0 / 4));
  EXPECT_DOUBLE_EQ(stats.AAD, 8.0 / 4);
  EXPECT_DOUBLE_EQ(stats.BIAS, -2.0 / 4);
  EXPECT_DOUBLE_EQ(stats.sets[1].RMS, 5);
}

// The infinite relative deviation counts like any other value.
TEST(DeviationSets, CountsTheInfiniteDeviation) {
  const auto stats = of({{1.0e6, 1}, {0, 1}});
  EXPECT_DOUBLE_EQ(stats.AAD, 5.0e5);
  EXPECT_DOUBLE_EQ(stats.BIAS, 5.0e5);
}

TEST(DeviationSets, NoLimitOnPointsOrSets) {
  DeviationSets sets;
  for (int i = 0; i < 5000; ++i) sets.add(0.5, i / 50 + 1);  // 100 sets of 50
  const auto stats = sets.result();
  EXPECT_EQ(stats.N, 5000);
  EXPECT_EQ(stats.sets.size(), 100u);
  EXPECT_DOUBLE_EQ(stats.RMS, 0.5);
}

}  // namespace
}  // namespace zelta
