// The one translation of the api's error kinds into the commands' exit statuses
// (core/status.hpp): every command refuses through it, so a kind means one status.
#pragma once

#include "api/error.hpp"

namespace zelta::commands {

// bad_value and usage: kStatusUsage (refused before any output); not_found,
// is_directory, permission, malformed and io: kStatusFile; out_of_memory and internal:
// kStatusInternal.
int exit_status_of(api::ErrorKind kind) noexcept;

}  // namespace zelta::commands
