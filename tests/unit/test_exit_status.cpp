// The one translation of the api's error kinds into the commands' exit statuses, and
// a refusal of the api as the commands say it.
#include <gtest/gtest.h>

#include <sstream>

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

}  // namespace
}  // namespace zelta::commands
