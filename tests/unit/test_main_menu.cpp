// The lookup of the main menu: every record read goes into the component.
#include "screens/main_menu.hpp"

#include <gtest/gtest.h>

#include "session_harness.hpp"
#include "text/fields.hpp"
#include "text/lines.hpp"

namespace zelta {
namespace {

using testing::WorkDir;

using Fixture = testing::SessionOverRecords;

TEST(Getcmp, EveryRecordReadGoesIntoTheComponent) {
  const std::string records =
      "   7   540.200   20551.69  0.3500  182.601  100.205  'n-Heptane'\n"
      " 101  600.0  20000.0  0.5  250.0  -1 'No Mw'\n"
      " 102  610.0  21000.0  0.6  260.0  130.0 'Last'\n";
  struct Case {
    std::string records;
    std::int32_t index;
    bool found;
    const char* name;  // the component's name afterwards
    double TC;
    std::optional<double> MW;
    const char* message;  // the screen
  };
  const std::string end = "End of ZELTA.DAT found.  Enter number again.\n";
  const Case cases[] = {
      {records, 7, true, "n-Heptane", 540.2, 100.205, ""},
      {records, 101, true, "No Mw", 600.0, std::nullopt, ""},
      // An absent index leaves the file's last record.
      {records, 150, false, "Last", 610.0, 130.0, end.c_str()},
      // A record that cannot be read ends the lookup at the record before it.
      {records + " 103 1 x 3 4 5 'Bad'\n", 103, false, "Last", 610.0, 130.0,
       "ZELTA.DAT, line 12: the record cannot be read (seven values, the name in "
       "apostrophes).\n"},
      // A record whose values cannot be a fluid's is not taken: the lookup ends at the
      // record before it, and says why.
      {records + " 103 620.0 0 0.5 250.0 100.0 'No Pc'\n", 103, false, "Last", 610.0, 130.0,
       "ZELTA.DAT, line 12: the record cannot be used (Pc = 0 torr: not above 0).\n"},
      // A line over the limit cannot be read whole: the lookup ends there, naming it.
      {records + std::string(kMaxLineLength + 1, ' ') + " 103 620 20000 .5 250 100 'Far'\n", 103,
       false, "Last", 610.0, 130.0,
       "ZELTA.DAT, line 12: longer than the 16 MiB (16777216 bytes) a line may hold.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    WorkDir work(false);
    Fixture f(c.records);
    Component& comp = f.session().state.comp;
    comp.MW = 55.0;
    EXPECT_EQ(GETCMP(f.session(), c.index), c.found);
    EXPECT_EQ(fields::rtrim(comp.NAME), c.name);
    EXPECT_EQ(comp.NAME.size(), kNameWidth);
    EXPECT_EQ(comp.TC, c.TC);
    EXPECT_EQ(comp.MW, c.MW);
    EXPECT_EQ(f.screen(), c.message);
    // The next lookup starts from the first record again.
    EXPECT_TRUE(GETCMP(f.session(), 7));
    EXPECT_EQ(comp.OM, 0.35);
  }
}

TEST(Getcmp, AnEmptyFileLeavesTheComponent) {
  WorkDir work(false);
  Fixture f("");
  Component& comp = f.session().state.comp;
  comp.TC = 123.0;
  EXPECT_FALSE(GETCMP(f.session(), 7));
  EXPECT_EQ(comp.TC, 123.0);
}

}  // namespace
}  // namespace zelta
