// The parameter set of the current fluid.
#pragma once

#include <cstdint>
#include <string>

namespace zelta {

inline constexpr std::size_t kNameWidth = 65;

struct Component {
  std::string NAME = std::string(kNameWidth, ' ');  // blank-padded to 65
  double TC = 0;   // [K]
  double PC = 0;   // [torr]
  double OM = 0;   // acentric factor
  double MW = -1;  // [g/mol]; -1: not available
  double TM = 0;   // [K] melting point
  std::int32_t TMFLAG = 0;  // 1 while TM came from the current ZELTA.DAT selection
};

}  // namespace zelta
