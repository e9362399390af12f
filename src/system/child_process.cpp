#include "system/child_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "files/descriptor.hpp"
#include "system/signals.hpp"

extern char** environ;

namespace zelta {
namespace {

// The child's errno to the parent, which waits on `report` for it or for the exec.
[[noreturn]] void fail_child(int report) {
  const int error = errno;
  const ssize_t ignored = ::write(report, &error, sizeof error);
  (void)ignored;
  ::_exit(127);
}

// In the child, between fork and exec: async-signal-safe calls only, errors to `report`.
[[noreturn]] void run_child(pid_t parent, const char* program, char* const* argv,
                            std::span<const ChildProcess::Mapping> descriptors,
                            const sigset_t& mask, int report) {
  const auto fail = [report] { fail_child(report); };
  // Its own group, so that a kill of the group reaches whatever it starts, and dead
  // with us: a SIGKILL of this process leaves no handler to end it.
  ::setpgid(0, 0);
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) fail();
  if (::getppid() != parent) ::_exit(127);  // we died before the line above
  // Out of the way first, then into place: a source may hold a target's number.
  int top = 0;
  for (const auto& m : descriptors) top = std::max(top, m.to);
  int moved[8];
  const std::size_t n = std::min<std::size_t>(descriptors.size(), 8);
  for (std::size_t i = 0; i < n; ++i)
    if ((moved[i] = ::fcntl(descriptors[i].from, F_DUPFD_CLOEXEC, top + 1)) < 0) fail();
  for (std::size_t i = 0; i < n; ++i)
    if (::dup2(moved[i], descriptors[i].to) < 0) fail();
  // Nothing else of ours goes with it (the others are close-on-exec already but for
  // what this process inherited).
  ::close_range(static_cast<unsigned>(top + 1), ~0U, CLOSE_RANGE_CLOEXEC);
  // Our handler must not run in the child (it would remove our outputs); a signal that
  // was ignored when we started stays ignored, as exec leaves it.
  const sigset_t handled = handled_signals();
  for (int sig = 1; sig < NSIG; ++sig) {
    if (!sigismember(&handled, sig)) continue;
    struct sigaction old = {};
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) ::signal(sig, SIG_DFL);
  }
  ::sigprocmask(SIG_SETMASK, &mask, nullptr);
  ::execve(program, argv, environ);
  fail_child(report);
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::start(const std::string& program,
                                                  const std::vector<std::string>& args,
                                                  std::span<const Mapping> descriptors,
                                                  int& error) {
  if (descriptors.size() > 8) {
    error = EINVAL;
    return nullptr;
  }
  std::vector<std::string> copies(args);
  std::vector<char*> argv;
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  int report_fds[2];
  if (::pipe2(report_fds, O_CLOEXEC) != 0) {
    error = errno;
    return nullptr;
  }
  Descriptor report_read(report_fds[0]), report_write(report_fds[1]);
  // No signal between the fork and the recording of the group: the handler would
  // leave the child running. The child sets its own mask back before the exec.
  sigset_t all, previous;
  sigfillset(&all);
  ::sigprocmask(SIG_BLOCK, &all, &previous);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0)
    run_child(parent, program.c_str(), argv.data(), descriptors, previous, report_write.get());
  if (pid > 0) {
    ::setpgid(pid, pid);  // also here, so the group exists before either side goes on
    record_child_group(pid);
  }
  const int fork_error = errno;
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (pid < 0) {
    error = fork_error;
    return nullptr;
  }
  std::unique_ptr<ChildProcess> child(new ChildProcess(pid));
  report_write.close();
  int exec_error = 0;
  ssize_t n;
  do n = ::read(report_read.get(), &exec_error, sizeof exec_error);
  while (n < 0 && errno == EINTR);
  if (n > 0) {
    child->reap();
    error = exec_error;
    return nullptr;
  }
  error = 0;
  return child;
}

ChildProcess::~ChildProcess() {
  if (reaped_) return;
  kill_group();
  reap();
}

void ChildProcess::kill_group() {
  if (reaped_) return;
  ::kill(-pid_, SIGKILL);
  ::kill(pid_, SIGKILL);  // in case it never got to its own group
}

int ChildProcess::reap() {
  // The child is a zombie or about to be one: its pid, and so its group's number, is
  // not given to another process before it is reaped.
  ::kill(-pid_, SIGKILL);
  record_child_group(0);  // before the reaping frees the number
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
  reaped_ = true;
  return status;
}

std::optional<int> ChildProcess::wait_until(std::chrono::steady_clock::time_point deadline) {
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    siginfo_t info = {};
    const int rc = ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT);
    if (rc == 0 && info.si_pid == pid_) return reap();
    if (rc != 0 && errno != EINTR) return reap();  // not our child any more: nothing to wait for
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
}

}  // namespace zelta
