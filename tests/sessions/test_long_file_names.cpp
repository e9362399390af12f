// File names longer than 32 characters at the file-name prompts: refused and asked for
// again, never cut to a name that opens or creates another file than the one typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session_harness.hpp"

using namespace zelta::testing;

namespace {

// Two VP points; the decoy holds others, which no output may show.
const std::string kData = " c1\n c2\n c3\n  25.0  14.1  1\n  50.0  49.5  1\n";
const std::string kDecoy = " d1\n d2\n d3\n  87.65  432.1  1\n";
// A deviation file of two points, for the statistics.
const std::string kDeviations =
    " c1\n c2\n c3\n   25.000,   .100000E+01,    1\n   50.000,   .200000E+01,    1\n";
// 32 characters, and a name that a cut at 32 would turn into it.
const std::string kCut = "THE_FIRST_32_CHARACTERS_OF_NAME_";
const std::string kLong = kCut + "AND_THE_REST.TXT";
const std::string kRefusal = "A file name may have at most 32 characters.  Try again !\n";

struct Case {
  const char* what;
  bool decoy;  // a file of the cut name is there to be read
  std::string typed;
  std::vector<std::string> prompts;  // each refused once, then shown again
  const char* written;               // the output the session leaves, made from kData
};

// The refusal at `prompt` as the screen shows it: at the end of the prompt's line,
// then, as after the other refusals there, an empty line or not, and the prompt again.
std::string refused_at(const std::string& prompt, bool empty_line) {
  return prompt + kRefusal + (empty_line ? "\n" : "") + prompt;
}

const std::string kInputPrompt = "Give Name of Input Data File       (ENTER = exit) : ";
const std::string kOutputPrompt = "Give Name of Output File           (ENTER = exit) : ";

TEST(LongFileNames, AreRefusedAtEveryFileNamePromptAndTheNextNameIsUsed) {
  const Case cases[] = {
      {"deviation input",
       true,
       lines({"-3", "3", "1", kLong, "DATA.TXT", "DEV.TXT", "8", "1", "1", "0", "devs", "-1"}),
       {refused_at(kInputPrompt, false)},
       "DEV.TXT"},
      {"table output",
       false,
       lines({"-3", "1", kLong, "VP.TXT", "8", "25", "25", "25", "0", "t", "-1"}),
       {refused_at(kOutputPrompt, true)},
       "VP.TXT"},
      // Every repeated prompt of the statistics input has an empty line before it.
      {"statistics input and output",
       true,
       lines({"-3", "5", kLong, "DEVS.IN", kLong, "STAT.TXT", "case", "", "-1", "-1"}),
       {refused_at(kInputPrompt, true), refused_at(kOutputPrompt, true)},
       "STAT.TXT"},
      {"fit input and report",
       true,
       lines({"0", "6", "1", "3", kLong, "DATA.TXT", kLong, "FIT.REP", "fit", "500 0 1", "0", "500",
              "1", "-1", "-1"}),
       {refused_at("Name Vapor Pres Data Input File (ENTER = exit): ", true),
        refused_at("Name of Report Output File      (ENTER = exit): ", true)},
       "FIT.REP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir work;
    work.write("DATA.TXT", kData);
    work.write("DEVS.IN", kDeviations);
    if (c.decoy) work.write(kCut, kDecoy);
    const SessionResult r = run_session(c.typed);
    EXPECT_EQ(r.status, 0) << r.err;
    for (const auto& refusal : c.prompts)
      EXPECT_NE(r.screen.find(refusal), std::string::npos) << refusal << "\n" << r.screen;
    if (c.decoy)
      EXPECT_EQ(work.read(kCut), kDecoy);
    else
      EXPECT_FALSE(work.exists(kCut));
    EXPECT_FALSE(work.exists(kLong));
    const std::string written = work.read(c.written);
    EXPECT_NE(written, "") << c.written << " was not written";
    EXPECT_EQ(written.find("87.65"), std::string::npos) << written;
    EXPECT_EQ(r.screen.find("87.65"), std::string::npos);
  }
}

}  // namespace
