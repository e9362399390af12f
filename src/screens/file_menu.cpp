#include "screens/file_menu.hpp"

namespace zelta {

// The file menu is not built yet: back to the MAIN MENU.
void IOMENU(Session& s) { s.con.menu_header(); }

void IORUN(Session& s) {
  s.state.IOOPT = -1;
  s.con.menu_header();
}

}  // namespace zelta
