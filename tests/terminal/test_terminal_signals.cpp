// Interrupts at a terminal, where the line editor holds the terminal and its own signal
// handlers while it waits: Ctrl-C ends the run like a signal from elsewhere, removing
// the unfinished output.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "pty_session.hpp"
#include "session_harness.hpp"

using namespace zelta::testing;

namespace {

const std::string kMainPrompt = "                                  :   ";
const std::string kPendingTable =
    "Enter parameters for creating your table from MAIN MENU options.";

TEST(TerminalSignals, CtrlCAtAPromptRemovesThePendingOutputAndEndsWith130) {
  WorkDir work;
  PtySession term{ZELTA_BINARY, work.path()};
  ASSERT_TRUE(term.expect("\r" + kMainPrompt)) << term.transcript();
  term.send("-3\r");
  ASSERT_TRUE(term.expect("Exit ....")) << term.transcript();
  term.send("1\r");
  ASSERT_TRUE(term.expect("(ENTER = exit) : ")) << term.transcript();
  term.send("VP.TXT\r");
  ASSERT_TRUE(term.expect(kPendingTable)) << term.transcript();
  ASSERT_TRUE(term.expect("\r" + kMainPrompt)) << term.transcript();
  ASSERT_EQ(work.temporaries().size(), 1u);
  term.send("\x03");
  EXPECT_EQ(term.wait(), 128 + SIGINT) << term.transcript();
  EXPECT_FALSE(work.exists("VP.TXT"));
  EXPECT_TRUE(work.temporaries().empty());
  EXPECT_NE(term.transcript().find("zelta: stopped by signal 2"), std::string::npos)
      << term.transcript();
}

}  // namespace
