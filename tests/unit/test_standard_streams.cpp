// The standard outputs' stream: what reaches the descriptor, and when, in each of its
// modes (a piped screen, a screen at a terminal, standard error), and a failed write.
#include "console/standard_streams.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <string>

namespace {

using zelta::DescriptorOutput;

// A pipe whose reading end never waits: what was written so far.
class Pipe {
 public:
  Pipe() {
    EXPECT_EQ(::pipe(fds_), 0);
    ::fcntl(fds_[0], F_SETFL, O_NONBLOCK);
    ::fcntl(fds_[1], F_SETPIPE_SZ, 1 << 20);
  }
  ~Pipe() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  int writer() const { return fds_[1]; }
  std::string take() {
    std::string text;
    char buf[65536];
    for (ssize_t n; (n = ::read(fds_[0], buf, sizeof buf)) > 0;) text.append(buf, n);
    return text;
  }

 private:
  int fds_[2];
};

TEST(DescriptorOutput, APipedScreenWaitsForAFlushOrAFullBlock) {
  Pipe pipe;
  DescriptorOutput buf(pipe.writer(), DescriptorOutput::Flush::when_full);
  std::ostream out(&buf);
  out << "line" << '\n' << "prompt: ";
  EXPECT_EQ(pipe.take(), "");
  out << std::flush;
  EXPECT_EQ(pipe.take(), "line\nprompt: ");
  const std::string block(DescriptorOutput::kSize - 1, 'x');
  out << block << "yz";
  EXPECT_EQ(pipe.take(), block);  // the first piece that did not fit sent the rest
  EXPECT_TRUE(buf.flush_all());
  EXPECT_EQ(pipe.take(), "yz");
}

TEST(DescriptorOutput, AtATerminalEveryLineGoesOutAsItEnds) {
  Pipe pipe;
  DescriptorOutput buf(pipe.writer(), DescriptorOutput::Flush::each_line);
  std::ostream out(&buf);
  // The line end as a character of its own, as the console writes it.
  out << "grid line" << '\n';
  EXPECT_EQ(pipe.take(), "grid line\n");
  out << "open";
  EXPECT_EQ(pipe.take(), "");
  out << " line\nnext";
  EXPECT_EQ(pipe.take(), "open line\nnext");
}

TEST(DescriptorOutput, StandardErrorIsWrittenAtOnceAndTiedToTheScreen) {
  Pipe screen_pipe, error_pipe;
  DescriptorOutput screen_buf(screen_pipe.writer(), DescriptorOutput::Flush::when_full);
  DescriptorOutput error_buf(error_pipe.writer(), DescriptorOutput::Flush::each_write);
  std::ostream screen(&screen_buf), errors(&error_buf);
  errors.tie(&screen);
  screen << "  :   " << '\n';
  errors << 'z';
  EXPECT_EQ(screen_pipe.take(), "  :   \n");
  EXPECT_EQ(error_pipe.take(), "z");
}

TEST(DescriptorOutput, AFailedWriteIsKeptWithItsReason) {
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  DescriptorOutput buf(full, DescriptorOutput::Flush::when_full);
  std::ostream out(&buf);
  out << "lost\n";
  EXPECT_FALSE(buf.flush_all());
  EXPECT_EQ(buf.error(), ENOSPC);
  out << "more\n";
  EXPECT_FALSE(buf.flush_all());
  EXPECT_EQ(buf.error(), ENOSPC);
  ::close(full);
}

}  // namespace
