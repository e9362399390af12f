/*
 * Drives a program on a pseudo-terminal of 24 rows by 80 columns, as a user at a keyboard would.
 * Output reaches the transcript only through pump(), which expect() and wait() call; send() writes
 * keys without reading.
 */
#include "pty_session.hpp"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace zelta::testing {

using Clock = std::chrono::steady_clock;

PtySession::PtySession(const std::filesystem::path& exe, const std::filesystem::path& folder) {
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 80;
  pid_ = ::forkpty(&fd_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    // The child leaves by _exit, so it neither flushes buffers copied from the test nor runs its
    // exit handlers. wait() reports 126 or 127 for these failures.
    if (::chdir(folder.c_str()) != 0) _exit(126);
    ::setenv("TERM", "vt100", 1);
    ::execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
}

PtySession::~PtySession() {
  if (pid_ > 0) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
    }
  }
  if (fd_ >= 0) ::close(fd_);
}

// True means the terminal is still open, not that bytes arrived.
bool PtySession::pump(std::chrono::milliseconds timeout) {
  if (ended_) return false;
  pollfd p{fd_, POLLIN, 0};
  const int ready = ::poll(&p, 1, static_cast<int>(timeout.count()));
  if (ready <= 0) return true;  // nothing yet, or a signal
  char buffer[4096];
  const ssize_t n = ::read(fd_, buffer, sizeof buffer);
  if (n <= 0) {  // EIO once the program has closed the terminal
    ended_ = true;
    return false;
  }
  transcript_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

bool PtySession::expect(std::string_view text, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const auto found = transcript_.find(text, mark_);
    if (found != std::string::npos) {
      // The next search starts after this match, so one piece of output can't satisfy two calls.
      mark_ = found + text.size();
      return true;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (ended_ || left.count() <= 0) return false;
    pump(std::min(left, std::chrono::milliseconds(100)));
  }
}

void PtySession::send(std::string_view keys) {
  while (!keys.empty()) {
    const ssize_t n = ::write(fd_, keys.data(), keys.size());
    if (n <= 0) {
      if (errno == EINTR) continue;
      return;
    }
    keys.remove_prefix(static_cast<std::size_t>(n));
  }
}

int PtySession::wait(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  int status = 0;
  for (;;) {
    // Reading while waiting keeps the program from blocking on a full terminal buffer.
    pump(std::chrono::milliseconds(50));
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    if (Clock::now() > deadline) return -1;
  }
  // Output written just before the exit may still be unread.
  while (pump(std::chrono::milliseconds(50))) {}
  // The child is reaped, so the destructor must not wait for or kill that process number.
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zelta::testing
