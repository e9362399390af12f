// The arguments of zelta point: what they ask for, the fluid they name, and the checks
// every value passes before the first row is written.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/fluid.hpp"
#include "commands/command_args.hpp"
#include "commands/value_list.hpp"
#include "core/units.hpp"

namespace zelta::commands {

enum class PointMode { none, temperature, pressure };

struct PointOptions {
  PointMode mode = PointMode::none;
  OutputFormat format = OutputFormat::text;
  std::vector<ValueRange> values;
  std::optional<std::string> component;  // an index or a name of ZELTA.DAT
  std::optional<double> tc, pc, om, mw;  // as typed: Tc in critical.tc, Pc in critical.pc
  UnitSettings units;                    // of T, P and Hv
  CriticalUnits critical;                // of Tc and Pc
  bool tc_unit_given = false, pc_unit_given = false;
};

// The fluid of a run: its parameters, and what the notes and the Hv need.
struct PointFluid {
  api::Fluid fluid;
  bool typed = false;                 // Tc, Pc and om came from the command line
  std::optional<std::int32_t> index;  // of ZELTA.DAT; none for typed parameters
  std::string name;
};

// Reads the arguments into `o`; false with `why` naming the argument at fault.
bool parse_point_args(std::span<const std::string_view> args, PointOptions& o, std::string& why);

// The parameters typed in, checked and converted by the api; api::Error for a Tc or Pc
// not above 0 or not finite.
PointFluid typed_fluid(const PointOptions& o);

// api::Error for the first value the point calculation cannot take (the api's domain):
// a temperature at or too near 0 K, or beside which Tc is too large, a pressure not
// above 0.
void check_values(const PointOptions& o, const PointFluid& f);

}  // namespace zelta::commands
