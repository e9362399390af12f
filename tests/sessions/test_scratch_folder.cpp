// The scratch files (the statistics of a deviation file, the selected sets of a fit) are
// made in the folder that TMPDIR names, else in /tmp; the fit's holds no more points than
// the fit uses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "session_harness.hpp"
#include "system_faults.hpp"

using namespace zelta::testing;

namespace {

// TMPDIR set (or unset) for one scope, and put back as it was.
class TmpdirAs {
 public:
  explicit TmpdirAs(const std::optional<std::string>& value) {
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    if (value)
      ::setenv("TMPDIR", value->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }
  ~TmpdirAs() {
    if (old_)
      ::setenv("TMPDIR", old_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }
  TmpdirAs(const TmpdirAs&) = delete;
  TmpdirAs& operator=(const TmpdirAs&) = delete;

 private:
  std::optional<std::string> old_;
};

const std::string kData = "c1\nc2\nc3\n  25.0  47.1  1\n  50.0  141.0  1\n  75.0  340.0  1\n";
// The two runs that make a scratch file: a deviation file of DATA.DAT with its
// statistics, and a fit of DATA.DAT's selected set 1.
const std::string kDeviationRun =
    lines({"-3", "3", "1", "DATA.DAT", "DEV.TXT", "7", "1", "1", "1", "a run", "-1"});
const std::string kSelectedSetsFit = lines({"0", "6", "1", "4", "DATA.DAT", "FIT.REP", "a run", "1",
                                            "1", "545 0 0", "0", "545", "1", "-1", "-1"});

TEST(ScratchFolder, ScratchFilesAreMadeWhereTmpdirSays) {
  struct Operation {
    const char* what;
    std::string typed;
    const char* output;
  };
  const Operation operations[] = {
      {"deviation statistics", kDeviationRun, "DEV.TXT"},
      {"selected sets of a fit", kSelectedSetsFit, "FIT.REP"},
  };
  enum class Folder { unset, present, missing };
  for (const auto& op : operations) {
    for (const Folder folder : {Folder::unset, Folder::present, Folder::missing}) {
      SCOPED_TRACE(std::string(op.what) + ", TMPDIR " +
                   (folder == Folder::unset     ? "unset"
                    : folder == Folder::present ? "an empty folder"
                                                : "a folder that is not there"));
      WorkDir work;
      work.write("DATA.DAT", kData);
      std::filesystem::create_directory(work.path() / "scratch");
      std::optional<std::string> tmpdir;
      if (folder == Folder::present) tmpdir = (work.path() / "scratch").string();
      if (folder == Folder::missing) tmpdir = (work.path() / "gone").string();
      const TmpdirAs as(tmpdir);
      const SessionResult r = run_session(op.typed);
      if (folder == Folder::missing) {
        // The scratch file cannot be made there: a file error, nothing left behind.
        EXPECT_EQ(r.status, 3);
        EXPECT_TRUE(
            r.screen.ends_with("Error Number: 2  No such file or directory\n"
                               "Stop - Program terminated.\n"))
            << screen_tail(r.screen);
        EXPECT_FALSE(work.exists(op.output));
      } else {
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(work.exists(op.output));
      }
      EXPECT_TRUE(work.temporaries().empty());
      EXPECT_TRUE(std::filesystem::is_empty(work.path() / "scratch"));
      EXPECT_EQ(work.read("DATA.DAT"), kData);
    }
  }
}

TEST(ScratchFolder, AScratchFileThatCannotBeMadeIsAFileError) {
  const std::string operations[] = {kDeviationRun, kSelectedSetsFit};
  for (const auto& typed : operations) {
    WorkDir work;
    work.write("DATA.DAT", kData);
    SystemFaults full;
    full.fail_scratch_files();
    const SessionResult r = run_session(typed);
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(
        r.screen.ends_with("Error Number: 28  No space left on device\n"
                           "Stop - Program terminated.\n"))
        << screen_tail(r.screen);
    EXPECT_FALSE(work.exists("DEV.TXT"));
    EXPECT_FALSE(work.exists("FIT.REP"));
    EXPECT_TRUE(work.temporaries().empty());
  }
}

// n points of set 1 on an n-heptane-like curve, then one of set 2.
std::string set_one_of(int n) {
  std::ostringstream out;
  out << "c1\nc2\nc3\n";
  for (int i = 0; i < n; ++i) {
    const double t = -80.0 + 340.0 * i / (n - 1);
    out << t << " " << 760.0 * std::exp(10.0 * (1.0 - 371.6 / (t + 273.15))) << " 1\n";
  }
  return out.str() + "20 50 2\n";
}

TEST(ScratchFolder, TheSelectedSetsCopyStopsAtTheFitsPoints) {
  // Both fits use 300 points; the larger file's other 2700 must not reach the disk.
  std::size_t written[2] = {0, 0};
  const int points[2] = {300, 3000};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(points[i]);
    WorkDir work;
    work.write("DATA.DAT", set_one_of(points[i]));
    const SystemFaults counted;
    const SessionResult r = run_session(kSelectedSetsFit);
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(work.exists("FIT.REP"));
    written[i] = counted.bytes_written();
  }
  EXPECT_LT(written[1], written[0] + 2700) << written[0] << " then " << written[1];
}

}  // namespace
