// How a run ends when something below the screens fails in a way no prompt handles:
// an exception of the library (out of memory among them) and the reading of the
// answers. Each ends with one line on standard error and a status of its own, with no
// unfinished output left.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "program.hpp"
#include "session_harness.hpp"
#include "system_faults.hpp"

using namespace zelta::testing;

namespace {

// A pending VP table (its output created, its data not yet written), then the notes,
// whose pause hands a command to the shell.
const std::string kPendingThenPause = lines({"-3", "1", "VPC.TXT", "-2", "ls"});

TEST(RunEndings, AnExceptionFromBelowEndsWithStatus70AndRemovesThePendingOutput) {
  struct Case {
    const char* what;
    std::function<void()> fault;
    std::string err;
  };
  const Case cases[] = {
      {"out of memory", [] { throw std::bad_alloc(); }, "zelta: out of memory\n"},
      {"a library error", [] { throw std::length_error("basic_string::_M_create"); },
       "zelta: internal error: basic_string::_M_create\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir work;
    std::istringstream in(kPendingThenPause);
    std::ostringstream out, err;
    bool created = false;
    const int status = zelta::run(in, out, err, [&](const std::string&) {
      created = work.temporaries().size() == 1;
      c.fault();
    });
    EXPECT_TRUE(created);
    EXPECT_EQ(status, zelta::kStatusInternal);
    EXPECT_EQ(err.str(), c.err);
    EXPECT_FALSE(work.exists("VPC.TXT"));
    EXPECT_TRUE(work.temporaries().empty());
  }
}

// Answers that end with a read error, as standard input does on EIO.
class FailingAnswers : public std::streambuf {
 public:
  explicit FailingAnswers(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw zelta::InputError(EIO); }

 private:
  std::string text_;
};

TEST(RunEndings, AReadErrorOnTheAnswersIsNotTheEndOfInput) {
  WorkDir work;
  FailingAnswers answers(lines({"-3", "1", "VPC.TXT"}));
  std::istream in(&answers);
  std::ostringstream out, err;
  const int status = zelta::run(in, out, err, [](const std::string&) {});
  EXPECT_EQ(status, zelta::kStatusStream);
  EXPECT_EQ(err.str(), "zelta: standard input: Input/output error\n");
  EXPECT_FALSE(work.exists("VPC.TXT"));
  // The prompt's line is ended before the stop line, as at the end of the input.
  EXPECT_TRUE(out.str().ends_with(":   \nStop - Program terminated.\n")) << out.str();
}

// ZELTA.DAT larger than one 8192-byte read: the fixture's records, fillers, and one
// record beyond the first read.
std::string large_zelta_dat() {
  std::string text = slurp(fixture_dir() / "ZELTA.DAT");
  for (int i = 0; i < 200; ++i)
    text += " " + std::to_string(300 + i) + "  500.0  25000.0  0.3  178.0  100.0 'Filler'\n";
  return text + " 999  500.0  25000.0  0.3  178.0  100.0 'Far away'\n";
}

// A read of ZELTA.DAT that fails is a file error like any other: the file and the
// reason named, status 3, no unfinished output left. Reads of ZELTA.DAT: 1 the header
// and the first records at opening; 2 what a lookup needs beyond those, or the header
// again when a lookup that found its record rewinds.
TEST(RunEndings, AReadErrorOnZeltaDatEndsWithTheFileErrorStatus) {
  const std::string kStartup = "zelta: ZELTA.DAT: Input/output error\n";
  const std::string kInSession =
      "\n Cannot read ZELTA.DAT.\nError Number: 5  Input/output error\n"
      "Stop - Program terminated.\n";
  struct Case {
    const char* what;
    int nth;
    std::string typed;
    bool pending;
  };
  const Case cases[] = {
      {"at the header", 1, lines({"7", "-1", "-1"}), false},
      {"at a lookup", 2, lines({"999", "-1", "-1"}), false},
      {"at a rewind", 2, lines({"7", "-1", "-1"}), false},
      {"at a lookup, with an output pending", 2, lines({"-3", "1", "VPC.TXT", "999"}), true},
      {"at a rewind, with an output pending", 2, lines({"-3", "1", "VPC.TXT", "7"}), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir work;
    work.write("ZELTA.DAT", large_zelta_dat());
    SystemFaults faults;
    // Asked of every read until the failing one: was the output there by then?
    bool pending = false;
    faults.fail_nth_read(c.nth, EIO, [&](const std::string& name) {
      if (SystemFaults::not_zelta_dat(name)) return false;
      pending = pending || !work.temporaries().empty();
      return true;
    });
    std::istringstream in(c.typed);
    std::ostringstream out, err;
    const int status = zelta::run(in, out, err, [](const std::string&) {});
    EXPECT_EQ(status, 3);
    if (c.nth == 1) {
      EXPECT_EQ(out.str(), "");
      EXPECT_EQ(err.str(), kStartup);
    } else {
      const std::string screen = out.str();
      EXPECT_TRUE(screen.ends_with(kInSession)) << screen_tail(screen);
      EXPECT_EQ(err.str(), "");
    }
    EXPECT_EQ(pending, c.pending);
    EXPECT_FALSE(work.exists("VPC.TXT"));
    EXPECT_TRUE(work.temporaries().empty());
  }
}

}  // namespace
