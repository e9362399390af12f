// zelta --list on small ZELTA.DAT files: the table, and a record that cannot be read.
#include "commands/list.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "session_harness.hpp"

namespace zelta {
namespace {

using testing::kDatHeader;
using testing::WorkDir;

// What one listing leaves behind. The two streams are held apart so that a test can require an
// empty table beside a message, or a full table beside a warning.
struct Listed {
  int status;
  std::string out, err;
};

Listed list(const ZeltaDatSource& source) {
  std::ostringstream out, err;
  const int status = list_components(source, out, err);
  return {status, out.str(), err.str()};
}

// The first string is the path opened, the second the name that totals and messages show; here
// they are the same. The path is relative, so a test writes the file through its WorkDir before it
// lists.
const ZeltaDatSource kHere{"ZELTA.DAT", "ZELTA.DAT", "", ""};

TEST(ListComponents, OneAlignedLineARecordThenTheFileRead) {
  WorkDir work(false);
  // A record over two lines, one without Mw, a name too long for its column, and an
  // index wider than the column's heading.
  work.write("ZELTA.DAT", kDatHeader +
                              "   7   540.200   20551.69  0.3500  182.601  100.205  'n-Heptane'\n"
                              " 101  600.0  20000.0  0.5  250.0  -1\n"
                              "      'No Mw, over two lines'\n"
                              " 102  1012.9 1475.61 1.99189 387.514 1320.554\n"
                              "  'A name much too long for its column: fifty characters'\n"
                              " 1234567  -5 0 0 0 0 ''\n");
  const Listed r = list(kHere);
  EXPECT_EQ(r.status, 0);
  // Listed as it stands, and said to be of no use to a lookup.
  EXPECT_EQ(r.err,
            "zelta: warning: ZELTA.DAT, line 14: the record cannot be used (Tc = -5 K: not "
            "above 0 K).\n");
  // An Mw of -1 is shown as missing, but an Mw of 0 is a number and prints as .000. The long name
  // breaks between words, its first piece being 24 characters, and the total counts the record
  // warned about too.
  EXPECT_EQ(r.out,
            "  Index  Name                        Tc [K]  Pc [torr]      om   Tm [K]       Mw\n"
            "      7  n-Heptane                  540.200   20551.69  .35000  182.601  100.205\n"
            "    101  No Mw, over two lines      600.000   20000.00  .50000  250.000  missing\n"
            "    102  A name much too long for  1012.900    1475.61 1.99189  387.514 1320.554\n"
            "         its column: fifty\n"
            "         characters\n"
            "1234567                              -5.000        .00  .00000     .000     .000\n"
            "\n"
            "4 records in ZELTA.DAT\n");
  // Holds the table to 80 columns with no blanks at the line ends. The empty line before the total
  // must be let through first, because back() on an empty string is undefined.
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80u) << line;
    EXPECT_TRUE(line.empty() || line.back() != ' ') << line;
  }
}

TEST(ListComponents, AMalformedRecordNamesItsFileAndLineAndListsNothing) {
  struct Case {
    const char* what;
    std::string records;
    const char* message;
  };
  const Case cases[] = {
      {"text in a number",
       "   1 190.6 34495.3 0.012 90.7 16.0 'Methane'\n   2 305.3 x 0.1 90.4 30.1 'Ethane'\n",
       "zelta: ZELTA.DAT, line 10: the record cannot be read (seven values, the name in "
       "apostrophes).\n"},
      {"a name without apostrophes", "   1 190.6 34495.3 0.012 90.7 16.0 Methane\n",
       "zelta: ZELTA.DAT, line 9: the record cannot be read (seven values, the name in "
       "apostrophes).\n"},
      // The file ends inside the last record: a lookup stops there, a listing says so.
      {"a last name that never closes",
       "   1 190.6 34495.3 0.012 90.7 16.0 'Methane'\n   2 305.3 36741.2 0.1 90.4 30.1 'Eth\n",
       "zelta: ZELTA.DAT, line 10: the record cannot be read (seven values, the name in "
       "apostrophes).\n"},
      {"a last record without its name",
       "   1 190.6 34495.3 0.012 90.7 16.0 'Methane'\n   2 305.3\n  36741.2 0.1\n",
       "zelta: ZELTA.DAT, line 10: the record cannot be read (seven values, the name in "
       "apostrophes).\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir work(false);
    work.write("ZELTA.DAT", kDatHeader + c.records);
    const Listed r = list(kHere);
    EXPECT_EQ(r.status, kStatusZeltaDat);
    // Three of the cases have a good Methane record before the bad one, and still no row or
    // heading may reach the output.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.message);
  }
}

TEST(ListComponents, NamesTheFileReadAndSaysWhyThereIsNone) {
  WorkDir work(false);
  work.write("mine.dat", kDatHeader + "   1 190.6 34495.3 0.012 90.7 16.0 'Methane'\n");
  const Listed found = list({"mine.dat", "mine.dat (named by ZELTA_DAT)", "n", ""});
  EXPECT_EQ(found.status, 0);
  // The search text starts with the end of the last row and the empty line after it, and holds the
  // singular "1 record".
  EXPECT_NE(found.out.find("\n\n1 record in mine.dat (named by ZELTA_DAT)\n"), std::string::npos)
      << found.out;
  // A path that cannot be opened gives the shown name followed by the system's reason, and no
  // heading is written.
  const Listed unusable = list({"absent.dat", "absent.dat (named by ZELTA_DAT)", "n", ""});
  EXPECT_EQ(unusable.status, kStatusZeltaDat);
  EXPECT_EQ(unusable.out, "");
  EXPECT_EQ(unusable.err, "zelta: absent.dat (named by ZELTA_DAT): No such file or directory\n");
  // With no path there is nothing to open: the fourth string is the whole message and goes out as
  // it stands, without the "zelta: " in front.
  const Listed none = list({"", "", "", "no ZELTA.DAT anywhere\n"});
  EXPECT_EQ(none.status, kStatusZeltaDat);
  EXPECT_EQ(none.err, "no ZELTA.DAT anywhere\n");
}

}  // namespace
}  // namespace zelta
