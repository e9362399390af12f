// Standard input, output and error as the program uses them: read errors told apart
// from the end of the input, write errors kept with their reason.
#pragma once

#include <cstddef>
#include <memory>
#include <streambuf>

namespace zelta {

// Reads the descriptor through a small buffer; a failed read throws InputError.
class DescriptorInput : public std::streambuf {
 public:
  explicit DescriptorInput(int fd) : fd_(fd) { setg(buf_, buf_, buf_); }

 protected:
  int_type underflow() override;

 private:
  int fd_;
  char buf_[4096];
};

// Standard output and error, written to their descriptors. The screen goes in blocks
// of up to 64 KiB, and whenever the stream is flushed (the console does so before every
// prompt and every command of the pause, an error stream tied to it before every
// message); at a terminal also at the end of every line, so that a person sees a long
// run's lines as they come. Standard error is written at once, piece by piece. Keeps the
// reason of the first failed write; after it nothing more is written.
class DescriptorOutput : public std::streambuf {
 public:
  enum class Flush { when_full, each_line, each_write };
  static constexpr std::size_t kSize = 64 * 1024;
  // when_full, or each_line when the descriptor is a terminal.
  explicit DescriptorOutput(int fd);
  DescriptorOutput(int fd, Flush flush);
  DescriptorOutput(const DescriptorOutput&) = delete;
  DescriptorOutput& operator=(const DescriptorOutput&) = delete;
  // 0, or the errno of the first failure.
  int error() const { return error_; }
  // Writes out what is buffered; false when that or an earlier write failed.
  bool flush_all();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  // Hands what is buffered to the system; false after a failure.
  bool write_out();
  bool write_bytes(const char* s, std::size_t n);
  // After a piece was added: written out now when the mode says so.
  bool written(const char* s, std::size_t n);

  int fd_;
  Flush flush_;
  bool failed_ = false;
  int error_ = 0;
  // Kept apart from the stream's put area, which stays empty: a single character goes
  // through overflow too, so a line end is seen however it is written.
  std::unique_ptr<char[]> buf_;
  std::size_t used_ = 0;
};

// Opens /dev/null on each of descriptors 0 to 2 that is closed, so that no file the
// program opens later takes its place (ZELTA.DAT read as the answers, a table written
// to the screen). Output descriptors are opened read-only: a write to them still fails,
// as it would have on the closed descriptor, and the run says so.
void open_closed_standard_descriptors();

}  // namespace zelta
