// The FILE INPUT/OUTPUT MENU and the pending file operation.
#pragma once

#include "screens/session.hpp"

namespace zelta {

// IOMENU: lets the user choose a file operation and its files; leaves it pending in
// the run state. Writes the MAIN MENU header before it returns.
void IOMENU(Session& s);

// IORUN: runs the pending operation for the current component, after which nothing is
// pending, and writes the MAIN MENU header.
void IORUN(Session& s);

}  // namespace zelta
