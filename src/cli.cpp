#include "cli.hpp"

#include <exception>
#include <new>
#include <string>

#include "commands/command_args.hpp"
#include "commands/commands.hpp"
#include "commands/list.hpp"
#include "core/version.hpp"
#include "files/zelta_dat_location.hpp"

namespace zelta {
namespace {

constexpr std::string_view kUsageText =
    "Usage: zelta [--help | --version | --list]\n"
    "       zelta plot [OPTIONS] [FILE...]\n"
    "       zelta csv [OPTIONS] FILE\n"
    "       zelta point [OPTIONS] (-t T... | -p P...)\n"
    "       zelta fit DATA --tc BASE [OPTIONS]\n";

constexpr std::string_view kCommandsText =
    "Commands, without menus (zelta COMMAND --help tells more):\n"
    "  plot   draw any file that zelta writes or reads, or the VP curve of a\n"
    "         component, through gnuplot (Debian package gnuplot-nox)\n"
    "  csv    write the table of such a file as CSV\n"
    "  point  the vapour pressure, Hv and Zv-Zl at temperatures, or the\n"
    "         saturation temperature, Hv and Zv-Zl at pressures, as a table,\n"
    "         CSV or JSON\n"
    "  fit    fit Pc and om to a VP data file over a Tc grid, and its report\n"
    "  Units of point and fit, by short name in any letter case:\n"
    "    temperature  @T\n"
    "    pressure     @P\n"
    "    Hv           @H\n"
    "  T and P values are in --t-unit and --p-unit; Tc is in K and Pc in torr\n"
    "  (the units of ZELTA.DAT) unless --tc-unit and --pc-unit name theirs.\n"
    "  They and --list exit 0 when done; 2 ZELTA.DAT is unusable; 3 an input\n"
    "  cannot be read or recognised, or the output exists or cannot be written;\n"
    "  4 standard output failed; 5 gnuplot failed, ran out of time or its drawing\n"
    "  could not be written; 64 a usage error; 69 gnuplot is not on PATH; 70 out\n"
    "  of memory or an internal error; 128+N stopped by signal N (as below).\n";

void write_help(std::ostream& out) {
  const std::string installed = installed_zelta_dat().string();
  out << kUsageText
      << "\n"
         "ZELTA predicts vapour pressures and heats of vaporisation of hydrocarbons\n"
         "and petroleum pseudo-components from a three-parameter (Tc, Pc, om)\n"
         "corresponding-states correlation, estimates missing parameters, writes\n"
         "table, deviation and statistics files, and fits Pc and om to VP data.\n"
         "\n"
         "It is interactive: start it without arguments at an 80-column terminal and\n"
         "answer the menus; -1 at the MAIN MENU quits. Answers may also be piped in.\n"
         "\n"
         "At start-up it reads ZELTA.DAT, the component parameter file: the one in\n"
         "the current folder when there is one, else the file that the environment\n"
         "variable ZELTA_DAT names, else the installed copy,\n"
         "  "
      << installed
      << "\n"
         "which it only reads. To add components, edit a copy of your own:\n"
         "  cp "
      << installed
      << " .\n"
         "\n"
         "Options:\n"
         "  --help     show this text and exit\n"
         "  --version  show the version and exit\n"
         "  --list     list the components of the ZELTA.DAT a run would read, and exit\n"
         "\n"
      << commands::with_unit_words(kCommandsText) << "\n"
         "Exit status: 0 the user quit; 1 the input ended at a prompt; 2 no ZELTA.DAT\n"
         "was found, or it is not a regular file or unusable; 3 a file could not be\n"
         "opened, created or read; 4 standard input, output or error failed; 64 a\n"
         "command-line error; 70 out of memory or an internal error; 128+N stopped by\n"
         "signal N (unfinished outputs removed).\n"
         "\n"
         "See zelta(1) for the menus and the files that ZELTA reads and writes.\n";

}

}  // namespace

std::optional<int> handle_arguments(std::span<const std::string_view> args, std::ostream& out,
                                    std::ostream& err) {
  if (args.empty()) return std::nullopt;
  if (const auto status = commands::run_command(args, out, err)) return status;
  if (args.size() == 1 && args[0] == "--help") {
    write_help(out);
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << "zelta " << kVersion << '\n';
    return 0;
  }
  if (args.size() == 1 && args[0] == "--list") {
    // A ZELTA.DAT too large for the memory left is said in a line, not an abort.
    try {
      return list_components(find_zelta_dat(ZeltaDatPlaces::of_this_process()), out, err);
    } catch (const std::bad_alloc&) {
      err << "zelta --list: out of memory\n";
    } catch (const std::exception& e) {
      err << "zelta --list: " << e.what() << '\n';
    }
    return kStatusInternal;
  }
  if (args.size() > 1 && (args[0] == "--help" || args[0] == "--version" || args[0] == "--list"))
    err << "zelta: " << args[0] << " takes no further arguments\n";
  else
    err << "zelta: unknown argument '" << args[0] << "'\n";
  err << kUsageText << "zelta is interactive and runs without arguments, or runs a command\n"
         "(plot, csv, point, fit); see zelta --help.\n";
  return kStatusUsage;
}

}  // namespace zelta
