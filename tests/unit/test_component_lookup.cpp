// --component of the commands and --list over one small ZELTA.DAT: a component by index
// or name, the records that cannot be a fluid's refused with their line, and nothing
// written where a lookup is refused.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli.hpp"
#include "core/status.hpp"
#include "session_harness.hpp"

namespace zelta {
namespace {

using testing::kDatHeader;
using testing::WorkDir;

// The line numbers in the margin count from the top of the file, header included, and the expected
// messages quote them. Adding or moving a record therefore changes those messages. Index 120 has a
// zero Pc, and 150 appears twice, so these three records are the ones a lookup must refuse.
const std::string kRecords =
    "   1   190.564   34762.47  0.01374   90.693    16.043  'Methane'\n"    // line 9
    "   7   540.200   20522.46  0.34891  182.601   100.205  'n-Heptane'\n"  // 10
    " 107   572.100   26221.16  0.24065  146.550    98.189  'Methylcyclohexane'\n"
    " 113   543.800   19214.67  0.30248  165.790   114.232  'Isooctane (2,2,4-Trimethylpentane)'\n"
    " 120   500       0         0.3      100        50      'No pressure'\n"  // 13
    " 150   600       20000     0.5      250       120      'First'\n"        // 14
    " 150   610       21000     0.6      260       130      'Second'\n";      // 15

// The status is optional because the command line handler returns none when an interactive session
// should run instead.
struct Ran {
  std::optional<int> status;
  std::string out, err;
};

// Runs a command inside the test process with string streams in place of the real outputs. The
// views in args point into words, which is taken by value and so outlives the call.
Ran run(std::vector<std::string> words) {
  std::vector<std::string_view> args(words.begin(), words.end());
  std::ostringstream out, err;
  const auto status = handle_arguments(args, out, err);
  return {status, out.str(), err.str()};
}

// Each row is a full command line with its expected status, a fragment of standard output and the
// first line of standard error. Point and plot are given the same faulty lookups, so both must
// refuse them with the same words after their own name.
TEST(ComponentOption, AnIndexOrANameOnEveryCommand) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;  // a part of standard output
    std::string err;  // the first line of standard error; empty for none
  };
  // Shared by the point, plot and --list rows, so a lookup and the list must describe the bad
  // record identically, differing in the prefix alone.
  const std::string no_pc =
      "ZELTA.DAT, line 13: the record cannot be used (Pc = 0 torr: not above 0).";
  const std::string twice =
      "ZELTA.DAT, line 14: the record cannot be used (index 150 is also on line 15).";
  // A name is matched without regard to case, and part of it is enough if it fits one record:
  // METHYLC reaches 107 alone, whereas meth fits both 1 and 107 and is refused with the candidates
  // listed. An ambiguous or unknown name is a usage error, but a name or index that leads to an
  // unusable record blames ZELTA.DAT and has its own status.
  const Case cases[] = {
      {{"point", "--json", "--component", "7", "-t", "100"},
       kStatusOk,
       "\"index\": 7, \"name\": \"n-Heptane\"",
       ""},
      {{"point", "--json", "--component", "Heptane", "-t", "100"},
       kStatusOk,
       "\"index\": 7, \"name\": \"n-Heptane\"",
       ""},
      {{"point", "--json", "--component", "n-C7", "-t", "100"},
       kStatusOk,
       "\"index\": 7, \"name\": \"n-Heptane\"",
       ""},
      {{"point", "--json", "--component", "isooctane", "-t", "100"},
       kStatusOk,
       "\"index\": 113,",
       ""},
      {{"point", "--json", "--component", "METHYLC", "-t", "100"},
       kStatusOk,
       "\"index\": 107,",
       ""},
      {{"plot", "--script", "--component", "isooctane"}, kStatusOk, "Isooctane", ""},
      {{"point", "--component", "meth", "-t", "100"},
       kStatusUsage,
       "",
       "zelta point: ZELTA.DAT: 'meth' names 2 components: 1 Methane, 107 Methylcyclohexane; "
       "give more of the name, or the index"},
      {{"plot", "--component", "meth"},
       kStatusUsage,
       "",
       "zelta plot: ZELTA.DAT: 'meth' names 2 components: 1 Methane, 107 Methylcyclohexane; "
       "give more of the name, or the index"},
      {{"point", "--component", "benzene", "-t", "100"},
       kStatusUsage,
       "",
       "zelta point: no component named 'benzene' in ZELTA.DAT"},
      {{"point", "--component", "", "-t", "100"},
       kStatusUsage,
       "",
       "zelta point: --component needs an index or a name"},
      // The records that cannot be a fluid's: refused, by index and by name.
      {{"point", "--component", "120", "-t", "100"}, kStatusZeltaDat, "", "zelta point: " + no_pc},
      {{"point", "--component", "no pressure", "-t", "100"},
       kStatusZeltaDat,
       "",
       "zelta point: " + no_pc},
      {{"plot", "--component", "120"}, kStatusZeltaDat, "", "zelta plot: " + no_pc},
      {{"point", "--component", "150", "-t", "100"}, kStatusZeltaDat, "", "zelta point: " + twice},
      {{"plot", "--script", "--component", "150"}, kStatusZeltaDat, "", "zelta plot: " + twice},
      // Listed, with a warning for each.
      {{"--list"}, kStatusOk, "  150  Second", "zelta: warning: " + no_pc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    // A new folder for each row, so a file left behind by one command cannot affect the next or be
    // blamed on it.
    WorkDir work(false);
    work.write("ZELTA.DAT", kDatHeader + kRecords);
    const Ran r = run(c.args);
    // Without a status there is nothing to dereference, so the test stops here.
    ASSERT_TRUE(r.status.has_value());
    EXPECT_EQ(*r.status, c.status) << r.err;
    EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
    // Takes the text up to the first newline. When standard error is empty, find gives npos and
    // substr yields the empty string, which is what the successful rows expect.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.err);
    // A usage error is said in one form: its line, then the command's usage.
    if (c.status == kStatusUsage && c.args[0] != "--list") {
      EXPECT_NE(r.err.find("\nUsage: zelta " + c.args[0] + " "), std::string::npos) << r.err;
    }
    // Nothing is written beside the file read.
    EXPECT_EQ(work.names(), std::vector<std::string>{"ZELTA.DAT"});
  }
}

// Where the table above looks at the first warning, this compares the whole of standard error.
// Both records with index 150 get a warning, each pointing at the other's line, and the warnings
// follow the order of the file.
TEST(ComponentOption, TheListWarnsOfEveryRecordALookupRefuses) {
  WorkDir work(false);
  work.write("ZELTA.DAT", kDatHeader + kRecords);
  const Ran r = run({"--list"});
  EXPECT_EQ(r.status, kStatusOk);
  EXPECT_EQ(r.err,
            "zelta: warning: ZELTA.DAT, line 13: the record cannot be used (Pc = 0 torr: not "
            "above 0).\n"
            "zelta: warning: ZELTA.DAT, line 14: the record cannot be used (index 150 is also "
            "on line 15).\n"
            "zelta: warning: ZELTA.DAT, line 15: the record cannot be used (index 150 is also "
            "on line 14).\n");
  // The count takes in the three unusable records too: four good ones and three with warnings make
  // 7.
  EXPECT_NE(r.out.find("7 records in ZELTA.DAT"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace zelta
