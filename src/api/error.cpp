/*
 * Sorts errno values into error kinds and builds the shared message texts; ENOTDIR, a path that
 * leads through something other than a folder, counts as not found.
 */
#include "api/error.hpp"

#include <cerrno>
#include <cstring>

#include "files/input_open.hpp"

namespace zelta::api {

ErrorKind error_kind_of_errno(int error) noexcept {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return ErrorKind::not_found;
    case EISDIR: return ErrorKind::is_directory;
    case EACCES:
    case EPERM: return ErrorKind::permission;
    case ENOMEM: return ErrorKind::out_of_memory;
    default: return ErrorKind::io;
  }
}

std::string system_fault_text(int error) { return system_reason(error); }

std::string argument_message(std::string_view name, std::string_view value, std::string_view why) {
  std::string text;
  // The 5 is the length of " = " and ": " together.
  text.reserve(name.size() + value.size() + why.size() + 5);
  text.append(name).append(" = ").append(value).append(": ").append(why);
  return text;
}

}  // namespace zelta::api
