#include "commands/gnuplot.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "commands/command_output.hpp"
#include "files/descriptor.hpp"

extern char** environ;

namespace zelta::commands {
namespace {

bool is_executable_file(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool make_pipe(Descriptor& read_end, Descriptor& write_end) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  read_end = Descriptor(fds[0]);
  write_end = Descriptor(fds[1]);
  return true;
}

}  // namespace

std::optional<std::string> find_gnuplot() {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/bin:/bin";
  while (true) {
    const auto colon = dirs.find(':');
    // An empty entry is the current folder. Built by appends: GCC 12 warns falsely
    // (-Wrestrict) on a join or an assignment here.
    const std::string_view dir = dirs.substr(0, colon);
    std::string candidate;
    candidate.append(dir.empty() ? std::string_view(".") : dir).append("/gnuplot");
    if (is_executable_file(candidate)) return candidate;
    if (colon == std::string_view::npos) return std::nullopt;
    dirs.remove_prefix(colon + 1);
  }
}

GnuplotRun run_gnuplot(const std::string& program, std::string_view script,
                       std::string_view data, int out_fd, std::chrono::milliseconds limit) {
  GnuplotRun run;
  Descriptor in_read, in_write, out_read, out_write, data_read, data_write;
  if (!make_pipe(in_read, in_write) || !make_pipe(data_read, data_write) ||
      (out_fd < 0 && !make_pipe(out_read, out_write))) {
    run.status = GnuplotRun::Status::not_started;
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in_read.get(), 0);
  posix_spawn_file_actions_adddup2(&actions, out_fd >= 0 ? out_fd : out_write.get(), 1);
  posix_spawn_file_actions_adddup2(&actions, data_read.get(), 3);
  // Default settings: no start-up file of the user's changes what is drawn.
  std::string arg0 = "gnuplot", arg1 = "--default-settings";
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  // The commands ignore SIGPIPE (a failed write is reported); gnuplot gets it back.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  pid_t pid = 0;
  int spawned = 0;
  {
    // A signal after gnuplot starts but before the handler knows its pid would leave
    // gnuplot running: the signals wait until both are done. gnuplot starts with the
    // mask from before the hold.
    const SignalHold hold;
    posix_spawnattr_setsigmask(&attr, &hold.previous());
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    spawned = posix_spawn(&pid, program.c_str(), &actions, &attr, argv, environ);
    if (spawned == 0) set_child_to_end(pid);
  }
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  in_read.close();
  data_read.close();
  out_write.close();
  if (spawned != 0) {
    run.status = GnuplotRun::Status::not_started;
    return run;
  }

  // The script and the data in, the drawing out, at once: a full pipe either way must
  // not stall.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  struct Feed {
    Descriptor& fd;
    std::string_view text;
    std::size_t sent = 0;
  } feeds[2] = {{in_write, script}, {data_write, data}};
  for (Feed& f : feeds) {
    fcntl(f.fd.get(), F_SETFL, O_NONBLOCK);
    if (f.text.empty()) f.fd.close();
  }
  bool timed_out = false;
  while (in_write.get() >= 0 || data_write.get() >= 0 || out_read.get() >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timed_out = true;
      break;
    }
    pollfd fds[3];
    nfds_t n = 0;
    for (const Feed& f : feeds)
      if (f.fd.get() >= 0) fds[n++] = {f.fd.get(), POLLOUT, 0};
    if (out_read.get() >= 0) fds[n++] = {out_read.get(), POLLIN, 0};
    const int ready = poll(fds, n, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (ready < 0 && errno != EINTR) break;
    for (nfds_t i = 0; i < n && ready > 0; ++i) {
      if (!fds[i].revents) continue;
      if (fds[i].fd == out_read.get()) {
        char buf[65536];
        const ssize_t r = read(out_read.get(), buf, sizeof buf);
        if (r > 0) run.output.append(buf, static_cast<std::size_t>(r));
        else if (r == 0 || (errno != EAGAIN && errno != EINTR)) out_read.close();
        continue;
      }
      for (Feed& f : feeds) {
        if (fds[i].fd != f.fd.get()) continue;
        const ssize_t w = write(f.fd.get(), f.text.data() + f.sent, f.text.size() - f.sent);
        if (w > 0) f.sent += static_cast<std::size_t>(w);
        // gnuplot stopped reading (it failed): its status tells the rest.
        if ((w < 0 && errno != EAGAIN && errno != EINTR) || f.sent == f.text.size())
          f.fd.close();
      }
    }
  }
  in_write.close();
  data_write.close();
  out_read.close();
  int status = 0;
  for (;;) {
    if (timed_out) kill(pid, SIGKILL);
    const pid_t done = waitpid(pid, &status, timed_out ? 0 : WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) break;
    if (done == 0) {
      if (std::chrono::steady_clock::now() >= deadline) timed_out = true;
      else usleep(2000);
    }
  }
  set_child_to_end(0);
  if (timed_out) {
    run.status = GnuplotRun::Status::timed_out;
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    run.status = GnuplotRun::Status::ok;
  } else {
    run.status = GnuplotRun::Status::failed;
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return run;
}

}  // namespace zelta::commands
