// The executable at a terminal: prompts as in a piped session, line editing and history
// through the line editor, Tab completion at file-name prompts, and the shell escape
// with the terminal handed back in its normal mode.
#include <gtest/gtest.h>

#include <string>

#include "pty_session.hpp"
#include "session_harness.hpp"

using namespace zelta::testing;

namespace {

const std::string kMainPrompt = "                                  :   ";
const std::string kModePrompt = "              -1 = Exit to Main Menu : ";
const std::string kFileMenuPrompt = std::string(50, ' ') + ": ";
const std::string kOutputPrompt = "Give Name of Output File           (ENTER = exit) : ";
const std::string kPause = "Pause - Please enter a blank line (to continue) or a DOS command.";
constexpr const char* kLeft = "\x1b[D";
constexpr const char* kUp = "\x1b[A";

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class AtTerminal : public ::testing::Test {
 protected:
  // The editor takes over a prompt once it has drawn it again from the line's start.
  void at_prompt(const std::string& prompt) {
    ASSERT_TRUE(term.expect("\r" + prompt)) << "no prompt [" << prompt << "] in:\n"
                                            << term.transcript();
  }

  WorkDir work;
  PtySession term{ZELTA_BINARY, work.path()};
};

TEST_F(AtTerminal, EditsALineAndRecallsItFromHistory) {
  at_prompt(kMainPrompt);
  // "7", cursor left, "-": the line is "-7", a choice below -3.
  term.send(std::string("7") + kLeft + "-\r");
  ASSERT_TRUE(term.expect("Try again !")) << term.transcript();
  at_prompt(kMainPrompt);
  term.send(std::string(kUp) + "\r");
  ASSERT_TRUE(term.expect("-7")) << "the recalled line is shown";
  ASSERT_TRUE(term.expect("Try again !")) << term.transcript();
  at_prompt(kMainPrompt);
  term.send("7\r");
  ASSERT_TRUE(term.expect("Component:  n-Heptane")) << term.transcript();
  at_prompt(kModePrompt);
  term.send("-1\r");
  at_prompt(kMainPrompt);
  term.send("-1\r");
  EXPECT_EQ(term.wait(), 0) << term.transcript();
  EXPECT_EQ(count(term.transcript(), "Try again !"), 2);
  EXPECT_NE(term.transcript().find("Stop - Program terminated."), std::string::npos);
}

TEST_F(AtTerminal, EndOfInputAtAnEmptyLineEndsTheRun) {
  at_prompt(kMainPrompt);
  term.send("\x04");
  EXPECT_EQ(term.wait(), 1) << term.transcript();
  EXPECT_NE(term.transcript().find("Stop - Program terminated."), std::string::npos);
  EXPECT_NE(term.transcript().find("zelta: end of input"), std::string::npos);
}

TEST_F(AtTerminal, PauseHandsTheLineToTheShell) {
  at_prompt(kMainPrompt);
  term.send("-2\r");
  ASSERT_TRUE(term.expect(kPause)) << term.transcript();
  // The shell works out 6*7: the answer comes from it, not from the echo of the line.
  term.send("echo shell-says-$((6*7))\r");
  ASSERT_TRUE(term.expect("shell-says-42")) << term.transcript();
  ASSERT_TRUE(term.expect(kPause)) << term.transcript();
  term.send("\r");
  at_prompt(kMainPrompt);
  term.send("-1\r");
  EXPECT_EQ(term.wait(), 0) << term.transcript();
}

TEST_F(AtTerminal, TabCompletesFileNamesAtFileNamePrompts) {
  at_prompt(kMainPrompt);
  term.send("-3\r");
  if (!term.expect(" Write Vapor Pressure vs Temperature File         :  1",
                   std::chrono::seconds(2)))
    GTEST_SKIP() << "the file menu asks for no file name in this build";
  at_prompt(kFileMenuPrompt);
  term.send("1\r");
  at_prompt(kOutputPrompt);
  // "ZEL" and Tab become ZELTA.DAT, which the program holds open.
  term.send("ZEL\t\r");
  ASSERT_TRUE(term.expect("File already open.  Try again !")) << term.transcript();
  at_prompt(kOutputPrompt);
  term.send("\r");
  at_prompt(kFileMenuPrompt);
  term.send("-1\r");
  at_prompt(kMainPrompt);
  term.send("-1\r");
  EXPECT_EQ(term.wait(), 0) << term.transcript();
}

}  // namespace
