// gnuplot as a child process: found on PATH, started with an argument vector (no
// shell), the script fed on its standard input, its error output passed on, and ended
// when it runs out of time.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace zelta::commands {

// The gnuplot executable on PATH, or nothing.
std::optional<std::string> find_gnuplot();

struct GnuplotRun {
  enum class Status { ok, failed, timed_out, not_started } status = Status::ok;
  int exit_code = 0;     // when failed: the exit status, or 128 + the signal
  std::string output;    // what gnuplot wrote on its standard output, when captured
};

// Runs `program` on `script`, fed on its standard input, and `data` on descriptor 3,
// which the script reads as /dev/fd/3 (gnuplot reads its standard input a byte at a
// time: the data of a large drawing took it five times as long as from a file). Its
// standard output goes to `out_fd`, or when that is -1 it is captured into the result.
GnuplotRun run_gnuplot(const std::string& program, std::string_view script,
                       std::string_view data, int out_fd, std::chrono::milliseconds limit);

}  // namespace zelta::commands
