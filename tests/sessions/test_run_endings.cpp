// How a run ends when something below the screens fails in a way no prompt handles:
// an exception of the library (out of memory among them) and the reading of the
// answers. Each ends with one line on standard error and a status of its own, with no
// unfinished output left.
#include <gtest/gtest.h>

#include <cerrno>
#include <new>
#include <sstream>
#include <stdexcept>
#include <streambuf>

#include "program.hpp"
#include "session_harness.hpp"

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
      created = work.exists("VPC.TXT");
      c.fault();
    });
    EXPECT_TRUE(created);
    EXPECT_EQ(status, zelta::kInternalErrorStatus);
    EXPECT_EQ(err.str(), c.err);
    EXPECT_FALSE(work.exists("VPC.TXT"));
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
  EXPECT_EQ(status, zelta::kStreamErrorStatus);
  EXPECT_EQ(err.str(), "zelta: standard input: Input/output error\n");
  EXPECT_FALSE(work.exists("VPC.TXT"));
  // The prompt's line is ended before the stop line, as at the end of the input.
  EXPECT_TRUE(out.str().ends_with(":   \nStop - Program terminated.\n")) << out.str();
}

}  // namespace
