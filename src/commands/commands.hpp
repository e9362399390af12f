// The non-interactive commands beside the interactive program.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace zelta::commands {

// Runs the command that args[0] names ("plot", "csv") and returns its exit status;
// nothing when args[0] names no command.
std::optional<int> run_command(std::span<const std::string_view> args, std::ostream& out,
                               std::ostream& err);

}  // namespace zelta::commands
