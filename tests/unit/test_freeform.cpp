/*
 * Checks how text becomes fields, integers and reals, and how the console asks for them. The
 * parser tests call freeform directly and compare optionals, where an empty one means the text was
 * refused. The console tests go through ConsoleFixture, which feeds in a typed string and collects
 * the screen, so both the answer and the prompts can be compared. Reads consume the typed lines in
 * order, so the calls in a test must follow its text. The pause tests put a recording function in
 * place of the shell, so no command is run.
 */
#include "text/freeform.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "console/console.hpp"

namespace zelta {
namespace {

TEST(FreeFormSplit, SeparatesOnBlanksTabsAndCommas) {
  // A run of separators counts as one, so "3,,4" yields no empty field between the two numbers.
  const auto fields = freeform::split("  1.5,\t2  ,3,,4 ");
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_EQ(fields[0], "1.5");
  EXPECT_EQ(fields[3], "4");
  EXPECT_TRUE(freeform::split(" \t , ").empty());
}

TEST(FreeFormInt, AcceptsOnly32BitIntegers) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> expected;
  };
  // The whole text must be an integer within range: 2147483648 is refused rather than wrapped, and
  // 1e3 is refused although its value is whole.
  const Case cases[] = {
      {"7", 7},
      {"-3", -3},
      {"+12", 12},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"1.5", std::nullopt},
      {"1e3", std::nullopt},
      {"abc", std::nullopt},
      {"-", std::nullopt},
      {"", std::nullopt},
      {"7x", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(freeform::parse_int(c.text), c.expected);
  }
}

