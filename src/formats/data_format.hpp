// Data files: three comment lines, then free-form records of temperature, value and a
// set integer; an integer 0 or the end of the file ends the data.
#pragma once

namespace zelta {

inline constexpr int kDataCommentLines = 3;

}  // namespace zelta
