/*
 * Stream buffers that work on descriptors directly, and a helper that fills closed standard
 * descriptors. Output arrives through overflow or xsputn and is normally collected in buf_, after
 * which `written` decides by the flush mode whether it goes out now. The first failed write sets
 * failed_, and from then on nothing reaches the descriptor.
 */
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
  // The read area stays empty, so a later call asks the descriptor again.
  if (n == 0) return traits_type::eof();
  setg(buf_, buf_, buf_ + n);
  return traits_type::to_int_type(*gptr());
}

DescriptorOutput::DescriptorOutput(int fd)
    : DescriptorOutput(fd, ::isatty(fd) == 1 ? Flush::each_line : Flush::when_full) {}

DescriptorOutput::DescriptorOutput(int fd, Flush flush)
    : fd_(fd), flush_(flush), buf_(std::make_unique<char[]>(kSize)) {}

bool DescriptorOutput::write_bytes(const char* s, std::size_t n) {
  // The system may take only part of the bytes; the loop goes on with the rest.
  while (n > 0 && !failed_) {
    const ssize_t written = ::write(fd_, s, n);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failed_ = true;
      // A write that returns 0 sets no errno, so EIO stands for it.
      error_ = written < 0 ? errno : EIO;
      break;
    }
    s += written;
    n -= static_cast<std::size_t>(written);
  }
  return !failed_;
}

bool DescriptorOutput::write_out() {
  const std::size_t n = used_;
  // What a failed write could not take is dropped with it: the run says so at its end.
  used_ = 0;
  return write_bytes(buf_.get(), n);
}

bool DescriptorOutput::written(const char* s, std::size_t n) {
  switch (flush_) {
    case Flush::when_full: return !failed_;
    // Only the new piece is searched, since a line end in an earlier piece has already sent the
    // buffer out. "ab\ncd" goes out whole, "cd" included.
    case Flush::each_line: return !std::memchr(s, '\n', n) ? !failed_ : write_out();
    case Flush::each_write: return write_out();
  }
  return !failed_;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  if (used_ == kSize && !write_out()) return traits_type::eof();
  buf_[used_++] = ch;
  return written(&ch, 1) ? c : traits_type::eof();
}

std::streamsize DescriptorOutput::xsputn(const char* s, std::streamsize n) {
  if (n <= 0) return 0;
  const auto size = static_cast<std::size_t>(n);
  if (size > kSize - used_) {
    // The older bytes must leave first to keep the order; a piece smaller than the buffer then
    // fits into the emptied one.
    if (!write_out()) return 0;
    // More than the whole buffer: straight through.
    if (size >= kSize) return write_bytes(s, size) ? n : 0;
  }
  std::memcpy(buf_.get() + used_, s, size);
  used_ += size;
  return written(s, size) ? n : 0;
}

int DescriptorOutput::sync() { return write_out() ? 0 : -1; }

bool DescriptorOutput::flush_all() { return write_out(); }

void open_closed_standard_descriptors() {
  // Going upward matters: with 0 and 1 both closed, 0 is filled first and the next open returns 1.
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open() returns the lowest free descriptor, which is this one.
    const int opened = ::open("/dev/null", O_RDONLY);
    if (opened >= 0 && opened != fd) ::close(opened);
  }
}

}  // namespace zelta