TEST(FreeFormReal, AcceptsTheFreeFormSyntaxOnly) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  // Overflow and underflow differ: 1e400 is refused, while 1e-400 becomes 0. "nan", "inf" and
  // "0x10" are refused although strtod would take them.
  const Case cases[] = {
      {"400", 400.0},         {"-1", -1.0},          {".5", 0.5},           {"5.", 5.0},
      {"2.5E+04", 2.5e4},     {"1e3", 1000.0},       {"1d3", 1000.0},       {"1.5D-2", 0.015},
      {"+3.25", 3.25},        {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e400", std::nullopt},
      {"0x10", std::nullopt}, {"e5", std::nullopt},  {"1e", std::nullopt},  {".", std::nullopt},
      {"12a", std::nullopt},  {"1e-400", 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(freeform::parse_real(c.text), c.expected);
  }
}

// Files also hold the exponent form of an exponent beyond +-99, which has no letter;
// the console does not take it.
TEST(FreeFormReal, FilesAlsoTakeTheLetterlessExponent) {
  struct Case {
    const char* text;
    std::optional<double> file;
    std::optional<double> console;
  };
  // A sign after the mantissa starts the exponent, so "5.-3" is 5e-3. It needs a digit before it
  // and digits after it, and cannot follow an exponent that already has a letter.
  const Case cases[] = {
      {".104137-117", 0.104137e-117, std::nullopt},
      {"-.500000+100", -0.5e100, std::nullopt},
      {".1+101", 0.1e101, std::nullopt},
      {"5.-3", 5e-3, std::nullopt},
      {".567444E-99", 0.567444e-99, 0.567444e-99},
      {"-25.5", -25.5, -25.5},
      {"+-5", std::nullopt, std::nullopt},
      {"1e5-3", std::nullopt, std::nullopt},
      {"1-2-3", std::nullopt, std::nullopt},
      {"5-", std::nullopt, std::nullopt},
      {"a-5", std::nullopt, std::nullopt},
      {".-5", std::nullopt, std::nullopt},
      {"1+999", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(freeform::parse_file_real(c.text), c.file);
    EXPECT_EQ(freeform::parse_real(c.text), c.console);
  }
}

// The value is the correctly rounded one, as strtod gives it, for short and long
// mantissas, every exponent form, halfway cases and the ends of the range.
TEST(FreeFormReal, RoundsAsStrtodDoes) {
  // The fixed seed gives the same 20000 texts on each run, so a failure can be repeated.
  std::mt19937_64 rng(42);
  const char* letters = "eEdD";
  for (int i = 0; i < 20000; ++i) {
    std::string text = i % 3 == 0 ? "-" : i % 3 == 1 ? "+" : "";
    const int digits = 1 + static_cast<int>(rng() % 30);
    // When point equals digits the loop never reaches it, and the text is a whole number with no
    // decimal point.
    const int point = static_cast<int>(rng() % (digits + 1));
    for (int k = 0; k < digits; ++k) {
      if (k == point) text += '.';
      text += static_cast<char>('0' + rng() % 10);
    }
    // Halfway between two doubles (2^53 + 1 + 2k), then just above it: every digit counts.
    if (i % 50 == 0) text = std::to_string((1LL << 53) + 1 + 2 * (i / 100));
    if (i % 100 == 50) text += ".00000000000000000001";
    if (i % 2) {
      text += letters[rng() % 4];
      // Exponents run from -330 to 329, past both ends of the range of double.
      text += std::to_string(static_cast<int>(rng() % 660) - 330);
    }
    std::string c_text = text;
    // strtod knows no 'd' exponent: it would stop at the letter and return the mantissa alone.
    for (char& c : c_text)
      if (c == 'd' || c == 'D') c = 'e';
    const double expected = std::strtod(c_text.c_str(), nullptr);
    const auto value = freeform::parse_real(text);
    // An overflow must be refused by the parser. An underflow to zero is finite and goes on to the
    // comparison.
    if (!std::isfinite(expected)) {
      EXPECT_FALSE(value) << text;
      continue;
    }
    ASSERT_TRUE(value) << text;
    // Comparing bytes also tells -0.0 from 0.0, which == treats as equal.
    EXPECT_EQ(std::memcmp(&*value, &expected, sizeof expected), 0) << text;
  }
}

struct ConsoleFixture {
  // Members are built in the order they are declared, so the streams must stay above con, which is
  // constructed from them.
  explicit ConsoleFixture(const std::string& typed) : in(typed), con(in, out) {}
  std::istringstream in;
  std::ostringstream out;
  Console con;
};

// Skipped blank lines do not repeat the prompt: it appears once although the answer is on the
// third line.
TEST(ConsoleReads, SkipBlankLinesAndIgnoreTrailingText) {
  ConsoleFixture f("\n   \n  42 and more\n");
  EXPECT_EQ(f.con.ask_int("? "), 42);
  EXPECT_EQ(f.out.str(), "? ");
}

TEST(ConsoleReads, ContinueOverLinesWhenSeveralValuesAreNeeded) {
  ConsoleFixture f("1.5\n\n 2,3 9\n");
  // The first line gives 1.5, the blank one is passed over and the third gives 2 and 3. The 9 is
  // beyond the count and is dropped.
  EXPECT_EQ(f.con.ask_reals("? ", 3), (std::vector<double>{1.5, 2, 3}));
}

TEST(ConsoleReads, CrLfReadsAsLf) {
  ConsoleFixture f("12\r\nname.dat\r\n");
  EXPECT_EQ(f.con.ask_int("? "), 12);
  // Names come back padded with blanks to 32 characters: 8 typed and 24 added.
  EXPECT_EQ(f.con.ask_file_name("? "), "name.dat" + std::string(24, ' '));
}

TEST(ConsoleReads, NonNumbersAskAgain) {
  ConsoleFixture f("abc\n1.5\n2147483648\n7\n");
  EXPECT_EQ(f.con.ask_int("? "), 7);
  EXPECT_EQ(f.out.str(),
            "? Not a number.  Try again !\n? Not a number.  Try again !\n"
            "? Not a number.  Try again !\n? ");
}

// A blank line is no answer, so the read goes on to the end of the input and has to throw there,
// as there is nothing left to ask again for.
TEST(ConsoleReads, EndOfInputThrows) {
  ConsoleFixture f("  \n");
  EXPECT_THROW(f.con.ask_real("? "), EndOfInput);
  ConsoleFixture g("");
  EXPECT_THROW(g.con.ask_file_name("? "), EndOfInput);
}

TEST(ConsoleReads, FileNamesOver32CharactersAreRefusedNotCut) {
  struct Case {
    const char* what;
    std::string typed;
    std::optional<std::string> name;  // nothing: refused
  };
  const std::string a32(32, 'a');
  // A refused name is an empty optional, which differs from a blank answer: that one returns 32
  // blanks. Twenty blanks and 20 letters make 40 typed characters but a name of 20, so it passes.
  const Case cases[] = {
      {"32 characters", a32, a32},
      {"33 characters", a32 + "b", std::nullopt},
      {"blanks only", "   ", std::string(32, ' ')},
      // The length is that of the name as used: blanks and tabs at either end go.
      {"32 between blanks", "  \t" + a32 + " \t ", a32},
      {"twenty blanks, then 20", std::string(20, ' ') + std::string(20, 'n'),
       std::string(20, 'n') + std::string(12, ' ')},
      {"33 after blanks", std::string(20, ' ') + a32 + "b", std::nullopt},
      {"inner blanks count", "a" + std::string(31, ' ') + "b", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ConsoleFixture f(c.typed + "\n");
    EXPECT_EQ(f.con.ask_file_name("? "), c.name);
  }
}

TEST(ConsoleReads, DescriptionsArePaddedTo80) {
  ConsoleFixture f("A run\n");
  EXPECT_EQ(f.con.ask_text("? "), "A run" + std::string(75, ' '));
}

// The first line is one character once its trailing blanks are gone, and it ends the pause without
// a command. The second keeps its leading blanks and loses the trailing ones.
TEST(ConsolePause, HandsLongerLinesToTheShellOnly) {
  ConsoleFixture f("x  \n  ls -l \t\n");
  std::vector<std::string> commands;
  f.con.set_shell([&](const std::string& c) { commands.push_back(c); });
  f.con.pause();
  f.con.pause();
  EXPECT_EQ(commands, (std::vector<std::string>{"  ls -l"}));
  EXPECT_EQ(f.out.str(),
            "Pause - Please enter a blank line (to continue) or a DOS command.\n"
            "Pause - Please enter a blank line (to continue) or a DOS command.\n");
}

TEST(ConsolePause, RunsWholeCommandsOrNone) {
  const std::string pause_line =
      "Pause - Please enter a blank line (to continue) or a DOS command.\n";
  // Its first 128 characters would redirect onto the existing file "v", not "vx".
  const std::string redirect = "echo x" + std::string(120, ' ') + ">vx";
  // 6 + 120 + 3 characters, one over the limit of 128. The case below would prove nothing if the
  // length drifted.
  ASSERT_EQ(redirect.size(), 129u);
  // Exactly 128 characters, the last one different, so that losing it would show.
  const std::string longest = std::string(127, ':') + ";";
  struct Case {
    const char* what;
    std::string typed;
    std::vector<std::string> run;
    int refusals;
  };
  const Case cases[] = {
      {"129 characters are refused, then the pause asks again", redirect + "\n\n", {}, 1},
      {"128 characters and trailing blanks run", longest + " \t \n", {longest}, 0},
      {"a refused command does not end the pause", redirect + "\nls\n", {"ls"}, 1},
      {"a leading '-' is passed on as typed", "-v\n", {"-v"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ConsoleFixture f(c.typed);
    std::vector<std::string> commands;
    f.con.set_shell([&](const std::string& command) { commands.push_back(command); });
    f.con.pause();
    EXPECT_EQ(commands, c.run);
    std::string screen = pause_line;
    // A refusal prints its message and then the pause line again, since the same pause goes on
    // waiting.
    for (int i = 0; i < c.refusals; ++i) screen += std::string(kCommandTooLong) + "\n" + pause_line;
    EXPECT_EQ(f.out.str(), screen);
  }
}

}  // namespace
}  // namespace zelta
