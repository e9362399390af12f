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

namespace zelta {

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

// Runs `program` on `script`, fed on its standard input, with `data_fd` (a file open
// for reading at its start, or -1 for none) as its descriptor 3, which the script reads
// as /dev/fd/3: the data go in as a file, written beforehand piece by piece, so no
// drawing holds them in memory (and gnuplot reads a pipe a byte at a time: a large
// drawing's data took it five times as long through one). What it writes on its
// standard output goes to `sink`, at most `max_bytes` of it.
GnuplotRun run_gnuplot(const std::string& program, std::string_view script, int data_fd,
                       const DrawingSink& sink, std::size_t max_bytes,
                       std::chrono::milliseconds limit);

}  // namespace zelta
