// The limits of what one call takes, the same on every surface and printed from here.
#pragma once

#include <cstdint>

namespace zelta::api {

// Values one argument of zelta point may stand for (a range FROM:TO:STEP), so that a
// typing slip cannot ask for billions of rows.
inline constexpr std::int64_t kMaxValuesPerArgument = 1000000;

}  // namespace zelta::api
