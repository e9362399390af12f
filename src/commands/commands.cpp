#include "commands/commands.hpp"

#include <csignal>

#include "commands/csv_command.hpp"
#include "commands/plot_command.hpp"

namespace zelta::commands {

std::optional<int> run_command(std::span<const std::string_view> args, std::ostream& out,
                               std::ostream& err) {
  if (args.empty() || (args[0] != "csv" && args[0] != "plot")) return std::nullopt;
  // A closed standard output or a gnuplot that stopped reading is a failed write,
  // reported, not the end of the process.
  signal(SIGPIPE, SIG_IGN);
  if (args[0] == "csv") return csv_command(args.subspan(1), out, err);
  if (args[0] == "plot") return plot_command(args.subspan(1), out, err);
  return std::nullopt;
}

}  // namespace zelta::commands
