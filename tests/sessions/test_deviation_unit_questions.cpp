// The deviation files' "(1=yes, 0=no)" questions on the data's units, through whole
// sessions: 1 takes the unit, 0 opens that quantity's unit menu and asks again with
// the unit chosen, any other number asks again. Each answer is matched with the
// prompt it answered, and the file written names the units taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "session_harness.hpp"

using namespace zelta::testing;

namespace {

// The prompt each typed line answered, trimmed: what the cursor's line showed when the
// line's first byte was read, as at a terminal, where the previous answer's Enter
// started a new line.
std::vector<std::string> prompts(const SessionResult& r, const std::vector<std::string>& typed) {
  std::vector<std::string> out;
  std::size_t offset = 0, previous = 0;
  for (const std::string& line : typed) {
    std::size_t shown = r.screen.size();
    for (const auto& mark : r.read_marks)
      if (mark.input <= offset) shown = mark.screen;
    const std::string screen = r.screen.substr(0, shown);
    const auto newline = screen.rfind('\n');
    const std::size_t start =
        std::max(newline == std::string::npos ? 0 : newline + 1, std::min(previous, shown));
    std::string prompt = screen.substr(start);
    previous = shown;
    prompt.erase(0, prompt.find_first_not_of(' '));
    prompt.erase(prompt.find_last_not_of(' ') + 1);
    out.push_back(prompt);
    offset += line.size() + 1;
  }
  return out;
}

std::string third_line(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  for (int i = 0; i < 3; ++i) std::getline(in, line);
  return line;
}

TEST(DeviationUnitQuestions, TwoAsksAgainZeroOpensTheMenuOneTakesTheUnit) {
  struct Case {
    const char* what;
    const char* operation;  // the file menu's option
    const char* data;
    const char* value_question;  // before and after its unit menu
    const char* value_question_after;
    const char* menu_prompt;
    const char* unit_code;  // chosen in the menu
    const char* columns;    // the file's third line
  };
  const Case cases[] = {
      {"VP deviations", "3", " c1\n c2\n c3\n  25.0  14.1  1\n  50.0  49.5  1\n",
       "Is pressure unit of data [torr]?  (1=yes, 0=no):",
       "Is pressure unit of data [kPa ]?  (1=yes, 0=no):", "Please make a selection      :", "4",
       "       t [K]    Pcalc-Pexp [kPa ]     Index"},
      {"Hv deviations", "4", " c1\n c2\n c3\n  25.0  35.0  1\n  50.0  33.9  1\n",
       "Is Hv unit of data [ kJ/mol ]?    (1=yes, 0=no):",
       "Is Hv unit of data [kcal/mol]?    (1=yes, 0=no):",
       "Please make a selection                   :", "3",
       "       t [K]     Hvcal-Hvexp[kcal/mol]  Index"},
  };
  const std::string t_question = "Is temperature unit of data [C]?  (1=yes, 0=no):";
  const std::string t_question_after = "Is temperature unit of data [K]?  (1=yes, 0=no):";
  const std::string t_menu = "Please make a selection      :";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir dir;
    dir.write("DATA.TXT", c.data);
    // The file menu, residuals, the files, component 8; then the questions.
    const std::vector<std::string> typed = {"-3",        c.operation,
                                            "2",         "DATA.TXT",
                                            "OUT.TXT",   "8",
                                            "2",         "0",
                                            "2",         "1",  // temperature: again, menu (K), yes
                                            "7",         "0",
                                            c.unit_code, "1",  // pressure or Hv: again, menu, yes
                                            "0",         "units as typed",
                                            "-1"};
    std::string input;
    for (const auto& line : typed) input += line + "\n";
    const SessionResult r = run_session(input);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> asked = prompts(r, typed);
    ASSERT_EQ(asked.size(), typed.size());
    const std::vector<std::string> expected = {t_question,
                                               t_question,
                                               t_menu,
                                               t_question_after,
                                               c.value_question,
                                               c.value_question,
                                               c.menu_prompt,
                                               c.value_question_after,
                                               "Are statistics wanted in output?  (1=yes, 0=no):"};
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(asked[6 + i], expected[i]) << "typed line " << 7 + i << ": " << typed[6 + i];
    EXPECT_EQ(third_line(dir.read("OUT.TXT")), c.columns);
  }
}

}  // namespace
