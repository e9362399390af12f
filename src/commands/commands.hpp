// The non-interactive commands beside the interactive program, in one table: their
// names, what zelta --help says of them, and what runs them.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace zelta::commands {

struct CommandEntry {
  std::string_view name;
  std::string_view synopsis;  // what follows "zelta NAME " in the usage lines
  std::string_view summary;   // zelta --help's lines of it, "\n" between them
  int (*run)(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
};

// Every command, in the order zelta --help lists them.
std::span<const CommandEntry> command_table();

// Runs the command that args[0] names ("plot", "csv") and returns its exit status;
// nothing when args[0] names no command.
std::optional<int> run_command(std::span<const std::string_view> args, std::ostream& out,
                               std::ostream& err);

}  // namespace zelta::commands
