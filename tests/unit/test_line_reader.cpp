// The console's line reader seam: a reader set on the console gets every answer's
// prompt (the text on the cursor's line) and kind, the screen is written as without
// it, and the input stream is left alone.
#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.hpp"

namespace {

struct Call {
  std::string open_line;
  zelta::InputKind kind;
};

class WithReader : public ::testing::Test {
 protected:
  WithReader() {
    con.set_line_reader(
        [this](std::string_view open_line, zelta::InputKind kind) -> std::optional<std::string> {
          calls.push_back({std::string(open_line), kind});
          if (answers.empty()) return std::nullopt;
          std::string next = answers.front();
          answers.pop_front();
          return next;
        });
  }

  std::istringstream in{"from the stream\n"};
  std::ostringstream out;
  zelta::Console con{in, out};
  std::deque<std::string> answers;
  std::vector<Call> calls;
};

TEST_F(WithReader, HandsEachReadItsPromptAndKind) {
  answers = {"7", "  heptane.out", "a run", "", "12"};
  EXPECT_EQ(con.ask_int("                                  :   "), 7);
  EXPECT_EQ(con.ask_file_name("Give Name of Output File           (ENTER = exit) : "),
            "heptane.out" + std::string(21, ' '));
  con.line("    Give one-line description                      :");
  EXPECT_EQ(con.ask_text("    ", 10), "a run     ");
  // A blank line is skipped and the next read starts on a fresh line, with no prompt.
  con.text("Input a ");
  EXPECT_EQ(con.ask_real("Temperature [C] : "), 12.0);

  const std::vector<std::pair<std::string, zelta::InputKind>> expected = {
      {"                                  :   ", zelta::InputKind::text},
      {"Give Name of Output File           (ENTER = exit) : ", zelta::InputKind::file_name},
      {"    ", zelta::InputKind::text},
      {"Input a Temperature [C] : ", zelta::InputKind::text},
      {"", zelta::InputKind::text},
  };
  ASSERT_EQ(calls.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].open_line, expected[i].first);
    EXPECT_EQ(calls[i].kind, expected[i].second);
  }
  // The screen is what it is without a reader; the stream was not touched.
  EXPECT_EQ(out.str(),
            "                                  :   "
            "Give Name of Output File           (ENTER = exit) : "
            "    Give one-line description                      :\n"
            "    "
            "Input a Temperature [C] : ");
  EXPECT_EQ(in.tellg(), 0);
}

TEST_F(WithReader, ThePauseReadsAtTheStartOfALine) {
  answers = {""};
  con.prompt("half a line");
  con.pause();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].open_line, "");
}

TEST_F(WithReader, NothingFromTheReaderIsTheEndOfInput) {
  EXPECT_THROW(con.ask_int("choice : "), zelta::EndOfInput);
  EXPECT_THROW(con.read_line(), zelta::EndOfInput);
}

TEST(WithoutReader, AnswersComeFromTheStream) {
  std::istringstream in("5\r\nname.dat\n");
  std::ostringstream out;
  zelta::Console con(in, out);
  EXPECT_EQ(con.ask_int("? "), 5);
  EXPECT_EQ(con.read_line(zelta::InputKind::file_name), "name.dat");
  EXPECT_THROW(con.read_line(), zelta::EndOfInput);
  EXPECT_EQ(out.str(), "? ");
}

}  // namespace
