// The harness's own promises: it names the prompt each typed line answered, as the
// console cut the lines, and it refuses to run screens without a ZELTA.DAT.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "session_harness.hpp"

namespace {

using namespace zelta::testing;

// The prompts as answered_prompts names them: kMode, for one, lacks the indent and the trailing
// blank it has on the screen.
const std::string kMain = "Enter an n-Alkane Carbon Number   :    1  to  100 ... :";
const std::string kMode = "-1 = Exit to Main Menu :";
const std::string kTemp = "Input a Temperature [C]  (Enter 2000 to exit, 3000 for units) :";

struct AnswersCase {
  const char* what;
  std::string typed;
  // One "prompt | line" row per typed line, in order, unread lines included.
  std::string answers;
};

TEST(AnsweredPrompts, NameThePromptOfEachTypedLine) {
  // In the first case "   \r100\n" makes two rows, both at kTemp: the lone CR ends the blank line,
  // which is skipped while the same prompt waits for 100.
  const AnswersCase cases[] = {
      {"CR LF and lone CR line ends, a skipped blank line, lines after the quit",
       "7\r\n1\r\n   \r100\n2000\n-1\n-1\nleft\n\n",
       kMain + " | 7\n" + kMode + " | 1\n" + kTemp + " |    \n" + kTemp + " | 100\n" + kTemp +
           " | 2000\n" + kMode + " | -1\n" + kMain +
           " | -1\n(never read) | left\n(never read) |\n"},
      {"the input ends without a line end, then at a prompt", "7",
       kMain + " | 7\n" + kMode + " | (end of input)\n"},
      {"no input at all", "", kMain + " | (end of input)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir work;
    const SessionResult result = run_session(c.typed);
    EXPECT_EQ(first_difference(c.answers, answered_prompts(c.typed, result)), "");
  }
}

TEST(SessionOnStreams, SaysWhyWithoutZeltaDat) {
  // false leaves ZELTA.DAT out of the folder.
  WorkDir work(false);
  try {
    SessionOnStreams screen;
    // Without this failure, a constructor that did not throw would let the test pass.
    ADD_FAILURE() << "a session was built without ZELTA.DAT";
  } catch (const std::runtime_error& e) {
    // The text is checked too, since a runtime_error of another cause would also land here.
    EXPECT_NE(std::string(e.what()).find("cannot open ZELTA.DAT"), std::string::npos) << e.what();
  }
}

}  // namespace
