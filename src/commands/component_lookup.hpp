// A component of ZELTA.DAT for the commands, by its index or its name.
#pragma once

#include <ostream>
#include <string_view>

#include "files/zelta_dat.hpp"

namespace zelta::commands {

// The component `key` names (an index, or a name as people type it: see
// api::find_component) in the ZELTA.DAT a run would read, into `record` (its name without
// padding). Returns kStatusOk, or after one line "zelta COMMAND: ..." on `err`:
// kStatusZeltaDat when the file is missing or unusable, or the record cannot be read or
// used (its values cannot be a fluid's, its index is repeated); kStatusFile when a read
// fails; kStatusUsage when no component, or more than one, answers to the key.
int look_up_component(std::string_view command, std::string_view key, DatRecord& record,
                      std::ostream& err);

}  // namespace zelta::commands
