// The options by which plot and csv read a data file (api/data_reading.hpp).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "api/data_reading.hpp"

namespace zelta::commands {

using api::data_columns;
using api::DataReading;
using api::hv_molecular_weight;
using api::named_units_conflict;
using api::reading_conflict;

enum class OptionTaken { no, yes, refused };

// Takes the reading option at args[i] (--t-unit, --p-unit, --data-t-unit,
// --data-p-unit, --hv, --hv-unit, and --mw where `with_mw`), with i moved onto its
// value; `why` says what is wrong when refused.
OptionTaken take_reading_option(std::span<const std::string_view> args, std::size_t& i,
                                DataReading& reading, bool with_mw, std::string& why);

}  // namespace zelta::commands
