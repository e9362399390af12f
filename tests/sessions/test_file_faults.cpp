// File faults that only a live session meets: reads that fail part way, files that
// cannot be read, names that are folders, and files deleted or replaced by someone else
// while the program holds them. Each ends with a clear line, no unfinished output left,
// and nothing that existed before touched.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <streambuf>

#include "files/file_table.hpp"
#include "program.hpp"
#include "session_harness.hpp"
#include "system_faults.hpp"

namespace fs = std::filesystem;
using namespace zelta::testing;

namespace {

const std::string kData = " c1\n c2\n c3\n  25.0  14.1  1\n  50.0  49.5  1\n";

// A data file of `n` points, well over one 8192-byte read.
std::string big_data(int n) {
  std::string text = " c1\n c2\n c3\n";
  for (int i = 0; i < n; ++i) text += "  " + std::to_string(20 + i % 50) + ".0  14.1  1\n";
  return text;
}

const char* kStop = "Stop - Program terminated.\n";

struct ReadCase {
  const char* what;
  std::string typed;
  int nth;             // which read of any input or scratch file fails
  const char* output;  // the unfinished output that must be gone
  const char* cannot;  // the line that names the file
};

TEST(FileFaults, AReadThatFailsStopsWithStatus3AndRemovesTheOutput) {
  const ReadCase cases[] = {
      {"the first read of the data",
       lines({"-3", "3", "1", "DATA.TXT", "DEV.TXT", "8", "1", "1", "0", "d", "-1"}), 1, "DEV.TXT",
       " Cannot read DATA.TXT."},
      {"part way through the data",
       lines({"-3", "3", "1", "DATA.TXT", "DEV.TXT", "8", "1", "1", "0", "d", "-1"}), 3, "DEV.TXT",
       " Cannot read DATA.TXT."},
      {"part way through a deviation file",
       lines({"-3", "5", "DATA.TXT", "STAT.TXT", "case", "", "-1", "-1"}), 2, "STAT.TXT",
       " Cannot read DATA.TXT."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir work;
    const std::string data = big_data(3000);
    work.write("DATA.TXT", data);
    SystemFaults faults;
    faults.fail_nth_read(c.nth);
    const SessionResult r = run_session(c.typed);
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(
        r.screen.find(std::string(c.cannot) + "\nError Number: 5  Input/output error\n" + kStop),
        std::string::npos)
        << r.screen.substr(r.screen.size() > 400 ? r.screen.size() - 400 : 0);
    EXPECT_FALSE(work.exists(c.output));
    EXPECT_EQ(work.read("DATA.TXT"), data);
  }
}

TEST(FileFaults, AFailedReadOfTheStatisticsScratchFileIsNamedToo) {
  WorkDir work;
  work.write("DATA.TXT", kData);
  // The small data file takes two reads (its bytes, then the end); the third is the
  // scratch file's.
  SystemFaults faults;
  faults.fail_nth_read(3);
  const SessionResult r =
      run_session(lines({"-3", "3", "1", "DATA.TXT", "DEV.TXT", "8", "1", "1", "1", "d", "-1"}));
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.screen.find(" Cannot read a scratch file.\nError Number: 5"), std::string::npos);
  EXPECT_FALSE(work.exists("DEV.TXT"));
}

TEST(FileFaults, AnInputWithoutReadPermissionStopsWithStatus3) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  WorkDir work;
  work.write("DATA.TXT", kData);
  ::chmod("DATA.TXT", 0);
  const SessionResult r = run_session(lines({"-3", "5", "DATA.TXT"}));
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.screen.find("Error Number: 13  Permission denied\n"), std::string::npos);
}

TEST(FileFaults, AFolderNamedAsOutputExistsAndIsLeftAlone) {
  WorkDir work;
  fs::create_directory("OUT");
  work.write("OUT/keep.txt", "mine\n");
  const SessionResult r = run_session(lines({"-3", "1", "OUT", "", "-1", "-1"}));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.screen.find("File already exists.  Try again !\n"), std::string::npos);
  EXPECT_EQ(work.read("OUT/keep.txt"), "mine\n");
}

TEST(FileFaults, ANameHoldingANulByteOpensNoOtherFile) {
  using namespace std::string_literals;
  WorkDir work;
  work.write("ab", " c1\n c2\n c3\n 1 1 1\n");
  // The system would create "xy" for the output and read "ab" for the input.
  for (const std::string& typed : {"-3\n1\nxy\0cd\n"s, "-3\n5\nab\0\n"s}) {
    SCOPED_TRACE(typed);
    const SessionResult r = run_session(typed);
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.screen.find("Error Number: 22  Invalid argument\n"), std::string::npos);
    EXPECT_FALSE(work.exists("xy"));
  }
}

