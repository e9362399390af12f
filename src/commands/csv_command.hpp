// zelta csv: the table of any file that ZELTA writes or reads, as RFC 4180 CSV.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace zelta::commands {

// The arguments after "csv"; returns the exit status.
int csv_command(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace zelta::commands
