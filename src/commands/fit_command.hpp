// zelta fit: the Tc-grid fit of Pc and om to a VP data file, without the menus.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace zelta::commands {

// The arguments after "fit"; returns the exit status.
int fit_command(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace zelta::commands
