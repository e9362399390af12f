// Whole sessions around the file operations that golden transcripts cannot set up:
// injected write failures, end of input with an operation pending, unreadable and
// unwritable names, and the round trips checked by value.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "files/file_table.hpp"
#include "session_harness.hpp"
#include "system_faults.hpp"
#include "text/freeform.hpp"

namespace fs = std::filesystem;
using namespace zelta::testing;

namespace {

const std::string kData = " c1\n c2\n c3\n  25.0  14.1  1\n  50.0  49.5  1\n";

// The lines of the file between `from` (included) and the next line that is empty
// twice in a row.
std::vector<std::string> block(const std::string& text, const std::string& from) {
  std::vector<std::string> out;
  std::istringstream in(text.substr(text.find(from)));
  for (std::string line;
       std::getline(in, line) && !(line.empty() && !out.empty() && out.back().empty());)
    out.push_back(line);
  return out;
}

struct FailCase {
  const char* what;
  std::string typed;
  int nth;           // which write to any file fails
  const char* file;  // the output that must be gone
  const char* message;
};

// Files of less than a block go out in one write each: the output's at its finish, a
// scratch file's when it is rewound to be read back.
TEST(FileOperations, FailedWriteRemovesTheOutputAndReturnsToTheMainMenu) {
  const FailCase cases[] = {
      {"table", lines({"-3", "1", "VP.TXT", "8", "25", "25", "10", "0", "table", "-1"}), 1,
       "VP.TXT", " Cannot write VP.TXT: No space left on device; the unfinished file is removed."},
      {"deviations",
       lines({"-3", "3", "1", "DATA.TXT", "DEV.TXT", "8", "1", "1", "0", "devs", "-1"}), 1,
       "DEV.TXT",
       " Cannot write DEV.TXT: No space left on device; the unfinished file is removed."},
      // The scratch file is written when the statistics read it back, before the output.
      {"statistics scratch",
       lines({"-3", "3", "1", "DATA.TXT", "DEV.TXT", "8", "1", "1", "1", "devs", "-1"}), 1,
       "DEV.TXT",
       " Cannot write the statistics scratch file: No space left on device; DEV.TXT is "
       "removed."},
      {"deviations with statistics",
       lines({"-3", "3", "1", "DATA.TXT", "DEV.TXT", "8", "1", "1", "1", "devs", "-1"}), 2,
       "DEV.TXT",
       " Cannot write DEV.TXT: No space left on device; the unfinished file is removed."},
      {"statistics option", lines({"-3", "5", "DATA.TXT", "STAT.TXT", "case", "", "-1", "-1"}), 1,
       "STAT.TXT",
       " Cannot write STAT.TXT: No space left on device; the unfinished file is removed."},
  };
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir work;
    work.write("DATA.TXT", kData);
    SystemFaults faults;
    faults.fail_nth_write(c.nth);
    const SessionResult r = run_session(c.typed);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(work.exists(c.file));
    EXPECT_EQ(work.read("DATA.TXT"), kData);
    const auto at = r.screen.find(std::string(c.message) + "\n");
    ASSERT_NE(at, std::string::npos) << r.screen.substr(r.screen.size() - 1500);
    // Back at the MAIN MENU (or, for option 5, the pause and the file menu).
    EXPECT_NE(r.screen.find("MAIN MENU:   Select an Option and Press Enter", at),
              std::string::npos);
  }
}

