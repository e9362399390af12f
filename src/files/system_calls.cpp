/*
 * Forwards each file operation to the system call it stands for, through virtual methods that a
 * derived object can override. Callers reach them by system_calls(), which returns whatever object
 * the current pointer names, at first the built-in one.
 */
#include "files/system_calls.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace zelta {
namespace {

SystemCalls g_system;
SystemCalls* g_current = &g_system;

}  // namespace

int SystemCalls::open(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}
ssize_t SystemCalls::read(int fd, void* buf, std::size_t count) { return ::read(fd, buf, count); }
ssize_t SystemCalls::write(int fd, const void* buf, std::size_t count) {
  return ::write(fd, buf, count);
}
int SystemCalls::close(int fd) { return ::close(fd); }
off_t SystemCalls::lseek(int fd, off_t offset, int whence) { return ::lseek(fd, offset, whence); }
int SystemCalls::fstat(int fd, struct stat* st) { return ::fstat(fd, st); }
int SystemCalls::stat(const char* path, struct stat* st) { return ::stat(path, st); }
int SystemCalls::lstat(const char* path, struct stat* st) { return ::lstat(path, st); }
int SystemCalls::fcntl(int fd, int command, int argument) { return ::fcntl(fd, command, argument); }
int SystemCalls::link(const char* from, const char* to) { return ::link(from, to); }
int SystemCalls::rename_noreplace(const char* from, const char* to) {
  // Fails with EEXIST when `to` already exists, where plain rename would replace it.
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}
int SystemCalls::rename(const char* from, const char* to) { return ::rename(from, to); }
int SystemCalls::unlink(const char* path) { return ::unlink(path); }

SystemCalls& system_calls() { return *g_current; }

SystemCalls* set_system_calls(SystemCalls* calls) {
  // The built-in object is reported as nullptr, so passing the returned value back in restores the
  // earlier state in either case. The pointer is not owned: the installed object must outlive its
  // use.
  SystemCalls* previous = g_current == &g_system ? nullptr : g_current;
  g_current = calls ? calls : &g_system;
  return previous;
}

}  // namespace zelta
