// Start-up screen and the MAIN MENU loop.
#pragma once

#include "screens/session.hpp"

namespace zelta {

// Writes the banner and introduction.
void write_banner(Console& con);

// GETCMP: looks the index up in ZELTA.DAT from its first record; every record read
// goes into the component. Writes the end-of-file message when the index is absent.
// The file stands at its first record afterwards.
bool GETCMP(Session& s, std::int32_t index);

// The MAIN MENU loop; returns when the user quits (after removing a pending output).
void main_menu(Session& s);

}  // namespace zelta
