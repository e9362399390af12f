#include "console/standard_streams.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

ScreenOutput::ScreenOutput(int fd) : ScreenOutput(fd, ::isatty(fd) == 1) {}

ScreenOutput::ScreenOutput(int fd, bool by_line)
    : fd_(fd), by_line_(by_line), buf_(std::make_unique<char[]>(kSize)) {
  setp(buf_.get(), buf_.get() + kSize);
}

bool ScreenOutput::write_bytes(const char* s, std::size_t n) {
  while (n > 0 && !failed_) {
    const ssize_t written = ::write(fd_, s, n);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failed_ = true;
      error_ = written < 0 ? errno : EIO;
      break;
    }
    s += written;
    n -= static_cast<std::size_t>(written);
  }
  return !failed_;
}

bool ScreenOutput::write_out() {
  const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
  // What a failed write could not take is dropped with it: the run says so at its end.
  setp(buf_.get(), buf_.get() + kSize);
  return write_bytes(buf_.get(), n);
}

ScreenOutput::int_type ScreenOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (pptr() == epptr() && !write_out()) return traits_type::eof();
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  if (by_line_ && c == '\n' && !write_out()) return traits_type::eof();
  return c;
}

std::streamsize ScreenOutput::xsputn(const char* s, std::streamsize n) {
  if (n <= 0) return 0;
  const auto size = static_cast<std::size_t>(n);
  if (size > static_cast<std::size_t>(epptr() - pptr())) {
    if (!write_out()) return 0;
    // More than the whole buffer: straight through.
    if (size >= kSize) return write_bytes(s, size) ? n : 0;
  }
  std::memcpy(pptr(), s, size);
  pbump(static_cast<int>(size));
  if (by_line_ && std::memchr(s, '\n', size) && !write_out()) return 0;
  return n;
}

int ScreenOutput::sync() { return write_out() ? 0 : -1; }

bool ScreenOutput::flush_all() { return write_out(); }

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
