/*
 * Hides interrupted system calls from callers and passes real failures on: close() and write_all()
 * return the errno, underflow() throws.
 */
#include "files/descriptor.hpp"

#include <cerrno>

#include "files/system_calls.hpp"

namespace zelta {

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  // Without this test a self-move would close the descriptor it should keep.
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

int Descriptor::close() {
  if (fd_ < 0) return 0;
  const int rc = system_calls().close(fd_);
  // Cleared even after a failed close, so the destructor cannot close a number since reused for
  // another file.
  fd_ = -1;
  // Linux closes the descriptor even when close reports EINTR.
  return rc != 0 && errno != EINTR ? errno : 0;
}

int write_all(int fd, std::string_view data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = system_calls().write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    // After 60 of 100 bytes are taken, the next turn offers the remaining 40.
    left -= static_cast<std::size_t>(n);
  }
  return 0;
}

DescriptorReadBuf::int_type DescriptorReadBuf::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (fd_ < 0) return traits_type::eof();
  ssize_t n;
  do n = system_calls().read(fd_, buf_, sizeof buf_);
  while (n < 0 && errno == EINTR);
  if (n < 0) throw FileReadError(name_, errno);
  if (n == 0) return traits_type::eof();
  setg(buf_, buf_, buf_ + n);
  return traits_type::to_int_type(*gptr());
}

}  // namespace zelta
