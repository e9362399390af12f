// Start-up and ZELTA.DAT faults, run in-process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "session_harness.hpp"

namespace {

using zelta::testing::run_session;
using zelta::testing::WorkDir;

TEST(StartUp, AnUnusableZeltaDatEndsWithStatus2AndOneLine) {
  struct Case {
    const char* what;
    const char* content;  // nullptr: no file here; ZELTA_DAT names a missing one
    const char* named;    // the file the line names
  };
  // Seven lines are one short of the eight header lines that the file needs even without records.
  const Case cases[] = {
      {"missing", nullptr, "absent.dat (named by ZELTA_DAT)"},
      {"empty", "", "ZELTA.DAT"},
      {"seven lines", "1\n2\n3\n4\n5\n6\n7\n", "ZELTA.DAT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir work(false);
    if (c.content) work.write("ZELTA.DAT", c.content);
    ::setenv("ZELTA_DAT", "absent.dat", 1);
    // ZELTA_DAT is set in every case, yet the last two expect the folder's own file to be named:
    // that file comes first. The variable belongs to the whole test process, so it is unset right
    // after the run.
    const auto result = run_session("-1\n");
    ::unsetenv("ZELTA_DAT");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.screen, "");
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    // Searching backwards from position 0 can match only there, which makes this a test of the
    // prefix.
    EXPECT_EQ(result.err.rfind(std::string("zelta: ") + c.named + ": ", 0), 0u) << result.err;
  }
}

TEST(StartUp, ADirectoryNamedZeltaDatIsUnusable) {
  WorkDir work(false);
  std::filesystem::create_directory(work.path() / "ZELTA.DAT");
  const auto result = run_session("-1\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("ZELTA.DAT"), std::string::npos);
}

TEST(StartUp, EightHeaderLinesAndNoRecordRun) {
  WorkDir work(false);
  work.write("ZELTA.DAT", "1\n2\n3\n4\n5\n6\n7\n8\n");
  // With no records, looking up 7 reaches the end of the file and asks again; -1 then leaves.
  const auto result = run_session("7\n-1\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.screen.find("End of ZELTA.DAT found.  Enter number again.\n"),
            std::string::npos);
}

TEST(Lookup, AMalformedRecordNamesItsLineAndTheFileIsRepositioned) {
  WorkDir work(false);
  work.write("ZELTA.DAT",
             "1\n2\n3\n4\n5\n6\n7\n8\n"
             "7 540.2 20551.7 .35 182.6 100.2 'n-Heptane'\n"
             "8 568.7 abc .40 216.4 114.2 'n-Octane'\n");
  const auto result = run_session("8\n7\n-1\n-1\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.screen.find("ZELTA.DAT, line 10: the record cannot be read"), std::string::npos)
      << result.screen;
  EXPECT_NE(result.screen.find("Component:  n-Heptane"), std::string::npos);
}

}  // namespace
