// The arguments of zelta point: what they ask for, the fluid they name, and the checks
// every value passes before the first row is written.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command_args.hpp"
#include "commands/value_list.hpp"
#include "core/component.hpp"
#include "core/units.hpp"

namespace zelta::commands {

enum class PointMode { none, temperature, pressure };

struct PointOptions {
  PointMode mode = PointMode::none;
  OutputFormat format = OutputFormat::text;
  std::vector<ValueRange> values;
  std::optional<std::string> component;  // an index or a name of ZELTA.DAT
  std::optional<double> tc, pc, om, mw;  // as typed, in the chosen units
  UnitSettings units;
};

// The fluid of a run: its parameters, and what the notes and the Hv need.
struct PointFluid {
  Component c;
  std::optional<std::int32_t> index;  // of ZELTA.DAT; none for typed parameters
  std::string name;
};

// Reads the arguments into `o`; false with `why` naming the argument at fault.
bool parse_point_args(std::span<const std::string_view> args, PointOptions& o, std::string& why);

// The parameters typed in, converted as the parameter entry converts them; false with
// `why` set for a Tc or Pc not above 0.
bool typed_fluid(const PointOptions& o, PointFluid& f, std::string& why);

// False with `why` set for the first value the point calculation cannot take: a
// temperature at or too near 0 K, a pressure not above 0.
bool check_values(const PointOptions& o, const PointFluid& f, std::string& why);

}  // namespace zelta::commands
