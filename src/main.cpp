#include <iostream>

#include "files/signals.hpp"
#include "program.hpp"

int main() {
  zelta::install_signal_handlers();
  return zelta::run(std::cin, std::cout, std::cerr);
}
