// The README's sessions are what the program shows at a terminal, answers and all, and
// the file they write is the one shown beside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "session_harness.hpp"

using namespace zelta::testing;

namespace {

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The documentation drops the blanks that end the program's lines.
std::vector<std::string> without_trailing_blanks(std::vector<std::string> lines) {
  for (auto& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + '\n';
  return text;
}

// The lines of the first fenced block after the README line `after`; empty when either
// is missing.
std::vector<std::string> block_after(const std::vector<std::string>& readme,
                                     const std::string& after) {
  std::size_t i = 0;
  while (i < readme.size() && readme[i] != after) ++i;
  while (i < readme.size() && !readme[i].starts_with("```")) ++i;
  std::vector<std::string> block;
  for (++i; i < readme.size() && !readme[i].starts_with("```"); ++i) block.push_back(readme[i]);
  return block;
}

TEST(Readme, SessionsAreWhatATerminalShows) {
  const auto readme = split_lines(slurp(std::filesystem::path(ZELTA_SOURCE_DIR) / "README.md"));
  struct Case {
    const char* heading;
    std::string typed;
    const char* file;  // written by the session and shown in the README
    const char* file_heading;
  };
  const Case cases[] = {
      {"## A session: n-heptane at 98.4 C", lines({"7", "1", "98.4", "2000", "-1", "-1"}), nullptr,
       nullptr},
      {"## A session: a VP table written to a file",
       lines({"-3", "1", "heptane_vp.txt", "7", "20", "20", "5", "0", "n-heptane, 20 to 120 C",
              "-1"}),
       "heptane_vp.txt", "`heptane_vp.txt`, as written:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    WorkDir work;
    work.write("ZELTA.DAT", slurp(std::filesystem::path(ZELTA_SOURCE_DIR) / "data" / "ZELTA.DAT"));
    const SessionResult result = run_session(c.typed);
    ASSERT_EQ(result.status, 0) << result.err;
    const auto shown = without_trailing_blanks(split_lines(terminal_view(c.typed, result)));
    const auto documented = block_after(readme, c.heading);
    ASSERT_FALSE(documented.empty());
    ASSERT_LE(documented.size(), shown.size());
    // The README shows the session from some line on, to its end.
    const std::vector<std::string> tail(shown.end() - documented.size(), shown.end());
    EXPECT_EQ(first_difference(joined(documented), joined(tail)), "");
    if (c.file) {
      const auto written = without_trailing_blanks(split_lines(work.read(c.file)));
      EXPECT_EQ(first_difference(joined(block_after(readme, c.file_heading)), joined(written)), "");
    }
  }
}

// The words of a command line as a shell splits this one: blanks, and "..." quoting.
std::vector<std::string> shell_words(const std::string& line) {
  std::vector<std::string> out;
  std::string word;
  bool quoted = false, in_word = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      in_word = true;
    } else if (c == ' ' && !quoted) {
      if (in_word) out.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) out.push_back(word);
  return out;
}

TEST(Readme, CommandsPrintWhatTheReadmeShows) {
  const auto readme = split_lines(slurp(std::filesystem::path(ZELTA_SOURCE_DIR) / "README.md"));
  WorkDir work;
  const std::filesystem::path data = std::filesystem::path(ZELTA_SOURCE_DIR) / "data";
  work.write("ZELTA.DAT", slurp(data / "ZELTA.DAT"));
  work.write("n-heptane_vp.dat", slurp(data / "examples" / "n-heptane_vp.dat"));
  int commands = 0;
  for (const char* section : {"## Without the menus", "## How sure is the fit?"}) {
    const auto block = block_after(readme, section);
    EXPECT_FALSE(block.empty()) << section;
    for (std::size_t i = 0; i < block.size();) {
      ASSERT_TRUE(block[i].starts_with("$ zelta ")) << block[i];
      SCOPED_TRACE(block[i]);
      auto words = shell_words(block[i].substr(8));
      std::string shown;
      for (++i; i < block.size() && !block[i].starts_with("$ "); ++i) shown += block[i] + '\n';
      const CommandResult r = run_command(words);
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(first_difference(shown, r.out), "");
      ++commands;
    }
  }
  EXPECT_GT(commands, 1);
  // The fit's report is there, as the menus would have written it.
  EXPECT_TRUE(work.read("hep.rep").starts_with(" COMMENTS:\n\n n-heptane, all points"));
}

}  // namespace