// Typed lines served one by one; an action can run just before a line is read, as
// if someone worked in the folder while the program waited at its prompt.
class ScriptBuf : public std::streambuf {
 public:
  struct Step {
    std::string line;
    std::function<void()> before = {};
  };
  explicit ScriptBuf(std::vector<Step> steps) : steps_(std::move(steps)) {}

 protected:
  int_type underflow() override {
    if (next_ == steps_.size()) return traits_type::eof();
    Step& step = steps_[next_++];
    if (step.before) step.before();
    current_ = step.line + "\n";
    setg(current_.data(), current_.data(), current_.data() + current_.size());
    return traits_type::to_int_type(current_[0]);
  }

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::string current_;
};

SessionResult run_script(std::vector<ScriptBuf::Step> steps) {
  ScriptBuf buf(std::move(steps));
  std::istream in(&buf);
  std::ostringstream out, err;
  SessionResult r;
  r.status = zelta::run(in, out, err, [](const std::string&) {});
  r.screen = out.str();
  r.err = err.str();
  return r;
}

std::vector<ScriptBuf::Step> table_steps(std::function<void()> before_selection) {
  return {{"-3"}, {"1"}, {"VP.TXT"}, {"8", std::move(before_selection)}, {"25"}, {"25"}, {"2"},
          {"0"},  {"d"}, {"-1"}};
}

// The pending output is written under its temporary name until it is finished.
std::string temporary_of(const std::string& name) {
  return "." + name + ".zelta-tmp-" + std::to_string(::getpid());
}

TEST(FileFaults, APendingOutputDeletedMeanwhileIsReportedNotKept) {
  WorkDir work;
  const SessionResult r = run_script(table_steps([] { fs::remove(temporary_of("VP.TXT")); }));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(
      r.screen.find(
          " Cannot write VP.TXT: No such file or directory; the unfinished file is removed.\n"),
      std::string::npos);
  EXPECT_FALSE(work.exists("VP.TXT"));
}

TEST(FileFaults, AFileThatTookThePendingOutputsTemporaryNameIsNotTouched) {
  WorkDir work;
  const std::string temporary = temporary_of("VP.TXT");
  const SessionResult r = run_script(table_steps([&] {
    fs::remove(temporary);
    work.write(temporary, "someone else's\n");
  }));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.screen.find(" Cannot write VP.TXT: "), std::string::npos);
  EXPECT_EQ(work.read(temporary), "someone else's\n");
  EXPECT_FALSE(work.exists("VP.TXT"));
}

// The name was free at the prompt; a file that took it meanwhile is never replaced,
// and the finished table is kept beside it under the name the screen gives.
TEST(FileFaults, AFileThatTookThePendingOutputsNameIsNeverOverwritten) {
  WorkDir work;
  const SessionResult r =
      run_script(table_steps([&] { work.write("VP.TXT", "someone else's\n"); }));
  EXPECT_EQ(r.status, 0);
  const std::string temporary = temporary_of("VP.TXT");
  EXPECT_NE(r.screen.find(" A file named VP.TXT appeared meanwhile and is left alone;\n"
                          " the output is kept as " +
                          temporary + ".\n"),
            std::string::npos)
      << r.screen;
  EXPECT_EQ(work.read("VP.TXT"), "someone else's\n");
  EXPECT_NE(work.read(temporary).find(" V.P. Params: Tc [K] = "), std::string::npos);
  // And quitting with it pending removes only our own file.
  fs::remove(temporary);
  fs::remove("VP.TXT");
  const SessionResult q = run_script(
      {{"-3"}, {"1"}, {"VP.TXT"}, {"-1", [&] { work.write("VP.TXT", "someone else's\n"); }}});
  EXPECT_EQ(q.status, 0);
  EXPECT_EQ(work.read("VP.TXT"), "someone else's\n");
  EXPECT_TRUE(work.temporaries().empty());
}

TEST(FileFaults, APendingInputDeletedMeanwhileIsStillReadWhole) {
  WorkDir work;
  work.write("DATA.TXT", kData);
  const SessionResult r = run_script({{"-3"},
                                      {"3"},
                                      {"1"},
                                      {"DATA.TXT"},
                                      {"DEV.TXT"},
                                      {"8", [] { fs::remove("DATA.TXT"); }},
                                      {"1"},
                                      {"1"},
                                      {"0"},
                                      {"d"},
                                      {"-1"}});
  EXPECT_EQ(r.status, 0);
  const std::string dev = work.read("DEV.TXT");
  EXPECT_NE(dev.find("  25.0"), std::string::npos) << dev;
  EXPECT_NE(dev.find("  50.0"), std::string::npos) << dev;
}

}  // namespace
