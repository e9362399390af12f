/*
 * Opens a path, reports either a descriptor of a regular file or the status that refused it, and
 * words that status for messages. The kind of file comes from fstat on the descriptor already
 * open. The descriptor moves into the result only at the end, so a refused file is never handed
 * out, though `st` is filled once fstat succeeds.
 */
#include "files/input_open.hpp"

#include <fcntl.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "files/system_calls.hpp"

namespace zelta {

OpenedInput open_regular_input(const std::string& path) {
  OpenedInput r;
  if (path.find('\0') != std::string::npos) {
    // The system would cut the name at the NUL and open another file than the one named.
    r.status = OpenedInput::Status::failed;
    r.error = EINVAL;
    return r;
  }
  const int fd = system_calls().open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
  if (fd < 0) {
    r.status = errno == ENOENT  ? OpenedInput::Status::not_found
               : errno == ENXIO ? OpenedInput::Status::not_regular
                                : OpenedInput::Status::failed;
    // ENXIO gets error 0, like the kinds refused after fstat; ENOENT keeps its errno beside
    // not_found.
    r.error = errno == ENXIO ? 0 : errno;
    return r;
  }
  // Owns fd from here, so the early returns below close it.
  Descriptor owned(fd);
  if (system_calls().fstat(fd, &r.st) != 0) {
    r.status = OpenedInput::Status::failed;
    r.error = errno;
    return r;
  }
  if (S_ISDIR(r.st.st_mode)) {
    r.status = OpenedInput::Status::is_directory;
    return r;
  }
  if (!S_ISREG(r.st.st_mode)) {
    r.status = OpenedInput::Status::not_regular;
    return r;
  }
  // A regular file reads the same either way; blocking again for what reads it next.
  system_calls().fcntl(fd, F_SETFL, system_calls().fcntl(fd, F_GETFL, 0) & ~O_NONBLOCK);
  r.fd = std::move(owned);
  return r;
}

std::string system_reason(int error) { return std::strerror(error); }

std::string open_failure_text(const OpenedInput& opened) {
  switch (opened.status) {
    case OpenedInput::Status::ok: return {};
    case OpenedInput::Status::not_found: return "no such file";
    case OpenedInput::Status::is_directory: return system_reason(EISDIR);
    case OpenedInput::Status::not_regular: return "not a regular file";
    case OpenedInput::Status::failed: break;
  }
  // Only failed gets here: EACCES gives "cannot be opened (Permission denied)".
  return "cannot be opened (" + system_reason(opened.error) + ")";
}

}  // namespace zelta
