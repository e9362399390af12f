// The parameter set of the current fluid.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/properties.hpp"

namespace zelta {

inline constexpr std::size_t kNameWidth = 65;

// Where a molecular weight is shown or written and there is none, -1 stands for it.
inline constexpr double kMwNotAvailable = -1;

// The molecular weight of a number that uses -1 for "not available".
inline std::optional<double> mw_from_shown(double Mw) {
  if (Mw == kMwNotAvailable) return std::nullopt;
  return Mw;
}

// TC [K], PC [torr] and OM come from the parameter set, so the component is what the
// property functions take.
struct Component : CriticalParameters {
  std::string NAME = std::string(kNameWidth, ' ');  // blank-padded to 65
  std::optional<double> MW;                         // [g/mol]
  double TM = 0;                                    // [K] melting point
  bool TMFLAG = false;                              // TM came from the current ZELTA.DAT selection
};

}  // namespace zelta
