// Makes the file layer's system calls fail on purpose, for the lifetime of the object.
#pragma once

#include <cerrno>
#include <functional>
#include <map>
#include <string>

#include "files/system_calls.hpp"

namespace zelta::testing {

class SystemFaults : public SystemCalls {
 public:
  SystemFaults();
  ~SystemFaults() override;
  SystemFaults(const SystemFaults&) = delete;
  SystemFaults& operator=(const SystemFaults&) = delete;

  // The nth write from now on (1 = the next), to any file, fails with `error`.
  void fail_nth_write(int n, int error = ENOSPC);
  // The nth write from now on writes only the first half of its bytes, as on a disk
  // that fills up, and the write after it fails with `error`; with `error` 0 the next
  // writes go through as usual.
  void short_nth_write(int n, int error = ENOSPC);
  // The nth read from now on (1 = the next) of a file that `which` accepts, by the name
  // it was opened under ("" for a scratch file), fails with `error`. By default every
  // file but ZELTA.DAT counts.
  void fail_nth_read(int n, int error = EIO,
                     std::function<bool(const std::string&)> which = not_zelta_dat);
  static bool not_zelta_dat(const std::string& name);
  // Every scratch file (one without a name) from now on fails to open with `error`, as
  // in a full scratch folder.
  void fail_scratch_files(int error = ENOSPC) { scratch_error_ = error; }
  // The bytes written to every file so far, and the write calls that wrote them.
  std::size_t bytes_written() const { return bytes_written_; }
  int writes() const { return writes_; }

  int open(const char* path, int flags, mode_t mode) override;
  int close(int fd) override;
  ssize_t read(int fd, void* buf, std::size_t count) override;
  ssize_t write(int fd, const void* buf, std::size_t count) override;

 private:
  SystemCalls* previous_;
  std::map<int, std::string> names_;
  int write_countdown_ = 0, write_error_ = 0;
  bool short_write_ = false;
  int read_countdown_ = 0, read_error_ = 0;
  int scratch_error_ = 0;
  std::size_t bytes_written_ = 0;
  int writes_ = 0;
  std::function<bool(const std::string&)> which_;
};

}  // namespace zelta::testing
