#pragma once

#include "console/console.hpp"

namespace zelta {

// NOTES: the two pages of notes on the correlations, with a pause between them.
void NOTES(Console& con);

}  // namespace zelta
