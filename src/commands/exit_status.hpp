// The one translation of the api's error kinds into the commands' exit statuses
// (core/status.hpp): every command refuses through it, so a kind means one status.
#pragma once

#include "api/error.hpp"

namespace zelta::commands {

// Where a refusal comes from, for the two kinds whose status depends on it.
enum class ErrorSource {
  input,      // the arguments or a file the command reads (a data file, a report)
  zelta_dat,  // ZELTA.DAT and the component looked up in it
};

// bad_value and usage: kStatusUsage (refused before any output); not_found: kStatusFile,
// but kStatusUsage from ZELTA.DAT (the component named is not in it); malformed:
// kStatusFile, but kStatusZeltaDat from ZELTA.DAT; is_directory, permission and io:
// kStatusFile; out_of_memory and internal: kStatusInternal.
int exit_status_of(api::ErrorKind kind, ErrorSource source = ErrorSource::input) noexcept;

}  // namespace zelta::commands
