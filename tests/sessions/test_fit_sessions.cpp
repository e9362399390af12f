// Whole sessions of the VP data fit that golden transcripts cannot set up: injected
// write failures of the report and the scratch file, open failures that stop the
// program, and data files too long to keep as fixtures.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "files/file_table.hpp"
#include "session_harness.hpp"
#include "system_faults.hpp"

using namespace zelta::testing;

namespace {

// n points of an n-heptane-like curve in Celsius and torr, in sets 1 and 2.
std::string data_file(int n) {
  std::ostringstream out;
  out << "c1\nc2\nc3\n";
  for (int i = 0; i < n; ++i) {
    const double t = -80.0 + 340.0 * i / (n - 1);
    out << t << " " << 760.0 * std::exp(10.0 * (1.0 - 371.6 / (t + 273.15))) << " " << 1 + i % 2
        << "\n";
  }
  return out.str();
}

// The session up to the report name and description, for choice 3 or 4.
std::string start(const char* choice, const char* report = "FIT.REP") {
  return lines({"0", "6", "1", choice, "DATA.DAT", report, "a run"});
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

struct FailCase {
  const char* what;
  std::string typed;
  int nth;  // which write to any file fails
  const char* message;
  const char* then;  // what the screen shows after the message
};

TEST(FitSessions, FailedWritesRemoveTheReport) {
  // 1001 grid lines of some 80 bytes: the report's first block goes out during the grid,
  // the rest (the detailed block and the notes) at its finish.
  const std::string grid_run = lines({"545 0.01 500", "0", "545", "1", "-1", "-1"});
  const FailCase cases[] = {
      {"grid lines", start("3") + grid_run, 1,
       " Cannot write FIT.REP: No space left on device; the unfinished file is removed.",
       "I/O CALCULATION MODE MENU:"},
      {"detailed block", start("3") + grid_run, 2,
       " Cannot write FIT.REP: No space left on device; the unfinished file is removed.",
       "I/O CALCULATION MODE MENU:"},
      // The selected records go to the scratch file, written when it is read back.
      {"scratch file", start("4") + lines({"1", "2", "", "-1", "-1", "-1"}), 1,
       "Scratch file: Error Number: 28  No space left on device", "PARAMETER OPTIMIZATION MENU:"},
  };
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir work;
    work.write("DATA.DAT", data_file(30));
    SystemFaults faults;
    faults.fail_nth_write(c.nth);
    const SessionResult r = run_session(c.typed);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(work.exists("FIT.REP"));
    EXPECT_EQ(work.read("DATA.DAT"), data_file(30));
    const auto at = r.screen.find(std::string(c.message) + "\n");
    ASSERT_NE(at, std::string::npos) << r.screen.substr(r.screen.size() - 1500);
    EXPECT_NE(r.screen.find(c.then, at), std::string::npos);
  }
}

// A report that is dropped is removed whatever its writes did: no message.
TEST(FitSessions, FailedWriteOfADroppedReportSaysNothing) {
  WorkDir work;
  work.write("DATA.DAT", data_file(30));
  SystemFaults faults;
  faults.fail_nth_write(1);
  const SessionResult r = run_session(start("3") + lines({"545 0 0", "0", "545", "0", "-1", "-1"}));
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(work.exists("FIT.REP"));
  EXPECT_EQ(r.screen.find("Cannot write"), std::string::npos);
}

struct StopCase {
  const char* what;
  std::string typed;
  const char* error_line;
};

TEST(FitSessions, OtherOpenFailuresStopWithStatusThree) {
  const StopCase cases[] = {
      {"a folder as input", lines({"0", "6", "1", "3", "folder"}),
       "Error Number: 21  Is a directory"},
      {"a report in a missing folder", lines({"0", "6", "1", "3", "DATA.DAT", "none/FIT.REP"}),
       "Error Number: 2  No such file or directory"},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir work;
    std::filesystem::create_directory(work.path() / "folder");
    work.write("DATA.DAT", data_file(30));
    const SessionResult r = run_session(c.typed);
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.screen.find(std::string(c.error_line) + "\nStop - Program terminated.\n"),
              std::string::npos)
        << r.screen.substr(r.screen.size() - 300);
    EXPECT_EQ(work.read("DATA.DAT"), data_file(30));
  }
}

