// A component of ZELTA.DAT for the commands, found as the main menu finds it.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

#include "files/zelta_dat.hpp"

namespace zelta::commands {

// The first record of `index` in the ZELTA.DAT a run would read, into `record`.
// Returns kStatusOk, or after one line "zelta COMMAND: ..." on `err`: kStatusZeltaDat
// when the file is missing, unusable or has a record that cannot be read before it (or
// ends inside one), kStatusFile when a read fails, kStatusUsage when it has no such
// component.
int look_up_component(std::string_view command, std::int32_t index, DatRecord& record,
                      std::ostream& err);

}  // namespace zelta::commands
