#pragma once

namespace zelta {

// The program's version, as --version prints it.
inline constexpr const char* kVersion = "0.1.0";

}  // namespace zelta
