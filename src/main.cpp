#include <iostream>

#include "program.hpp"

int main() { return zelta::run(std::cin, std::cout, std::cerr); }
