// Opening an existing regular file for reading, once: what is checked is the open
// descriptor, never the name, so a FIFO or a device put in the name's place between a
// look and an open cannot be what is read.
#pragma once

#include <sys/stat.h>

#include <string>

#include "files/descriptor.hpp"

namespace zelta {

struct OpenedInput {
  enum class Status { ok, not_found, is_directory, not_regular, failed } status = Status::ok;
  int error = 0;  // errno when failed
  Descriptor fd;  // open, blocking again, when ok
  struct stat st {};
};

// Opens without waiting on a FIFO or a device (O_NONBLOCK), then refuses anything
// but a regular file by fstat. ENXIO (a socket, a device without its driver) counts
// as not regular.
OpenedInput open_regular_input(const std::string& path);

// The one text of a system fault on every surface but the screens (which keep their
// own), as a message goes on after a colon: the system's own words, "Permission
// denied", "Is a directory", "Too many levels of symbolic links". api::system_fault_text
// gives the same.
std::string system_reason(int error);

// How a reader says that it cannot read `status`: "no such file", "Is a directory",
// "not a regular file" or "cannot be opened (REASON)".
std::string open_failure_text(const OpenedInput& opened);

}  // namespace zelta
