/*
 * Answers the program's arguments: runs a command, prints the help, the version or the component
 * list, or reports a usage error, and returns the exit status. Without arguments it returns none,
 * which leaves the interactive run to the caller. The usage lines, the help and the closing line
 * of an error all draw on the command table, so a command added there appears in each of them.
 */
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

std::string usage_text() {
  std::string text = "Usage: zelta [--help | --version | --list]\n";
  // The seven blanks match the width of "Usage: ", so that every "zelta" starts in the same
  // column.
  for (const commands::CommandEntry& c : commands::command_table())
    text.append("       zelta ").append(c.name).append(" ").append(c.synopsis).append("\n");
  return text;
}

// "(plot, csv, point, fit)"
std::string command_names() {
  std::string names;
  for (const commands::CommandEntry& c : commands::command_table())
    names.append(names.empty() ? "" : ", ").append(c.name);
  return "(" + names + ")";
}

std::string commands_text() {
  std::string text = "Commands, without menus (zelta COMMAND --help tells more):\n";
  for (const commands::CommandEntry& c : commands::command_table()) {
    std::string name = "  " + std::string(c.name);
    // Two blanks and the name are padded to nine columns: "plot" gets three blanks after it. A
    // name of seven letters would touch its summary, and a longer one would be cut.
    name.resize(9, ' ');
    std::string_view rest = c.summary;
    // Prints the summary line by line, the name before the first and nine blanks before the
    // others. Without a newline left, substr takes the whole remainder and rest becomes empty,
    // which ends the loop. A command with an empty summary is not listed at all, not even by name.
    for (bool first = true; !rest.empty(); first = false) {
      const auto end = rest.find('\n');
      text.append(first ? name : std::string(9, ' ')).append(rest.substr(0, end)).append("\n");
      rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
  }
  // The marks @T, @P and @H are left for with_unit_words, which receives this text before the
  // status paragraph is appended; a mark in that paragraph would not go through it.
  text +=
      "  Units of point and fit, by short name in any letter case:\n"
      "    temperature  @T\n"
      "    pressure     @P\n"
      "    Hv           @H\n"
      "  T and P values are in --t-unit and --p-unit; Tc is in K and Pc in torr\n"
      "  (the units of ZELTA.DAT) unless --tc-unit and --pc-unit name theirs.\n";
  return commands::with_unit_words(text) +
         commands::status_paragraph("They and --list exit", true, {}, 2, " (as below)");
}

void write_help(std::ostream& out) {
  // Held in one string because the help prints the path twice, as the last place searched and in
  // the cp line.
  const std::string installed = installed_zelta_dat().string();
  out << usage_text()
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
      << commands_text() << "\n"
      << commands::status_paragraph("Exit status:", false, {}, 0, " (unfinished outputs removed)")
      << "\n"
         "See zelta(1) for the menus and the files that ZELTA reads and writes.\n";
}

}  // namespace

// Commands get the first look at the arguments, then the three options, each accepted only when it
// stands alone. Whatever is left falls through to the usage error at the end, which goes to err
// and not to out.
std::optional<int> handle_arguments(std::span<const std::string_view> args, std::ostream& out,
                                    std::ostream& err) {
  if (args.empty()) return std::nullopt;
  // The condition tests whether a status is present, not its value: a command that ends with
  // status 0 returns here too, and only an empty result goes on to the options.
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
      // This handler must precede the one for std::exception, from which bad_alloc derives. Either
      // message is followed by the return of kStatusInternal below.
      err << "zelta --list: out of memory\n";
    } catch (const std::exception& e) { err << "zelta --list: " << e.what() << '\n'; }
    return kStatusInternal;
  }
  // A lone option has already returned, so a known one gets here only with something after it, as
  // in "zelta --list x". It is told apart from an unknown argument because the option itself was
  // right.
  if (args.size() > 1 && (args[0] == "--help" || args[0] == "--version" || args[0] == "--list"))
    err << "zelta: " << args[0] << " takes no further arguments\n";
  else
    err << "zelta: unknown argument '" << args[0] << "'\n";
  err << usage_text() << "zelta is interactive and runs without arguments, or runs a command\n"
      << command_names() << "; see zelta --help.\n";
  return kStatusUsage;
}

}  // namespace zelta
