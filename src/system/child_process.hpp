// A program run as a child in a process group of its own, which goes down with this
// process however that ends: the signal handler kills the group, a SIGKILL of this
// process reaches the child by its parent-death signal, a timeout or an early end of
// the caller kills the group, and so does the handle when it goes. The program is run
// directly (no shell), with the descriptors it is given and this process's standard
// error.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zelta {

class ChildProcess {
 public:
  // A descriptor of ours that the child gets as `to`.
  struct Mapping {
    int from;
    int to;
  };

  // Starts `program` with `args` (args[0] first). Null with `error` set (errno, that of
  // the exec included) when it could not be started.
  static std::unique_ptr<ChildProcess> start(const std::string& program,
                                             const std::vector<std::string>& args,
                                             std::span<const Mapping> descriptors, int& error);
  // Kills the group and reaps the child, unless it has been reaped.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // SIGKILL to every process of the group.
  void kill_group();
  // Waits for the child to end, at most until `deadline`: its wait status, or nothing
  // when it still runs then. Once it has ended, what is left of its group is killed.
  std::optional<int> wait_until(std::chrono::steady_clock::time_point deadline);

 private:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}
  // Ends the group of a child that has ended but is not reaped yet, then reaps it.
  int reap();

  pid_t pid_;
  bool reaped_ = false;
};

}  // namespace zelta