// A record line over the 16 MiB a line may hold ends the data there, as a record that
// cannot be read does, saying so: the values its first 16 MiB hold are not the line's.
TEST(FitSessions, ARecordLineOver16MiBEndsTheDataWithItsLine) {
  WorkDir work;
  const std::string data = data_file(30);
  std::size_t after_5 = 0;
  for (int i = 0; i < 5; ++i) after_5 = data.find('\n', after_5) + 1;
  // Lines 1 to 5 (three comments, two records), then blanks past the limit and a record.
  work.write("DATA.DAT", data.substr(0, after_5) + std::string(std::size_t{17} << 20, ' ') +
                             "100 700 1\n" + data.substr(after_5));
  const SessionResult r = run_session(start("3") + lines({"545 0 0", "0", "0", "-1", "-1"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.screen.find("  End of data at line 6 of DATA.DAT: the line is\n"
                          "  longer than the 16 MiB (16777216 bytes) a line may hold.\n"),
            std::string::npos)
      << r.screen;
  // The fit took the two records before it.
  EXPECT_NE(r.screen.find("     2\n"), std::string::npos);
}

// 301 points: both choices fit the first 300, as the note on the screen says.
TEST(FitSessions, ThreeHundredAndOnePointsFitTheFirst300) {
  for (const char* choice : {"3", "4"}) {
    SCOPED_TRACE(choice);
    WorkDir work;
    work.write("DATA.DAT", data_file(301));
    std::string typed = start(choice);
    if (std::string(choice) == "4") typed += lines({"2", "1", "2"});
    typed += lines({"545 0 0", "0", "0", "-1", "-1"});
    const SessionResult r = run_session(typed);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen.find("   300\n"), std::string::npos)
        << r.screen.substr(r.screen.size() - 2500);
    EXPECT_EQ(r.screen.find("   301\n"), std::string::npos);
  }
}

// The run the benchmark times: 101 grid lines and the final one, then the point
// calculations with the fitted parameters.
TEST(FitSessions, AGridOf101PointsOver300Points) {
  WorkDir work;
  work.write("DATA.DAT", data_file(300));
  const SessionResult r =
      run_session(start("3") + lines({"560 0.5 50", "0", "560", "0", "-1", "-1"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(count(r.screen, "   300\n"), 102);
  EXPECT_NE(r.screen.find("I/O CALCULATION MODE MENU:"), std::string::npos);
  EXPECT_FALSE(work.exists("FIT.REP"));
}

}  // namespace

namespace {

TEST(FitSessions, ADataTemperatureAtOrBelowZeroKelvinEndsTheRunAndDeletesTheReport) {
  WorkDir work;
  work.write("DATA.DAT", "c1\nc2\nc3\n100 1000 1\n-300 1 1\n150 3000 1\n");
  // Grid mode fails; the next run is in grid mode again and is left at its prompt.
  const auto result = run_session(start("3") + lines({"545 5 1", "", "-1", "-1", "-1"}));
  EXPECT_NE(result.screen.find("          A vapor pressure at T[C] =-300.00= T[K] =-26.85 is at "
                               "or below 0 K.\n"
                               "          Check the temperatures and the units of the data.\n"),
            std::string::npos)
      << result.screen;
  EXPECT_FALSE(work.exists("FIT.REP"));
  EXPECT_EQ(result.screen.find("nan"), std::string::npos);
}

}  // namespace

namespace {

TEST(FitSessions, AnIncrementNumberAbove1000IsAskedAgain) {
  WorkDir work;
  work.write("DATA.DAT", data_file(20));
  const auto result = run_session(start("3") + lines({"545 0.01 2147483647", "545 0.01 1001",
                                                      "545 0.01 1000", "0", "0", "-1", "-1"}));
  EXPECT_EQ(count(result.screen,
                  "At most 1000 increments on each side of the base.  Try again !\n"
                  "INPUT:  Initial Tc [K],  Grid Size [K],  Increment Number\n"),
            2)
      << result.screen;
  // The accepted grid runs its 2001 fits.
  EXPECT_EQ(count(result.screen, "   20\n"), 2001);
  EXPECT_FALSE(work.exists("FIT.REP"));
}

}  // namespace
