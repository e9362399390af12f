// The options by which plot and csv read a data file (api/data_reading.hpp).
#pragma once

#include <string_view>

#include "api/data_reading.hpp"
#include "commands/command_args.hpp"

namespace zelta::commands {

using api::data_columns;
using api::DataReading;
using api::hv_molecular_weight;
using api::named_units_conflict;
using api::reading_conflict;

// Whether `a` is one of them: --t-unit, --p-unit, --data-t-unit, --data-p-unit, --hv,
// --hv-unit, and --mw where `with_mw`.
bool is_reading_option(std::string_view a, bool with_mw);

// Takes reading option `a`, with its value from `walk` where it has one, into
// `reading`; false with walk.why() set when it is refused.
bool take_reading_option(ArgWalk& walk, std::string_view a, DataReading& reading);

}  // namespace zelta::commands
