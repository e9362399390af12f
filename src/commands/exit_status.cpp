#include "commands/exit_status.hpp"

#include "core/status.hpp"

namespace zelta::commands {

int exit_status_of(api::ErrorKind kind) noexcept {
  switch (kind) {
    case api::ErrorKind::bad_value:
    case api::ErrorKind::usage: return kStatusUsage;
    case api::ErrorKind::not_found:
    case api::ErrorKind::is_directory:
    case api::ErrorKind::permission:
    case api::ErrorKind::malformed:
    case api::ErrorKind::io: return kStatusFile;
    case api::ErrorKind::out_of_memory:
    case api::ErrorKind::internal: break;
  }
  return kStatusInternal;
}

}  // namespace zelta::commands
