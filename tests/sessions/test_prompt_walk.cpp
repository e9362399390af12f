// Every kind of prompt, reached in a real session and answered with a non-number, an
// out-of-range value, a blank line and the end of the input: each answer gets its
// documented response, and every run ends cleanly with status 1, the stop line and no
// file left behind (the fit's report among them).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "session_harness.hpp"

namespace {

using zelta::testing::run_session;
using zelta::testing::SessionResult;
using zelta::testing::WorkDir;

constexpr const char* kNotANumber = "Not a number.  Try again !\n";
constexpr const char* kStop = "Stop - Program terminated.\n";

// One answer and what it brings: the screen it writes contains `shows` and ends with
// `then` (the prompt that waits next). Both null: the answer writes nothing at all, as a
// skipped blank line does. `typed` null: the answer does not apply to this prompt.
struct Answer {
  const char* typed;
  const char* shows;
  const char* then;
  const char* kept = nullptr;  // a file the answer finished, which stays
};

struct PromptCase {
  const char* kind;
  const char* reach;   // typed lines that lead to the prompt
  const char* prompt;  // the prompt as the screen shows it
  Answer non_number;
  Answer out_of_range;
  Answer blank;
};

const std::string kMainPrompt = "                                  :   ";
const std::string kModePrompt = "              -1 = Exit to Main Menu : ";
const std::string kUnitsPrompt = std::string(39, ' ') + ":  ";
const std::string kUnitPrompt = "          Please make a selection      :  ";
const std::string kHvUnitPrompt = "          Please make a selection                   :  ";
const std::string kTempPrompt = "Input a Temperature [C]  (Enter 2000 to exit, 3000 for units) : ";
const std::string kPresPrompt = "Input a Pressure [torr]  (Enter -1 to exit, -2 for units) : ";
const std::string kMwPrompt = "Molecular Wt [gm/mol]  (Enter -1 to use molar basis): ";
const std::string kPause = "Pause - Please enter a blank line (to continue) or a DOS command.\n";
const std::string kFileMenuPrompt = std::string(50, ' ') + ": ";
const std::string kOutPrompt = "Give Name of Output File           (ENTER = exit) : ";
const std::string kInPrompt = "Give Name of Input Data File       (ENTER = exit) : ";
const std::string kTableTemp = "    Give Minimum Temp (Enter 3000 for units)   [C] : ";
const std::string kTableStep = "    Give Temperature Step Size                 [C] : ";
const std::string kSteps = "    Give Number of Steps                           : ";
const std::string kYesNo = "    Change Pres Units [torr]?  (Enter 1=yes, 0=no) :  ";
const std::string kDescription = "    Enter one-line description                     :\n    ";
const std::string kLongText(200, 'x');
const std::string kParmenPrompt = std::string(50, ' ') + ": ";
const std::string kTcPrompt = "Enter Tc [K]       (Enter 3000 to change unit) : ";
const std::string kPcPrompt = "Enter Pc [bar ]      (Enter -1 to change unit) : ";
const std::string kOmPrompt = "Enter the acentric factor, om                  : ";
const std::string kOptPrompt = std::string(34, ' ') + ":   ";
const std::string kOptSubPrompt = std::string(46, ' ') + ":   ";
const std::string kFitStart = "0\n6\n1\n3\nhep.dat\nFIT.REP\na run\n";
const std::string kGridPrompt = "INPUT:  Initial Tc [K],  Grid Size [K],  Increment Number\n";
const std::string kFitGridDone = kFitStart + "545 5 1\n";
const std::string kMorePrompt = "Want more grid refinement? (0=no,1=yes):\n";
const std::string kFitTcNext = kFitGridDone + "0\n";
const std::string kTcOfInterest =
    "Which Tc[K] interests you most? (0 aborts run & deletes output file):\n";
const std::string kFitKeepNext = kFitTcNext + "540.2\n";
const std::string kKeepPrompt = "Keep the regression output file ?  (1=yes 0=no): ";
const std::string kTable = "-3\n1\nVP.TXT\n8\n";  // a VP table of n-Octane, pending
const std::string kTableSteps = kTable + "25\n25\n";
const std::string kTableYesNo = kTableSteps + "2\n";
const std::string kTableDescription = kTableYesNo + "0\n";

#define ASK_AGAIN(prompt) \
  { "abc", kNotANumber, (prompt).c_str() }
#define SKIPPED \
  { "   ", nullptr, nullptr }

const PromptCase kCases[] = {
    {"main menu choice",
     "",
     kMainPrompt.c_str(),
     ASK_AGAIN(kMainPrompt),
     {"-4", "\nTry again !\n\n\n\nMAIN MENU:", kMainPrompt.c_str()},
     SKIPPED},
    {"calculation mode menu",
     "7\n",
     kModePrompt.c_str(),
     ASK_AGAIN(kModePrompt),
     {"2", "I/O CALCULATION MODE MENU:", kModePrompt.c_str()},
     SKIPPED},
    {"units menu",
     "7\n1\n3000\n",
     kUnitsPrompt.c_str(),
     ASK_AGAIN(kUnitsPrompt),
     {"9", "UNITS MENU:  Select a Unit to Change", kUnitsPrompt.c_str()},
     SKIPPED},
    {"temperature unit menu",
     "7\n1\n3000\n1\n",
     kUnitPrompt.c_str(),
     ASK_AGAIN(kUnitPrompt),
     {"5", "          Rankine                  [R] :  4\n", kUnitPrompt.c_str()},
     SKIPPED},
    {"pressure unit menu",
     "7\n1\n3000\n2\n",
     kUnitPrompt.c_str(),
     ASK_AGAIN(kUnitPrompt),
     {"0", "          lb(force)/sq in       [psia] :  6\n", kUnitPrompt.c_str()},
     SKIPPED},
    {"Hv unit menu",
     "7\n1\n3000\n3\n",
     kHvUnitPrompt.c_str(),
     ASK_AGAIN(kHvUnitPrompt),
     {"13", "[ BTU/gm ]  :  12\n", kHvUnitPrompt.c_str()},
     SKIPPED},
    {"temperature sentinel",
     "7\n1\n",
     kTempPrompt.c_str(),
     ASK_AGAIN(kTempPrompt),
     {"-1e308", "\n Tc [K] cannot be less than 0 !\n\n", kTempPrompt.c_str()},
     SKIPPED},
    {"pressure sentinel",
     "7\n0\n",
     kPresPrompt.c_str(),
     ASK_AGAIN(kPresPrompt),
     {"1.7976931348623157e308",
      "Pressure exceeds .999*Pc so setting P = Pc = ", kPresPrompt.c_str()},
     SKIPPED},
    {"molecular weight quantity",
     "201\n1\n3000\n3\n6\n",
     kMwPrompt.c_str(),
     ASK_AGAIN(kMwPrompt),
     {"-2", " A molecular weight was not found!\n", kMwPrompt.c_str()},
     SKIPPED},
    {"output file name",
     "-3\n1\n",
     kOutPrompt.c_str(),
     {"abc", "Enter parameters for creating your table from MAIN MENU options.",
      kMainPrompt.c_str()},
     {"ZELTA.DAT", "File already open.  Try again !\n\n", kOutPrompt.c_str()},
     {"   ", " Exit ............................................: -1\n", kFileMenuPrompt.c_str()}},
    {"input file name",
     "-3\n3\n1\n",
     kInPrompt.c_str(),
     {"abc", "File not found.  Try again !\n", kInPrompt.c_str()},
     {"ZELTA.DAT", "File already open.  Try again !\n\n", kInPrompt.c_str()},
     {"   ", " Exit ............................................: -1\n", kFileMenuPrompt.c_str()}},
    {"table temperature sentinel",
     kTable.c_str(),
     kTableTemp.c_str(),
     ASK_AGAIN(kTableTemp),
     {"1e308", "", kTableStep.c_str()},
     SKIPPED},
    {"number of steps",
     kTableSteps.c_str(),
     kSteps.c_str(),
     ASK_AGAIN(kSteps),
     {"2147483648", kNotANumber, kSteps.c_str()},
     SKIPPED},
    {"yes/no",
     kTableYesNo.c_str(),
     kYesNo.c_str(),
     ASK_AGAIN(kYesNo),
     {"2", "", kYesNo.c_str()},
     SKIPPED},
    // Any line is a description; the table is written and stays.
    {"description",
     kTableDescription.c_str(),
     kDescription.c_str(),
     {"abc", "Writing VPs into output file, VP.TXT", kMainPrompt.c_str(), "VP.TXT"},
     {kLongText.c_str(), "Writing VPs into output file, VP.TXT", kMainPrompt.c_str(), "VP.TXT"},
     {"   ", "Writing VPs into output file, VP.TXT", kMainPrompt.c_str(), "VP.TXT"}},
    {"parameter entry menu",
     "0\n",
     kParmenPrompt.c_str(),
     ASK_AGAIN(kParmenPrompt),
     {"7", "PARAMETER ENTRY MENU:", kParmenPrompt.c_str()},
     SKIPPED},
    {"Tc quantity",
     "0\n1\n",
     kTcPrompt.c_str(),
     ASK_AGAIN(kTcPrompt),
     {"-5", "\n    Tc [K] =   -5.000 cannot be zero or less!\n", kTcPrompt.c_str()},
     SKIPPED},
    // A Pc at or below zero is refused without a message.
    {"Pc quantity",
     "0\n1\n500\n",
     kPcPrompt.c_str(),
     ASK_AGAIN(kPcPrompt),
     {"0", "", kPcPrompt.c_str()},
     SKIPPED},
    // Any om is taken as typed.
    {"acentric factor",
     "0\n1\n500\n25\n",
     kOmPrompt.c_str(),
     ASK_AGAIN(kOmPrompt),
     {"-1e308", "I/O CALCULATION MODE MENU:", kModePrompt.c_str()},
     SKIPPED},
    {"optimization menu",
     "0\n6\n",
     kOptPrompt.c_str(),
     ASK_AGAIN(kOptPrompt),
     {"2", "PARAMETER OPTIMIZATION MENU:", kOptPrompt.c_str()},
     SKIPPED},
    {"optimization sub-menu",
     "0\n6\n1\n",
     kOptSubPrompt.c_str(),
     ASK_AGAIN(kOptSubPrompt),
     {"5", "PARAMETER OPTIMIZATION SUB-MENU:", kOptSubPrompt.c_str()},
     SKIPPED},
    // The increment number must be a whole number.
    {"fit grid",
     kFitStart.c_str(),
     kGridPrompt.c_str(),
     ASK_AGAIN(kGridPrompt),
     {"545 5 1.5", kNotANumber, kGridPrompt.c_str()},
     SKIPPED},
    // Anything but 1 is no.
    {"grid refinement yes/no",
     kFitGridDone.c_str(),
     kMorePrompt.c_str(),
     ASK_AGAIN(kMorePrompt),
     {"7", "", kTcOfInterest.c_str()},
     SKIPPED},
    // A Tc below the data is found in the final pass, after the keep question.
    {"Tc of interest",
     kFitTcNext.c_str(),
     kTcOfInterest.c_str(),
     ASK_AGAIN(kTcOfInterest),
     {"-5", "", kKeepPrompt.c_str()},
     SKIPPED},
    {"keep yes/no",
     kFitKeepNext.c_str(),
     kKeepPrompt.c_str(),
     ASK_AGAIN(kKeepPrompt),
     {"2", "", kKeepPrompt.c_str()},
     SKIPPED},
    // Any line answers the pause; a blank one continues without a command.
    {"pause",
     "-2\n",
     kPause.c_str(),
     {"abc", "4) For most heavy", kPause.c_str()},
     {nullptr, nullptr, nullptr},
     {"   ", "4) For most heavy", kPause.c_str()}},
};

#undef ASK_AGAIN
#undef SKIPPED

// The run ended at the end of the input, cleanly, in a folder left as it was but for
// the one finished file `kept`; that is removed for the next run.
void expect_clean_end(const SessionResult& r, const WorkDir& work, const char* kept = nullptr) {
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "zelta: end of input\n");
  const std::string tail = std::string("\n") + kStop;
  ASSERT_GE(r.screen.size(), tail.size());
  EXPECT_EQ(r.screen.substr(r.screen.size() - tail.size()), tail);
  if (kept) { EXPECT_NE(work.read(kept), "") << kept; }
  for (const auto& entry : std::filesystem::directory_iterator(work.path())) {
    const auto name = entry.path().filename();
    if (kept && name == kept) {
      std::filesystem::remove(entry.path());
      continue;
    }
    EXPECT_TRUE(name == "ZELTA.DAT" || name == "hep.dat") << name << " left behind";
  }
}

