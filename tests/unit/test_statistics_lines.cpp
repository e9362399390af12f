// The statistics report blocks, column by column.
#include "reports/statistics_lines.hpp"

#include <gtest/gtest.h>

namespace zelta {
namespace {

// Feeds DeviationSets with set i under id i + 1: the first set gets size_of_first points, the
// others one each. Every deviation is -0.25, so RMS and AAD are .25 and BIAS is -.25 for each set
// and overall, and only the counts differ between tests. of(2, 1000) thus holds 1001 points, and
// of(0) adds none.
DeviationStatistics of(int sets, std::int64_t size_of_first = 1) {
  DeviationSets gather;
  for (int i = 0; i < sets; ++i)
    for (std::int64_t k = 0; k < (i == 0 ? size_of_first : 1); ++k) gather.add(-0.25, i + 1);
  return gather.result();
}

TEST(StatisticsReport, OverallBlock) {
  const std::vector<std::string> expected = {
      "           OVERALL STATISTICS :",
      "",
      "             N          =    1",
      "             RMS        =   .2500D+00",
      "             AAD        =   .2500D+00",
      "             BIAS       =  -.2500D+00",
      "",
      "",
  };
  EXPECT_EQ(overall_block(of(1)), expected);
}

TEST(StatisticsReport, OverallBlockWithoutPoints) {
  // With N at 0 the three figure lines are left out, but the two closing empty lines stay.
  const std::vector<std::string> expected = {"           OVERALL STATISTICS :", "",
                                             "             N          =    0", "", ""};
  EXPECT_EQ(overall_block(of(0)), expected);
}

// The result has no lines at all, not even the heading: one set's figures are the overall ones.
TEST(StatisticsReport, NoSetBlockForOneSet) { EXPECT_TRUE(set_block(of(1)).empty()); }

// A full group of four is followed by an empty line, the last smaller one is not;
// ids and counts end in column 33, values in column 37, columns 12 wide.
TEST(StatisticsReport, SetsInGroupsOfFour) {
  const std::vector<std::string> expected = {
      "           INDIVIDUAL SET STATISTICS :",
      "",
      "",
      "             SET ID :           1           2           3           4",
      "             NS         =       1           1           1           1",
      "             RMS        =   .2500D+00   .2500D+00   .2500D+00   .2500D+00",
      "             AAD        =   .2500D+00   .2500D+00   .2500D+00   .2500D+00",
      "             BIAS       =  -.2500D+00  -.2500D+00  -.2500D+00  -.2500D+00",
      "",
      "             SET ID :           5",
      "             NS         =       1",
      "             RMS        =   .2500D+00",
      "             AAD        =   .2500D+00",
      "             BIAS       =  -.2500D+00",
  };
  const auto lines = set_block(of(5));
  EXPECT_EQ(lines, expected);
  // find() counts from 0, so index 32 is column 33.
  EXPECT_EQ(lines[3].find('1'), 32u);
  EXPECT_EQ(lines[4].find('1'), 32u);
}

TEST(StatisticsReport, CountsBeyondTheirFieldAreAsterisks) {
  // The first set's 1000 points need four digits where NS has three, so asterisks fill the field.
  // The overall N has four: 1001 still fits, 10000 does not.
  const auto lines = set_block(of(2, 1000));
  EXPECT_EQ(lines[4], "             NS         =     ***           1");
  EXPECT_EQ(overall_block(of(2, 1000))[2], "             N          = 1001");
  EXPECT_EQ(overall_block(of(1, 10000))[2], "             N          = ****");
}

TEST(StatisticsReport, DefinitionsBlock) {
  const auto lines = definitions_block();
  // The indexing below does no range check, so a wrong line count must end the test here.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "  ");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "           STATISTICAL DEFINITIONS :");
  EXPECT_EQ(lines[6], "    RMS  =  Root Mean Square = Square Root ( ( Sum( Deviations**2 ) )/NS )");
  EXPECT_EQ(lines[7], "    AAD  =  Average Absolute Deviation = ( Sum( Absolute Deviations ) )/NS");
  EXPECT_EQ(lines[9], "    S.D. =  Standard Deviation = ( Square Root(NS/(NS-1) )*RMS");
}

}  // namespace
}  // namespace zelta
