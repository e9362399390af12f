// What the point and fit commands share in reading their arguments: units by their
// short names, numbers, the output format, --help, and one way to say what is wrong
// with an argument.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "api/error.hpp"
#include "api/fluid.hpp"
#include "api/units.hpp"
#include "core/units.hpp"

namespace zelta::commands {

// What a command writes on standard output: an aligned table, CSV or JSON.
enum class OutputFormat { text, csv, json };

// The units of the critical constants on the command line (api/units.hpp's rule): Tc in
// K and Pc in torr, whatever --t-unit and --p-unit say, unless --tc-unit and --pc-unit
// name theirs.
struct CriticalUnits {
  TemperatureUnit tc = api::kCriticalTemperatureUnit;
  PressureUnit pc = api::kCommandCriticalPressureUnit;
};

// Walks the arguments of one command. Every refusal names the argument.
class ArgWalk {
 public:
  explicit ArgWalk(std::span<const std::string_view> args) : args_(args) {}
  // Refusals are written into `why` as well, for a parser that returns only true or false.
  ArgWalk(std::span<const std::string_view> args, std::string& why) : args_(args), sink_(&why) {}
  ArgWalk(const ArgWalk&) = delete;
  ArgWalk& operator=(const ArgWalk&) = delete;

  bool done() const { return i_ >= args_.size(); }
  std::string_view next() { return args_[i_++]; }
  // The next argument when there is one that is not an option ("-40" is a value).
  bool value_follows() const { return !done() && !is_option(args_[i_]); }
  // The value of option `name`; nullopt with why() set when it has none.
  std::optional<std::string_view> value_of(std::string_view name);

  // A finite number, or nullopt with why() set ("--tc 'abc': not a number").
  // Units by their short names, letter case aside (the api's readers); a refusal is the
  // api's message ("--p-unit = 'kp': not a pressure unit; the units are torr, ...").
  std::optional<double> number(std::string_view name, std::string_view text);
  std::optional<TemperatureUnit> t_unit(std::string_view name, std::string_view word);
  std::optional<PressureUnit> p_unit(std::string_view name, std::string_view word);
  std::optional<HvUnit> hv_unit(std::string_view name, std::string_view word);
  // --t-unit, --p-unit or --hv-unit `name` with its `word`, into `units`; false with
  // why() set for a word the unit table does not hold.
  bool unit_option(std::string_view name, std::string_view word, UnitSettings& units);
  // --tc-unit or --pc-unit `name` with its `word`, into `units`; false with why() set
  // for a word that names no unit of its kind.
  bool critical_unit_option(std::string_view name, std::string_view word, CriticalUnits& units);
  // --csv or --json `name` into `format`; false with why() set when the other one came
  // before.
  bool format_option(std::string_view name, OutputFormat& format);

  // Records a refusal; returns false so that callers can `return walk.fail(...)`.
  bool fail(std::string why) {
    why_ = std::move(why);
    if (sink_) *sink_ = why_;
    return false;
  }
  const std::string& why() const { return why_; }

  static bool is_option(std::string_view a);

 private:
  std::span<const std::string_view> args_;
  std::size_t i_ = 0;
  std::string why_;
  std::string* sink_ = nullptr;
};

// What a status also covers for one command, beside the table's meaning of it: said
// in brackets after that meaning.
struct StatusDetail {
  int status;
  std::string_view also;
};

// The texts of one command: "zelta NAME: ..." in its messages, its usage lines and
// what --help adds to them.
struct CommandTexts {
  std::string_view name;
  std::string_view usage;  // whole lines
  std::string_view help;   // with the unit words' marks (with_unit_words)
  // The statuses the command returns: --help ends with their meanings from the one
  // table (core/status.hpp) and then `see`; nothing when empty.
  std::span<const int> statuses = {};
  std::string_view see = {};
  // What the paragraph adds after the signal's meaning (" (OUT not left)").
  std::string_view status_tail = {};
  std::span<const StatusDetail> details = {};
};

// "Exit status: 0 done; 2 ...; 128+N stopped by signal N" from kStatusMeanings, the
// commands' meanings of `statuses` (every status with one when empty) or the session's,
// each with its `details` in brackets, wrapped within 79 columns with `indent` blanks
// before each line, ending in `tail` and ".\n".
std::string status_paragraph(std::string_view lead, bool commands, std::span<const int> statuses,
                             std::size_t indent = 0, std::string_view tail = {},
                             std::span<const StatusDetail> details = {});

// The usage, a blank line, the help and the status paragraph on `out`; returns
// kStatusOk, or kStatusStream when `out` failed.
int write_help(const CommandTexts& texts, std::ostream& out);
// With --help anywhere among `args`: write_help. Nothing otherwise.
std::optional<int> answer_help(const CommandTexts& texts, std::span<const std::string_view> args,
                               std::ostream& out);

// A usage error: "zelta NAME: WHY" and the usage lines on `err`; returns kStatusUsage.
int refuse_usage(const CommandTexts& texts, std::string_view why, std::ostream& err);
// An api refusal: "zelta NAME: MESSAGE" on `err` (and the usage lines when it is a usage
// error); returns the status of its kind (commands/exit_status.hpp).
int refuse(const CommandTexts& texts, const api::Error& e, std::ostream& err);

// A help text with the unit table's short names put in: @T the temperature units, @P
// the pressure units, @H the Hv units (wrapped under the column it starts in).
std::string with_unit_words(std::string_view help);

// The notes on `err` for a fluid computed all the same: a Pc typed as `pc` (in
// `pc_unit`) below any fluid's, an om outside the plausible range.
void note_implausible_fluid(const CommandTexts& texts, const api::Fluid& fluid,
                            const std::optional<api::Given>& pc, PressureUnit pc_unit,
                            std::ostream& err);

// "'TEXT'" for messages.
std::string quoted(std::string_view text);

}  // namespace zelta::commands
