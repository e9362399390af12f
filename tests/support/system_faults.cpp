/*
 * Wraps the program's system calls so that a chosen open, read or write fails. The constructor
 * installs the object through set_system_calls and the destructor puts the earlier one back, so
 * nested objects must end in reverse order. Countdowns set by the fail and short methods are used
 * up by read and write, and a countdown of 0 means no fault is armed.
 */
#include "system_faults.hpp"

#include <fcntl.h>

#include <filesystem>

namespace zelta::testing {

SystemFaults::SystemFaults() : previous_(set_system_calls(this)) {}

SystemFaults::~SystemFaults() { set_system_calls(previous_); }

void SystemFaults::fail_nth_write(int n, int error) {
  write_countdown_ = n;
  write_error_ = error;
  short_write_ = false;
}

void SystemFaults::short_nth_write(int n, int error) {
  write_countdown_ = n;
  write_error_ = error;
  short_write_ = true;
}

void SystemFaults::fail_nth_read(int n, int error, std::function<bool(const std::string&)> which) {
  read_countdown_ = n;
  read_error_ = error;
  which_ = std::move(which);
}

bool SystemFaults::not_zelta_dat(const std::string& name) {
  return std::filesystem::path(name).filename() != "ZELTA.DAT";
}

int SystemFaults::open(const char* path, int flags, mode_t mode) {
  // A scratch file has no name of its own: the path is its folder.
  const bool scratch = (flags & O_TMPFILE) == O_TMPFILE;
  if (scratch && scratch_error_ != 0) {
    errno = scratch_error_;
    return -1;
  }
  const int fd = SystemCalls::open(path, flags, mode);
  // A scratch file is stored under an empty name, which is what the read filter then sees.
  if (fd >= 0) names_[fd] = scratch ? std::string() : std::string(path);
  return fd;
}

int SystemFaults::close(int fd) {
  names_.erase(fd);
  return SystemCalls::close(fd);
}

ssize_t SystemFaults::read(int fd, void* buf, std::size_t count) {
  const auto it = names_.find(fd);
  const std::string name = it == names_.end() ? std::string() : it->second;
  // The filter is asked before the countdown drops, so reads of refused files don't count: with n
  // = 2, the first accepted read goes through and the second fails.
  if (read_countdown_ > 0 && (!which_ || which_(name)) && --read_countdown_ == 0) {
    errno = read_error_;
    return -1;
  }
  return SystemCalls::read(fd, buf, count);
}

ssize_t SystemFaults::write(int fd, const void* buf, std::size_t count) {
  if (write_countdown_ > 0 && --write_countdown_ == 0) {
    // A 10-byte write passes on 5 bytes and arms the next write to fail. A single byte can't be
    // halved, so it takes the failing branch at once.
    if (short_write_ && count > 1) {
      count /= 2;
      // The disk is full now: the next write fails, if it is to.
      short_write_ = false;
      write_countdown_ = write_error_ != 0 ? 1 : 0;
    } else {
      errno = write_error_;
      return -1;
    }
  }
  const ssize_t n = SystemCalls::write(fd, buf, count);
  if (n > 0) {
    bytes_written_ += static_cast<std::size_t>(n);
    ++writes_;
  }
  return n;
}

}  // namespace zelta::testing
