/*
 * Turns an error kind into a status by a switch without a default, so a compiler that warns of
 * unhandled enumerators can point out a kind added later.
 */
#include "commands/exit_status.hpp"

#include "core/status.hpp"

namespace zelta::commands {

int exit_status_of(api::ErrorKind kind, ErrorSource source) noexcept {
  const bool dat = source == ErrorSource::zelta_dat;
  switch (kind) {
    case api::ErrorKind::bad_value:
    case api::ErrorKind::usage: return kStatusUsage;
    case api::ErrorKind::not_found: return dat ? kStatusUsage : kStatusFile;
    case api::ErrorKind::malformed: return dat ? kStatusZeltaDat : kStatusFile;
    case api::ErrorKind::is_directory:
    case api::ErrorKind::permission:
    case api::ErrorKind::io: return kStatusFile;
    // These share the return below the switch with values outside the enumeration.
    case api::ErrorKind::out_of_memory:
    case api::ErrorKind::internal: break;
  }
  return kStatusInternal;
}

}  // namespace zelta::commands
