/*
 * Finds the command that the first argument names and runs it with the arguments after it. An api
 * error or standard exception that the command lets out becomes one line on `err` and an exit
 * status. An empty result means that no command ran, which leaves the arguments to the caller.
 */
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

namespace {

// Names must differ: the search in run_command goes on to the end of the table and would keep the
// last match.
constexpr CommandEntry kCommands[] = {
    {"plot", "[OPTIONS] [FILE...]",
     "draw any file that zelta writes or reads, or the VP curve of a\n"
     "component, through gnuplot (Debian package gnuplot-nox)",
     plot_command},
    {"csv", "[OPTIONS] FILE", "write the table of such a file as CSV", csv_command},
    {"point", "[OPTIONS] (-t T... | -p P...)",
     "the vapour pressure, Hv and Zv-Zl at temperatures, or the\n"
     "saturation temperature, Hv and Zv-Zl at pressures, as a table,\n"
     "CSV or JSON",
     point_command},
    {"fit", "DATA --tc BASE [OPTIONS]",
     "fit Pc and om to a VP data file over a Tc grid, and its report", fit_command},
};

}  // namespace

std::span<const CommandEntry> command_table() { return kCommands; }

std::optional<int> run_command(std::span<const std::string_view> args, std::ostream& out,
                               std::ostream& err) {
  if (args.empty()) return std::nullopt;
  const CommandEntry* command = nullptr;
  for (const CommandEntry& c : kCommands)
    if (c.name == args[0]) command = &c;
  if (!command) return std::nullopt;
  // Taken before the command runs, so that the handlers are in place when it creates its first
  // output; words that name no command leave the signals alone.
  take_program_signals();
  try {
    return command->run(args.subspan(1), out, err);
  } catch (const api::Error& e) {
    // A refusal no command said itself: its kind's status.
    err << "zelta " << args[0] << ": " << e.what() << '\n';
    return exit_status_of(e.kind());
  } catch (const std::bad_alloc&) {
    // bad_alloc is a std::exception too, so this handler has to stay above the general one.
    err << "zelta " << args[0] << ": out of memory\n";
    return kStatusInternal;
  } catch (const std::exception& e) {
    // A fault of the command's own: said in one line.
    err << "zelta " << args[0] << ": " << e.what() << '\n';
    return kStatusInternal;
  }
}

}  // namespace zelta::commands
