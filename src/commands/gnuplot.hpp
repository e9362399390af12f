// gnuplot as a child process: found on PATH, started with an argument vector (no
// shell) in a process group of its own that ends with zelta, the script fed on its
// standard input, its drawing read from a pipe and handed on, its error output passed
// on, and the whole group ended when it runs out of time or writes too much.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zelta::commands {

// The gnuplot executable on PATH, or nothing.
std::optional<std::string> find_gnuplot();

struct GnuplotRun {
  enum class Status { ok, failed, timed_out, not_started, too_much, not_written };
  Status status = Status::ok;
  int exit_code = 0;      // failed: the exit status, or 128 + the signal
  int error = 0;          // not_started, not_written: errno
  std::size_t bytes = 0;  // of drawing handed on
};

// Takes the drawing as it comes: 0, or the errno of a failed write, which stops gnuplot.
using DrawingSink = std::function<int(std::string_view)>;

// Runs `program` on `script`, fed on its standard input, and `data` on descriptor 3,
// which the script reads as /dev/fd/3 (gnuplot reads its standard input a byte at a
// time: the data of a large drawing took it five times as long as from a file). What
// it writes on its standard output goes to `sink`, at most `max_bytes` of it.
GnuplotRun run_gnuplot(const std::string& program, std::string_view script,
                       std::string_view data, const DrawingSink& sink, std::size_t max_bytes,
                       std::chrono::milliseconds limit);

}  // namespace zelta::commands
