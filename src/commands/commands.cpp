#include "commands/commands.hpp"

#include <exception>
#include <new>

#include "commands/command_output.hpp"
#include "commands/csv_command.hpp"
#include "commands/exit_status.hpp"
#include "commands/fit_command.hpp"
#include "commands/plot_command.hpp"
#include "commands/point_command.hpp"
#include "core/status.hpp"

namespace zelta::commands {

std::optional<int> run_command(std::span<const std::string_view> args, std::ostream& out,
                               std::ostream& err) {
  if (args.empty() ||
      (args[0] != "csv" && args[0] != "plot" && args[0] != "point" && args[0] != "fit"))
    return std::nullopt;
  take_program_signals();
  try {
    if (args[0] == "csv") return csv_command(args.subspan(1), out, err);
    if (args[0] == "point") return point_command(args.subspan(1), out, err);
    if (args[0] == "fit") return fit_command(args.subspan(1), out, err);
    return plot_command(args.subspan(1), out, err);
  } catch (const api::Error& e) {
    // A refusal no command said itself: its kind's status.
    err << "zelta " << args[0] << ": " << e.what() << '\n';
    return exit_status_of(e.kind());
  } catch (const std::bad_alloc&) {
    err << "zelta " << args[0] << ": out of memory\n";
    return kStatusInternal;
  } catch (const std::exception& e) {
    // A fault of the command's own: said in one line.
    err << "zelta " << args[0] << ": " << e.what() << '\n';
    return kStatusInternal;
  }
}

}  // namespace zelta::commands
