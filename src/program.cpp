#include "program.hpp"

#include <istream>
#include <ostream>

namespace zelta {

int run(std::istream&, std::ostream& out, std::ostream&) {
  out << "Stop - Program terminated.\n";
  return 0;
}

}  // namespace zelta
