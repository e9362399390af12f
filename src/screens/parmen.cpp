#include "screens/parmen.hpp"

namespace zelta {

// Parameter entry is not built yet: back to the MAIN MENU.
void PARMEN(Session& s, std::int32_t& proceed) {
  proceed = 0;
  s.con.menu_header();
}

}  // namespace zelta
