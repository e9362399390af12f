// The system calls of the file layer, made through one replaceable object so that a
// test can make any of them fail (a full disk, a read error, a name that appears
// between two calls) without a hook in the program itself.
//
// Everything in src/files that opens, reads, writes, links or removes a file calls
// system_calls().NAME(...) instead of ::NAME(...). A test derives from SystemCalls,
// overrides the calls it wants to fail (calling the base class for the others) and
// installs it with set_system_calls for its lifetime (tests/support has a scope for
// that). Results and errno are those of the system call. The signal handler never
// comes here: it may only make async-signal-safe calls, so it uses the system's own.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace zelta {

class SystemCalls {
 public:
  virtual ~SystemCalls() = default;
  virtual int open(const char* path, int flags, mode_t mode);
  virtual ssize_t read(int fd, void* buf, std::size_t count);
  virtual ssize_t write(int fd, const void* buf, std::size_t count);
  virtual int close(int fd);
  virtual off_t lseek(int fd, off_t offset, int whence);
  virtual int fstat(int fd, struct stat* st);
  virtual int stat(const char* path, struct stat* st);
  virtual int lstat(const char* path, struct stat* st);
  virtual int fcntl(int fd, int command, int argument);
  virtual int link(const char* from, const char* to);
  virtual int rename_noreplace(const char* from, const char* to);
  virtual int rename(const char* from, const char* to);
  virtual int unlink(const char* path);
};

// The calls in use: the system's own unless a test installed others.
SystemCalls& system_calls();

// Makes `calls` the calls in use (nullptr: the system's own again) and returns the
// previous ones. For tests; not thread-safe, like everything in a run.
SystemCalls* set_system_calls(SystemCalls* calls);

}  // namespace zelta
