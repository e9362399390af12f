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

// Runs `program` on `script`. Its standard output goes to `out_fd`, or when that is
// -1 it is captured into the result.
GnuplotRun run_gnuplot(const std::string& program, std::string_view script, int out_fd,
                       std::chrono::milliseconds limit);

}  // namespace zelta::commands
