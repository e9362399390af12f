/*
 * Checks how reference fluids are taken from a small ZELTA.DAT: MIXALK blends two neighbouring
 * n-alkanes, GETREF picks one record by its index. The tests build a session over record strings,
 * make a lookup and compare the result and, in all but one test, the screen text. Reading the next
 * record afterwards shows whether the file was rewound, after a failure as well as a success.
 */
#include "screens/reference_fluids.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "session_harness.hpp"

namespace zelta {
namespace {

using testing::WorkDir;

const std::string kHexane = "   6   507.600   22689.37  0.3010  177.880   86.178  'n-Hexane'\n";
const std::string kHeptane = "   7   540.200   20551.69  0.3500  182.601  100.205  'n-Heptane'\n";
// Stands first in the file, so a next_index() of 101 after a lookup shows the rewind; a file left
// further down would give another record.
const std::string kFirst = " 101  600.0  20000.0  0.5  250.0  120.0 'First'\n";

// A session over a ZELTA.DAT of the given records, with nothing typed.
struct Fixture : testing::SessionOverRecords {
  using SessionOverRecords::SessionOverRecords;
  // The index of the record the file now stands at.
  std::int32_t next_index() { return dat->next().record.index; }
};

// 6.25 lies a quarter of the way from 6 to 7, so the weights are 0.75 and 0.25: Tc = 380.7 +
// 135.05 = 515.75 K.
TEST(Mixalk, MixesTheTwoNeighboursAndRewinds) {
  WorkDir work(false);
  Fixture f(kFirst + kHexane + kHeptane);
  const auto ref = MIXALK(*f.s, {6.25, 6, 7});
  ASSERT_TRUE(ref.has_value());
  EXPECT_NEAR(ref->TC, 0.75 * 507.6 + 0.25 * 540.2, 1e-9);
  EXPECT_NEAR(ref->PC, 0.75 * 22689.37 + 0.25 * 20551.69, 1e-7);
  EXPECT_NEAR(ref->OM, 0.75 * 0.301 + 0.25 * 0.35, 1e-12);
  EXPECT_EQ(f.out.str(), "");
  EXPECT_EQ(f.next_index(), 101);
}

TEST(Mixalk, FailuresSayWhyAndRewind) {
  struct Case {
    const char* why;
    std::string records;
    std::string screen;
  };
  const std::string eof = "End of ZELTA.DAT found.  Enter number again.\n\n";
  // The unreadable record has index 5, neither of the two asked for, and still ends the search.
  const Case cases[] = {
      {"second n-alkane missing", kFirst + kHexane, eof},
      {"first n-alkane missing", kFirst + kHeptane, eof},
      {"both missing", kFirst, eof},
      {"descending order", kFirst + kHeptane + kHexane,
       "ZELTA.DAT lists n-alkane 7 before n-alkane 6: the n-alkanes must stand in "
       "ascending order.\n\n"},
      {"a record that cannot be read", kFirst + " 5 1 2 x 4 5 'Bad'\n" + kHexane + kHeptane,
       "ZELTA.DAT, line 10: the record cannot be read (seven values, the name in "
       "apostrophes).\n\n"},
      {"an n-alkane whose values cannot be a fluid's",
       kFirst + "   6   507.600   -1  0.3010  177.880   86.178  'n-Hexane'\n" + kHeptane,
       "ZELTA.DAT, line 10: the record cannot be used (Pc = -1 torr: not above 0).\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    WorkDir work(false);
    Fixture f(c.records);
    EXPECT_FALSE(MIXALK(*f.s, {6.5, 6, 7}).has_value());
    EXPECT_EQ(f.out.str(), c.screen);
    EXPECT_EQ(f.next_index(), 101);
  }
}

// At 6.0 the second n-alkane has weight 0, so Tc is exactly that of the record taken for 6: 507.6,
// or 1.0 if the later duplicate won.
TEST(Mixalk, TheFirstOfTwoRecordsWithOneIndexCounts) {
  WorkDir work(false);
  Fixture f(kHexane + "   6   1.0   1.0  1.0  1.0  1.0  'Second hexane'\n" + kHeptane);
  const auto ref = MIXALK(*f.s, {6.0, 6, 7});
  ASSERT_TRUE(ref.has_value());
  EXPECT_EQ(ref->TC, 507.6);
}

TEST(Getref, FindsTheRecordAndShowsItsName) {
  WorkDir work(false);
  Fixture f(kFirst + kHexane + kHeptane);
  const auto ref = GETREF(*f.s, 7);
  ASSERT_TRUE(ref.has_value());
  EXPECT_EQ(ref->TC, 540.2);
  EXPECT_EQ(ref->PC, 20551.69);
  EXPECT_EQ(ref->OM, 0.35);
  EXPECT_EQ(f.out.str(), "\nComponent:  n-Heptane" + std::string(56, ' ') + "\n");
  EXPECT_EQ(f.next_index(), 101);
}

TEST(Getref, AnAbsentIndexEndsAtTheFileEnd) {
  WorkDir work(false);
  Fixture f(kFirst + kHexane);
  EXPECT_FALSE(GETREF(*f.s, 150).has_value());
  EXPECT_EQ(f.out.str(), "End of ZELTA.DAT found.  Enter number again.\n");
  EXPECT_EQ(f.next_index(), 101);
}

// The index matches, yet a Tc of 0 cannot serve as the divisor in T/Tc: the result is empty and
// the file is still rewound.
TEST(Getref, ARecordThatCannotBeAFluidIsNotTaken) {
  WorkDir work(false);
  Fixture f(kFirst + " 150  0  20000.0  0.5  250.0  120.0 'No Tc'\n" + kHexane);
  EXPECT_FALSE(GETREF(*f.s, 150).has_value());
  EXPECT_EQ(f.out.str(),
            "ZELTA.DAT, line 10: the record cannot be used (Tc = 0 K: not above 0 K).\n");
  EXPECT_EQ(f.next_index(), 101);
}

}  // namespace
}  // namespace zelta