// A table of 5000 lines of 40 bytes is three blocks and the rest: a write that fails,
// or writes half a block on a disk full from then on, at the first block, a middle one
// or the last (the finish) says so at the finish, removes the table and writes no more.
TEST(FileOperations, AFailedOrShortWriteOfAnyBlockOfATableRemovesIt) {
  const std::string typed =
      lines({"-3", "1", "VP.TXT", "8", "-50", "0.05", "4999", "0", "5000 lines", "-1"});
  const std::string message =
      " Cannot write VP.TXT: No space left on device; the unfinished file is removed.\n";
  std::string whole_screen;
  {
    WorkDir work;
    const SystemFaults counted;
    const SessionResult r = run_session(typed);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(counted.writes(), 4);
    const std::size_t size = work.read("VP.TXT").size();
    ASSERT_GT(size, 3 * zelta::kWriteBlock);
    ASSERT_LT(size, 4 * zelta::kWriteBlock);
    whole_screen = r.screen;
  }
  struct Case {
    const char* what;
    int nth;
    bool short_write;
  };
  const Case cases[] = {
      {"first block fails", 1, false},  {"first block short", 1, true},
      {"middle block fails", 2, false}, {"middle block short", 2, true},
      {"last block fails", 4, false},   {"last block short", 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir work;
    SystemFaults faults;
    if (c.short_write)
      faults.short_nth_write(c.nth);
    else
      faults.fail_nth_write(c.nth);
    const SessionResult r = run_session(typed);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(work.exists("VP.TXT"));
    EXPECT_TRUE(work.temporaries().empty());
    // No write after the failed one.
    EXPECT_EQ(faults.writes(), c.nth - (c.short_write ? 0 : 1));
    // The screen is the whole run's with the message before the menu that follows.
    const auto at =
        whole_screen.find("\n\n\nMAIN MENU:", whole_screen.find("Writing VPs into output file"));
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(r.screen, whole_screen.substr(0, at + 1) + message + whole_screen.substr(at + 1));
  }
}

TEST(FileOperations, EndOfInputWithAnOperationPendingRemovesItsOutput) {
  WorkDir work;
  work.write("DATA.TXT", kData);
  const SessionResult r = run_session(lines({"-3", "3", "2", "DATA.TXT", "PENDING.TXT"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(work.exists("PENDING.TXT"));
  EXPECT_EQ(work.read("DATA.TXT"), kData);
}

TEST(FileOperations, EndOfInputInsideAWriterRemovesItsOutput) {
  WorkDir work;
  const SessionResult r = run_session(lines({"-3", "2", "HV.TXT", "8", "25", "25"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(work.exists("HV.TXT"));
}

// A FIFO or a device named as data is refused and asked for again, at every input
// prompt; the open never waits for a writer (a timer would end the wait, and the run
// with an error) nor reads a device without end.
TEST(FileOperations, AnInputThatIsNotARegularFileIsAskedForAgain) {
  WorkDir work;
  ASSERT_EQ(::mkfifo("FIFO", 0600), 0);
  struct sigaction wake = {}, old = {};
  wake.sa_handler = [](int) {};  // no SA_RESTART: a blocked open returns EINTR
  ::sigaction(SIGALRM, &wake, &old);
  const std::string file_menu = "Give Name of Input Data File       (ENTER = exit) : ";
  const std::string fit = "Name Vapor Pres Data Input File (ENTER = exit): ";
  struct Case {
    const char* what;
    std::string typed;
    std::string prompt;
  };
  const Case cases[] = {
      {"statistics, a FIFO", lines({"-3", "5", "FIFO", "", "-1", "-1"}), file_menu},
      {"deviations, a device", lines({"-3", "3", "1", "/dev/null", "", "-1", "-1"}), file_menu},
      {"the fit, a FIFO", lines({"0", "6", "1", "3", "FIFO", "", "0", "-1", "-1", "-1"}), fit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    itimerval two_seconds{{0, 0}, {2, 0}}, off{};
    ::setitimer(ITIMER_REAL, &two_seconds, nullptr);
    const SessionResult r = run_session(c.typed);
    ::setitimer(ITIMER_REAL, &off, nullptr);
    EXPECT_EQ(r.status, 0) << r.screen.substr(r.screen.size() > 300 ? r.screen.size() - 300 : 0);
    EXPECT_NE(r.screen.find(c.prompt + "Not a regular file.  Try again !\n\n"), std::string::npos);
  }
  ::sigaction(SIGALRM, &old, nullptr);
}

struct StopCase {
  const char* what;
  std::string typed;
  const char* error_line;
};

TEST(FileOperations, OtherOpenFailuresStopWithStatusThree) {
  WorkDir work;
  fs::create_directory(work.path() / "folder");
  work.write("DATA.TXT", kData);
  const StopCase cases[] = {
      {"a folder as input", lines({"-3", "5", "folder"}), "Error Number: 21  Is a directory"},
      {"output in a missing folder", lines({"-3", "1", "none/OUT.TXT"}),
       "Error Number: 2  No such file or directory"},
      {"a path through a file", lines({"-3", "3", "1", "DATA.TXT/x"}),
       "Error Number: 20  Not a directory"},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.what);
    const SessionResult r = run_session(c.typed);
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.screen.find(std::string(c.error_line) + "\nStop - Program terminated.\n"),
              std::string::npos)
        << r.screen.substr(r.screen.size() - 300);
  }
}

TEST(FileOperations, UnwritableFolderStopsWithStatusThree) {
  WorkDir work;
  std::string name = "ro/OUT.TXT";
  if (::geteuid() == 0) {
    // Root writes into read-only folders; sysfs refuses creation even to root.
    if (::access("/sys", F_OK) != 0) GTEST_SKIP() << "no read-only folder for root";
    name = "/sys/zelta-test-output";
  } else {
    fs::create_directory(work.path() / "ro");
    ::chmod((work.path() / "ro").c_str(), 0555);
  }
  const SessionResult r = run_session(lines({"-3", "1", name.c_str()}));
  EXPECT_EQ(r.status, 3);
  const auto at = r.screen.find("Error Number: ");
  ASSERT_NE(at, std::string::npos);
  const int error = std::stoi(r.screen.substr(at + 14));
  EXPECT_TRUE(error == EACCES || error == EROFS || error == EPERM) << error;
  EXPECT_NE(r.screen.find("Stop - Program terminated.", at), std::string::npos);
}

// A VP table fed back as data gives deviations within the rounding of its six printed
// digits, with index 90 on every line; the statistics option on that deviation file
// gives back the figures of its own report.
TEST(FileOperations, RoundTripsOfTablesAndStatistics) {
  WorkDir work;
  const SessionResult r = run_session(lines(
      {"-3", "1", "TAB.TXT",           "8",  "3000", "4",       "500",      "36",      "12", "1",
       "3",  "0", "in R and atm",      "-3", "3",    "1",       "TAB.TXT",  "DEV.TXT", "8",  "1",
       "1",  "1", "the table as data", "-3", "5",    "DEV.TXT", "STAT.TXT", "again",   "",   "-1",
       "-1"}));
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream dev(work.read("DEV.TXT"));
  std::string line;
  for (int i = 0; i < 3; ++i) std::getline(dev, line);
  int points = 0;
  while (std::getline(dev, line)) {
    const auto f = zelta::freeform::split(line);
    ASSERT_EQ(f.size(), 3u) << line;
    const int index = *zelta::freeform::parse_int(f[2]);
    if (index == 0) break;
    ++points;
    EXPECT_EQ(index, 90);
    EXPECT_LE(std::fabs(*zelta::freeform::parse_real(f[1])), 100 * 0.5e-5 / (1 - 0.5e-5)) << line;
  }
  EXPECT_GT(points, 5);
  const auto own = block(work.read("DEV.TXT"), "           OVERALL STATISTICS :");
  const auto again = block(work.read("STAT.TXT"), "           OVERALL STATISTICS :");
  ASSERT_GE(own.size(), 6u);
  EXPECT_EQ(own, again);
}

}  // namespace

namespace {

// Methane at 4 K has a VP below 1e-99 torr, printed with a letterless exponent; the
// table still reads back whole, and so does the deviation file made from it.
TEST(FileOperations, RoundTripOfValuesBeyondTheTwoDigitExponent) {
  WorkDir work;
  const SessionResult r = run_session(lines({"-3",
                                             "1",
                                             "COLD.TXT",
                                             "1",
                                             "3000",
                                             "2",
                                             "4",
                                             "1",
                                             "3",
                                             "0",
                                             "methane, cold",
                                             "-3",
                                             "3",
                                             "1",
                                             "COLD.TXT",
                                             "DEV.TXT",
                                             "1",
                                             "1",
                                             "1",
                                             "1",
                                             "cold table as data",
                                             "-3",
                                             "5",
                                             "DEV.TXT",
                                             "STAT.TXT",
                                             "again",
                                             "",
                                             "-1",
                                             "-1"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.screen.find("End of data"), std::string::npos);
  const std::string table = work.read("COLD.TXT");
  const auto at = table.find("        4.000,");
  ASSERT_NE(at, std::string::npos);
  const std::string value = table.substr(at + 14 + 5, 12);
  EXPECT_EQ(value.find('E'), std::string::npos) << value;
  EXPECT_EQ(value.substr(8, 2), "-1") << value;
  const auto own = block(work.read("DEV.TXT"), "           OVERALL STATISTICS :");
  ASSERT_GE(own.size(), 6u);
  EXPECT_EQ(own[2], "             N          =    4");
  EXPECT_EQ(own, block(work.read("STAT.TXT"), "           OVERALL STATISTICS :"));
}

}  // namespace
