// Constant helpers shared by every correlation and unit table.
#pragma once

namespace zelta {

// A decimal constant that the correlations define in single precision, widened to
// double: sp(12.865f) is 12.864999771118164. Writing it through this helper shows
// the reader which constants are which.
constexpr double sp(float value) { return static_cast<double>(value); }

}  // namespace zelta