TEST(PromptWalk, EveryPromptKindTakesEveryKindOfBadAnswer) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind);
    WorkDir work;
    // n-heptane vapour pressures for the fit's prompts.
    work.write("hep.dat", zelta::testing::slurp(zelta::testing::sessions_dir() /
                                                "fit_grid_kept.setup" / "hep.dat"));
    // End of input at the prompt itself.
    const SessionResult at_prompt = run_session(c.reach);
    expect_clean_end(at_prompt, work);
    const std::string before =
        at_prompt.screen.substr(0, at_prompt.screen.size() - 1 - std::string(kStop).size());
    ASSERT_GE(before.size(), std::string(c.prompt).size());
    ASSERT_EQ(before.substr(before.size() - std::string(c.prompt).size()), c.prompt)
        << "the reach does not lead to the prompt";

    const std::pair<const char*, Answer> answers[] = {
        {"non-number", c.non_number}, {"out of range", c.out_of_range}, {"blank line", c.blank}};
    for (const auto& [what, answer] : answers) {
      if (!answer.typed) continue;
      SCOPED_TRACE(what);
      const SessionResult r = run_session(std::string(c.reach) + answer.typed + "\n");
      expect_clean_end(r, work, answer.kept);
      ASSERT_EQ(r.screen.substr(0, before.size()), before);
      const std::string written = r.screen.substr(
          before.size(), r.screen.size() - before.size() - 1 - std::string(kStop).size());
      if (!answer.shows && !answer.then) {
        EXPECT_EQ(written, "");
        continue;
      }
      EXPECT_NE(written.find(answer.shows), std::string::npos) << written;
      const std::string then = answer.then;
      ASSERT_GE(written.size(), then.size()) << written;
      EXPECT_EQ(written.substr(written.size() - then.size()), then) << written;
    }
  }
}

TEST(PromptWalk, ThePauseRecordsItsCommandInsteadOfRunningIt) {
  WorkDir work;
  const SessionResult r = run_session("-2\nabc\n");
  EXPECT_EQ(r.commands, std::vector<std::string>{"abc"});
}

}  // namespace
