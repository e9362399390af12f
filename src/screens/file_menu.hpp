// The FILE INPUT/OUTPUT MENU and the pending file operation.
#pragma once

#include "screens/session.hpp"

namespace zelta {

// IOMENU: lets the user choose a file operation and its files; leaves it pending in
// IOOPT and OUTFILE. Writes the MAIN MENU header before it returns.
void IOMENU(Session& s);

// IORUN: runs the pending operation for the current component, closes its files,
// sets IOOPT back to -1 and writes the MAIN MENU header.
void IORUN(Session& s);

}  // namespace zelta
