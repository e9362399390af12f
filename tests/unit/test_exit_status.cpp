// The one translation of the api's error kinds into the commands' exit statuses, and
// a refusal of the api as the commands say it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "commands/command_args.hpp"
#include "commands/exit_status.hpp"
#include "core/status.hpp"

namespace zelta::commands {
namespace {

TEST(ExitStatus, EveryKindHasOneStatus) {
  using api::ErrorKind;
  const struct {
    ErrorKind kind;
    int status;
  } table[] = {
      {ErrorKind::bad_value, kStatusUsage},   {ErrorKind::usage, kStatusUsage},
      {ErrorKind::not_found, kStatusFile},    {ErrorKind::is_directory, kStatusFile},
      {ErrorKind::permission, kStatusFile},   {ErrorKind::malformed, kStatusFile},
      {ErrorKind::io, kStatusFile},           {ErrorKind::out_of_memory, kStatusInternal},
      {ErrorKind::internal, kStatusInternal},
  };
  for (const auto& row : table) EXPECT_EQ(exit_status_of(row.kind), row.status);
  // From ZELTA.DAT: a component that is not there is the argument's fault, a record that
  // cannot be read the file's.
  EXPECT_EQ(exit_status_of(ErrorKind::not_found, ErrorSource::zelta_dat), kStatusUsage);
  EXPECT_EQ(exit_status_of(ErrorKind::malformed, ErrorSource::zelta_dat), kStatusZeltaDat);
  EXPECT_EQ(exit_status_of(ErrorKind::io, ErrorSource::zelta_dat), kStatusFile);
}

TEST(ExitStatus, ARefusalNamesTheCommandAndGivesTheUsageOnlyForAUsageError) {
  const CommandTexts texts{"point", "Usage: zelta point ...\n", ""};
  std::ostringstream err;
  EXPECT_EQ(
      refuse(texts, api::Error(api::ErrorKind::bad_value, "--tc = 0 K: Tc must be above 0 K"), err),
      kStatusUsage);
  EXPECT_EQ(err.str(), "zelta point: --tc = 0 K: Tc must be above 0 K\nUsage: zelta point ...\n");
  err.str("");
  EXPECT_EQ(refuse(texts, api::Error(api::ErrorKind::is_directory, "d: Is a directory"), err),
            kStatusFile);
  EXPECT_EQ(err.str(), "zelta point: d: Is a directory\n");
}

// The one table of meanings is held to zelta(1): every status of the interactive
// program has its entry under EXIT STATUS, and every status of the commands is in the
// paragraph that lists what they exit with.
TEST(ExitStatus, TheTableIsTheManualsList) {
  std::ifstream in(std::string(ZELTA_SOURCE_DIR) + "/man/zelta.1");
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  const std::string man = text.str();
  const auto section = man.find(".SH EXIT STATUS\n");
  ASSERT_NE(section, std::string::npos);
  const std::string exit_status = man.substr(section, man.find("\n.SH ", section + 1) - section);
  const auto list = man.find("exit with 0 when done");
  ASSERT_NE(list, std::string::npos);
  const std::string commands = man.substr(list, man.find("(see", list) - list);
  for (const StatusMeaning& m : kStatusMeanings) {
    SCOPED_TRACE(m.status);
    if (!m.session.empty()) {
      EXPECT_NE(exit_status.find("\n.B " + std::to_string(m.status) + "\n"), std::string::npos);
    }
    if (!m.commands.empty() && m.status != kStatusOk) {
      const std::string n = std::to_string(m.status) + " ";
      EXPECT_TRUE(commands.find(" " + n) != std::string::npos ||
                  commands.find("\n" + n) != std::string::npos);
    }
  }
  // And the help texts are made from the table.
  const std::string help = status_paragraph("Exit status:", true, {});
  for (const StatusMeaning& m : kStatusMeanings)
    if (!m.commands.empty()) {
      EXPECT_NE(help.find(std::to_string(m.status) + " "), std::string::npos);
    }
  EXPECT_NE(help.find("128+N stopped by signal N.\n"), std::string::npos);
}

TEST(ExitStatus, TheParagraphIsWrappedWithin79Columns) {
  const int some[] = {kStatusOk, kStatusUsage};
  EXPECT_EQ(status_paragraph("Exit status:", true, some),
            "Exit status: 0 done; 64 a usage error (refused before any output); 128+N\n"
            "stopped by signal N.\n");
  // A command's detail of a status goes in brackets after the table's meaning.
  const StatusDetail detail[] = {{kStatusUsage, "a unit unknown"}};
  EXPECT_EQ(status_paragraph("Exit status:", true, some, 0, " (OUT not left)", detail),
            "Exit status: 0 done; 64 a usage error (refused before any output) (a unit\n"
            "unknown); 128+N stopped by signal N (OUT not left).\n");
  std::istringstream lines(status_paragraph("  Lead", false, {}, 4, " (tail)"));
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 79u) << line;
    EXPECT_EQ(line.rfind("    ", 0), 0u) << line;
  }
}

}  // namespace
}  // namespace zelta::commands
