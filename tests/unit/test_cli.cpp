// The command line: no argument runs a session; --help and --version answer; anything
// else is a usage error with status 64 and nothing on standard output.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli.hpp"
#include "commands/commands.hpp"
#include "core/status.hpp"
#include "core/version.hpp"
#include "files/zelta_dat_location.hpp"

namespace {

// An empty status means that the session should run; a value is the exit status of a command line
// already dealt with.
struct Outcome {
  std::optional<int> status;
  std::string out, err;
};

Outcome handle(std::vector<std::string_view> args) {
  std::ostringstream out, err;
  Outcome o;
  o.status = zelta::handle_arguments(args, out, err);
  o.out = out.str();
  o.err = err.str();
  return o;
}

TEST(CommandLine, NoArgumentRunsTheSessionAndWritesNothing) {
  const Outcome o = handle({});
  // An empty optional differs from status 0, which would end the program without a session.
  EXPECT_FALSE(o.status.has_value());
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "");
}

TEST(CommandLine, VersionPrintsTheProgramsVersion) {
  const Outcome o = handle({"--version"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, std::string("zelta ") + zelta::kVersion + "\n");
  EXPECT_EQ(o.err, "");
}

TEST(CommandLine, HelpSaysWhatItIsAndWhereZeltaDatIsLookedFor) {
  const Outcome o = handle({"--help"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out.rfind("Usage: zelta [--help | --version | --list]\n", 0), 0u);
  for (const char* part : {"interactive", "current folder", "ZELTA_DAT", "installed copy", "--list",
                           "Exit status: 0", "64"})
    EXPECT_NE(o.out.find(part), std::string::npos) << part;
  EXPECT_NE(o.out.find("cp " + zelta::installed_zelta_dat().string() + " ."), std::string::npos);
  // The usage fits an 80-column terminal.
  std::istringstream lines(o.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
}

TEST(CommandLine, EveryOtherArgumentIsAUsageError) {
  const std::vector<std::vector<std::string_view>> cases = {
      {"-h"}, {"--HELP"},      {"help"},           {"ZELTA.DAT"},
      {""},   {"--"},          {"--version", "x"}, {"--help", "--version"},
      {"-v"}, {"--list", "x"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    const Outcome o = handle(args);
    EXPECT_EQ(o.status, zelta::kStatusUsage);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find("Usage: zelta [--help | --version | --list]\n"), std::string::npos);
  }
}

}  // namespace

// The commands come from one table: zelta --help lists each, and each answers its own
// --help with its usage.
TEST(CommandLine, EveryCommandOfTheTableIsListedAndRuns) {
  const Outcome help = handle({"--help"});
  for (const auto& c : zelta::commands::command_table()) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_NE(
        help.out.find("       zelta " + std::string(c.name) + " " + std::string(c.synopsis) + "\n"),
        std::string::npos);
    EXPECT_NE(help.out.find("\n  " + std::string(c.name) + " "), std::string::npos);
    const Outcome own = handle({c.name, "--help"});
    EXPECT_EQ(own.status, 0);
    EXPECT_EQ(own.out.rfind("Usage: zelta " + std::string(c.name), 0), 0u);
  }
  const Outcome unknown = handle({"pointx"});
  EXPECT_EQ(unknown.status, 64);
  EXPECT_NE(unknown.err.find("(plot, csv, point, fit)"), std::string::npos);
}

namespace {

// Every command's --help in one form: its usage first, every line within 80 columns,
// and the meanings of its exit statuses in the words of the one table, each once, in
// the table's order; and the status of a help that could not be written.
TEST(CommandLine, EveryCommandsHelpSaysItsStatusesInTheTablesWords) {
  const struct {
    std::string_view name;
    std::vector<int> statuses;
  } expected[] = {
      {"plot", {0, 2, 3, 4, 5, 64, 69, 70}},
      {"csv", {0, 3, 4, 64, 70}},
      {"point", {0, 2, 3, 4, 64, 70}},
      {"fit", {0, 3, 4, 64, 70}},
  };
  ASSERT_EQ(std::size(expected), zelta::commands::command_table().size());
  for (const auto& e : expected) {
    SCOPED_TRACE(std::string(e.name));
    const Outcome o = handle({e.name, "--help"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out.rfind("Usage: zelta " + std::string(e.name) + " ", 0), 0u);
    std::istringstream lines(o.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    // The paragraph, its lines joined.
    const auto start = o.out.find("\nExit status: ");
    ASSERT_NE(start, std::string::npos);
    const auto end = o.out.find(".\nSee zelta(1), ", start);
    ASSERT_NE(end, std::string::npos);
    std::string paragraph = o.out.substr(start + 1, end - start - 1);
    for (char& c : paragraph)
      if (c == '\n') c = ' ';
    std::size_t at = 0;
    for (const zelta::StatusMeaning& m : zelta::kStatusMeanings) {
      const bool listed =
          std::find(e.statuses.begin(), e.statuses.end(), m.status) != e.statuses.end();
      const std::string said = (m.status == zelta::kStatusOk ? "Exit status: " : "; ") +
                               std::to_string(m.status) + " " + std::string(m.commands);
      const auto found = paragraph.find(said);
      EXPECT_EQ(found != std::string::npos, listed) << said;
      if (found == std::string::npos) continue;
      EXPECT_GE(found, at) << said;
      at = found;
    }
    EXPECT_NE(paragraph.find("; " + std::string(zelta::kStatusSignalMeaning)), std::string::npos);
    // Nothing but the statuses listed: one "; " before each but the first.
    EXPECT_EQ(static_cast<std::size_t>(std::count(paragraph.begin(), paragraph.end(), ';')),
              e.statuses.size())
        << paragraph;
    // A help that cannot be written is a failed standard output, as for any output.
    std::ostringstream full, err;
    full.setstate(std::ios::badbit);
    const std::string_view args[] = {e.name, "--help"};
    EXPECT_EQ(zelta::handle_arguments(args, full, err), zelta::kStatusStream);
  }
}

}  // namespace
