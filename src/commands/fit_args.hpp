// The arguments of zelta fit: the data file, the Tc grid, the sets, the units, the
// report and the output format.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/fit.hpp"
#include "api/units.hpp"
#include "commands/command_args.hpp"
#include "core/units.hpp"

namespace zelta::commands {

struct FitOptions {
  std::string data;                // the first DATA file
  std::vector<std::string> files;  // every DATA file, in the order given
  bool refine = false;             // --refine: Tc between the grid points
  bool per_set = false;            // --per-set: each set of a file on its own
  // More than one fit: one block (text) or one row (CSV) per file or set.
  bool batch() const { return files.size() > 1 || per_set; }
  std::optional<double> base, step, final_tc;  // [tc_unit]
  std::int32_t count = 0;
  bool count_given = false;
  std::vector<std::int32_t> sets;                            // empty: all
  UnitSettings units;                                        // the data's T and P
  TemperatureUnit tc_unit = api::kCriticalTemperatureUnit;   // --tc, --step, --final-tc, Tc out
  PressureUnit pc_unit = api::kCommandCriticalPressureUnit;  // Pc out
  std::string report;
  std::optional<std::string> comment;
  OutputFormat format = OutputFormat::text;

  api::GridSpec grid() const { return {*base, step.value_or(0), count, tc_unit}; }
};

// Reads the arguments into `o`; false with `why` naming the argument at fault.
bool parse_fit_args(std::span<const std::string_view> args, FitOptions& o, std::string& why);

}  // namespace zelta::commands
