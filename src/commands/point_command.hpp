// zelta point: the point calculations of the I/O CALCULATION MODE MENU over many
// temperatures or pressures, as a text table, CSV or JSON.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace zelta::commands {

// The arguments after "point"; returns the exit status.
int point_command(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace zelta::commands
