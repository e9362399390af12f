#include <iostream>
#include <string_view>
#include <vector>

#include "cli.hpp"
#include "files/signals.hpp"
#include "program.hpp"
#include "terminal/line_editor.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (const auto status = zelta::handle_arguments(args, std::cout, std::cerr)) return *status;
  // Before the line editor first reads, so that it hands signals on to this handler.
  zelta::install_signal_handlers();
  return zelta::run(std::cin, std::cout, std::cerr, zelta::terminal_line_reader());
}
