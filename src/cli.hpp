// The command line: zelta takes no arguments for a session; --help, --version and
// --list answer and exit, anything else is a usage error.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string_view>

#include "core/status.hpp"

namespace zelta {

// Handles the arguments after the program name. Returns nothing when a session should
// run (no arguments), else the exit status after --help or --version (written to `out`)
// or a usage error (written to `err`).
std::optional<int> handle_arguments(std::span<const std::string_view> args, std::ostream& out,
                                    std::ostream& err);

}  // namespace zelta
