// Standard input, output and error as the program uses them: read errors told apart
// from the end of the input, write errors kept with their reason.
#pragma once

#include <cstdio>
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

// Writes through a C stream, so that its buffering (by line at a terminal) stays as it
// is, and keeps the reason of the first failed write or flush.
class StdioOutput : public std::streambuf {
 public:
  explicit StdioOutput(std::FILE* file) : file_(file) {}
  // 0, or the errno of the first failure.
  int error() const { return error_; }
  // Writes out what is buffered; false when that or an earlier write failed.
  bool flush_all();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  void fail();

  std::FILE* file_;
  bool failed_ = false;
  int error_ = 0;
};

// Opens /dev/null on each of descriptors 0 to 2 that is closed, so that no file the
// program opens later takes its place (ZELTA.DAT read as the answers, a table written
// to the screen). Output descriptors are opened read-only: a write to them still fails,
// as it would have on the closed descriptor, and the run says so.
void open_closed_standard_descriptors();

}  // namespace zelta
