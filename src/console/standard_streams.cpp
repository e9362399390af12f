#include "console/standard_streams.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "console/console.hpp"

namespace zelta {

DescriptorInput::int_type DescriptorInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  ssize_t n;
  do n = ::read(fd_, buf_, sizeof buf_);
  while (n < 0 && errno == EINTR);
  if (n < 0) throw InputError(errno);
  if (n == 0) return traits_type::eof();
  setg(buf_, buf_, buf_ + n);
  return traits_type::to_int_type(*gptr());
}

void StdioOutput::fail() {
  if (!failed_) error_ = errno;
  failed_ = true;
}

StdioOutput::int_type StdioOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  errno = 0;
  if (std::fputc(traits_type::to_char_type(c), file_) == EOF) {
    fail();
    return traits_type::eof();
  }
  return c;
}

std::streamsize StdioOutput::xsputn(const char* s, std::streamsize n) {
  // An empty write may come with a null pointer, which fwrite must not be given.
  if (n <= 0) return 0;
  errno = 0;
  const auto written = std::fwrite(s, 1, static_cast<std::size_t>(n), file_);
  if (written < static_cast<std::size_t>(n)) fail();
  return static_cast<std::streamsize>(written);
}

int StdioOutput::sync() {
  errno = 0;
  if (std::fflush(file_) != 0) {
    fail();
    return -1;
  }
  return 0;
}

bool StdioOutput::flush_all() {
  sync();
  if (std::ferror(file_) && !failed_) {
    errno = 0;
    fail();
  }
  return !failed_;
}

void open_closed_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open() returns the lowest free descriptor, which is this one.
    const int opened = ::open("/dev/null", O_RDONLY);
    if (opened >= 0 && opened != fd) ::close(opened);
  }
}

}  // namespace zelta
