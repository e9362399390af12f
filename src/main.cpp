#include <iostream>
#include <string_view>
#include <vector>

#include "cli.hpp"
#include "program.hpp"
#include "terminal/line_editor.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (const auto status = zelta::handle_arguments(args, std::cout, std::cerr)) return *status;
  return zelta::run(std::cin, std::cout, std::cerr, zelta::terminal_line_reader());
}
