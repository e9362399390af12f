// An owned file descriptor and the stream buffer that reads one. Every call goes
// through system_calls(), so a test can make a read, write or close fail.
#pragma once

#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

namespace zelta {

// A read that failed part way through a file (an I/O error, a vanished device). Thrown
// from the read itself, so no reader can take the data seen so far for the whole file;
// the run ends with the file error status, removing the unfinished outputs.
class FileReadError : public std::runtime_error {
 public:
  FileReadError(std::string name, int error)
      : std::runtime_error("read failed"), name_(std::move(name)), error_(error) {}
  const std::string& name() const { return name_; }  // "" for a scratch file
  int error() const { return error_; }

 private:
  std::string name_;
  int error_;
};

// Closed when it goes; move-only.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept;
  ~Descriptor() { close(); }

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // 0, or the errno of the close. Closing twice does nothing.
  int close();
  // Hands the descriptor on, unclosed.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_ = -1;
};

// Writes every byte, again after a short write or an interruption. 0 or errno.
int write_all(int fd, std::string_view data);

// Reads a descriptor through an 8192-byte buffer; a failed read throws FileReadError
// with the file's name. The descriptor stays the caller's.
class DescriptorReadBuf : public std::streambuf {
 public:
  DescriptorReadBuf(int fd, std::string name) : fd_(fd), name_(std::move(name)) { reset(); }
  // Forgets what was buffered, after the descriptor was moved elsewhere in the file.
  void reset() { setg(buf_, buf_, buf_); }

 protected:
  int_type underflow() override;

 private:
  int fd_;
  std::string name_;
  char buf_[8192];
};

}  // namespace zelta
