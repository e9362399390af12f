#include "system/gnuplot.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

#include "files/descriptor.hpp"
#include "system/child_process.hpp"

namespace zelta {
namespace {

constexpr int kPipeSize = 1 << 20;
constexpr long kGatherPause = 2000000;  // [ns]

bool is_executable_file(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool make_pipe(Descriptor& read_end, Descriptor& write_end) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  read_end = Descriptor(fds[0]);
  write_end = Descriptor(fds[1]);
  return true;
}

// A gnuplot that stops reading makes our next write to it fail with EPIPE, and the
// system sends SIGPIPE with it, which would end zelta: while gnuplot is fed the signal
// is held off but for the waits (ppoll with the mask from before), and one raised by
// such a write is taken here before the next wait. One sent from outside is thus
// delivered at the next wait, as every other signal.
class BrokenPipeHold {
 public:
  BrokenPipeHold() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigprocmask(SIG_BLOCK, &pipe_, &previous_);
  }
  ~BrokenPipeHold() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  BrokenPipeHold(const BrokenPipeHold&) = delete;
  BrokenPipeHold& operator=(const BrokenPipeHold&) = delete;
  const sigset_t& waiting_mask() const { return previous_; }
  void take_raised() {
    const timespec now{};
    while (sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {}
  }

 private:
  sigset_t pipe_, previous_;
};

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

GnuplotRun run_gnuplot(const std::string& program, std::string_view script, int data_fd,
                       const DrawingSink& sink, std::size_t max_bytes,
                       std::chrono::milliseconds limit) {
  GnuplotRun run;
  Descriptor in_read, in_write, out_read, out_write;
  if (!make_pipe(in_read, in_write) || !make_pipe(out_read, out_write)) {
    run.status = GnuplotRun::Status::not_started;
    run.error = errno;
    return run;
  }
  // gnuplot writes a drawing a point at a time (some 100 bytes a write): read as it
  // comes, each write woke zelta, and a large SVG took half again as long as gnuplot
  // writing it to a file. A pipe of 1 MiB (the system's usual bound; a smaller one
  // where that is refused) and a pause of a few milliseconds after a short read let
  // the drawing gather, so it is taken in large reads.
  fcntl(out_read.get(), F_SETPIPE_SZ, kPipeSize);
  // Default settings: no start-up file of the user's changes what is drawn.
  const ChildProcess::Mapping descriptors[] = {
      {in_read.get(), 0}, {out_write.get(), 1}, {data_fd, 3}};
  const auto gnuplot = ChildProcess::start(program, {"gnuplot", "--default-settings"},
                                           std::span(descriptors, data_fd >= 0 ? 3 : 2), run.error);
  in_read.close();
  out_write.close();
  if (!gnuplot) {
    run.status = GnuplotRun::Status::not_started;
    return run;
  }

  // The script in, the drawing out, at once: a full pipe either way must not stall.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::optional<BrokenPipeHold> pipe_hold(std::in_place);
  struct Feed {
    Descriptor& fd;
    std::string_view text;
    std::size_t sent = 0;
  } feeds[1] = {{in_write, script}};
  for (Feed& f : feeds) {
    fcntl(f.fd.get(), F_SETFL, O_NONBLOCK);
    if (f.text.empty()) f.fd.close();
  }
  std::vector<char> buf(kPipeSize);
  bool stopped = false;  // out of time, too much, or the drawing could not be kept
  while (!stopped && (in_write || out_read)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      run.status = GnuplotRun::Status::timed_out;
      break;
    }
    pollfd fds[2];
    nfds_t n = 0;
    for (const Feed& f : feeds)
      if (f.fd) fds[n++] = {f.fd.get(), POLLOUT, 0};
    if (out_read) fds[n++] = {out_read.get(), POLLIN, 0};
    const auto wait_ms = std::min<long long>(left.count(), 1000);
    const timespec wait = {static_cast<time_t>(wait_ms / 1000), (wait_ms % 1000) * 1000000};
    const int ready = ppoll(fds, n, &wait, &pipe_hold->waiting_mask());
    if (ready < 0 && errno != EINTR) break;
    for (nfds_t i = 0; i < n && ready > 0 && !stopped; ++i) {
      if (!fds[i].revents) continue;
      if (fds[i].fd == out_read.get()) {
        const ssize_t r = read(out_read.get(), buf.data(), buf.size());
        if (r > 0) {
          const auto got = static_cast<std::size_t>(r);
          if (got > max_bytes - run.bytes) {
            run.status = GnuplotRun::Status::too_much;
            stopped = true;
          } else if (const int error = sink({buf.data(), got})) {
            run.status = GnuplotRun::Status::not_written;
            run.error = error;
            stopped = true;
          }
          run.bytes += got;
          if (!stopped && got < kPipeSize / 4) {
            const timespec pause = {0, kGatherPause};
            ppoll(nullptr, 0, &pause, &pipe_hold->waiting_mask());
          }
        } else if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
          out_read.close();
        }
        continue;
      }
      for (Feed& f : feeds) {
        if (fds[i].fd != f.fd.get()) continue;
        const ssize_t w = write(f.fd.get(), f.text.data() + f.sent, f.text.size() - f.sent);
        if (w > 0) f.sent += static_cast<std::size_t>(w);
        // gnuplot stopped reading (it failed): its status tells the rest.
        if (w < 0 && errno == EPIPE) pipe_hold->take_raised();
        if ((w < 0 && errno != EAGAIN && errno != EINTR) || f.sent == f.text.size()) f.fd.close();
      }
    }
  }
  in_write.close();
  out_read.close();
  pipe_hold.reset();
  if (stopped || run.status == GnuplotRun::Status::timed_out) {
    gnuplot->kill_group();
    gnuplot->wait_until(std::chrono::steady_clock::time_point::max());
    return run;
  }
  const std::optional<int> status = gnuplot->wait_until(deadline);
  if (!status) {
    gnuplot->kill_group();
    gnuplot->wait_until(std::chrono::steady_clock::time_point::max());
    run.status = GnuplotRun::Status::timed_out;
  } else if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0) {
    run.status = GnuplotRun::Status::ok;
  } else {
    run.status = GnuplotRun::Status::failed;
    run.exit_code = WIFEXITED(*status) ? WEXITSTATUS(*status) : 128 + WTERMSIG(*status);
  }
  return run;
}

}  // namespace zelta
