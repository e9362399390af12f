#include <unistd.h>

#include <cstring>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli.hpp"
#include "console/standard_streams.hpp"
#include "program.hpp"
#include "system/signals.hpp"
#include "terminal/line_editor.hpp"

namespace {

// A screen that could not be written is a failed run, not a quiet success: the last
// buffered lines go out now, and a failure, now or earlier, is said on standard error.
int check_standard_outputs(int status, zelta::DescriptorOutput& out, zelta::DescriptorOutput& err) {
  const bool out_ok = out.flush_all();
  const bool err_ok = err.flush_all();
  if (out_ok && err_ok) return status;
  if (!out_ok) {
    std::string line = "zelta: write error on standard output";
    if (out.error() != 0) line += std::string(": ") + std::strerror(out.error());
    line += '\n';
    const ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
    (void)ignored;
  }
  // A more telling status (a file error, a signal, a usage error) stays.
  return status <= 1 ? zelta::kStatusStream : status;
}

}  // namespace

int main(int argc, char** argv) {
  zelta::open_closed_standard_descriptors();
  zelta::DescriptorOutput screen_buf(STDOUT_FILENO);
  zelta::DescriptorOutput errors_buf(STDERR_FILENO, zelta::DescriptorOutput::Flush::each_write);
  std::ostream screen(&screen_buf), errors(&errors_buf);
  // A message on standard error comes after every screen line written before it, also
  // where both go to one file.
  errors.tie(&screen);
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (const auto status = zelta::handle_arguments(args, screen, errors))
    return check_standard_outputs(*status, screen_buf, errors_buf);
  // Before the line editor first reads, so that it hands signals on to this handler.
  zelta::install_signal_handlers();
  zelta::DescriptorInput answers(STDIN_FILENO);
  std::istream in(&answers);
  const int status = zelta::run(in, screen, errors, zelta::terminal_line_reader());
  return check_standard_outputs(status, screen_buf, errors_buf);
}
