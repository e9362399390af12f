// The lines of VP and Hv deviation files: pure builders from the component, the units
// and the deviations; the deviation writers write them through the file layer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/component.hpp"
#include "core/units.hpp"

namespace zelta {

// What a deviation file compares, and whether as 100 (Calc - Exp) / Exp or as
// Calc - Exp in the data's unit.
struct DeviationKind {
  enum class Property { vp, hv } property;
  bool relative;
};

// The three header lines: the description, the parameters and the column titles.
std::vector<std::string> deviation_header(DeviationKind kind, const std::string& description,
                                          const Component& c, const UnitSettings& u);

// One point line: t as read, its deviation and its set index. A line of zeros ends
// the points before the statistics.
std::string deviation_line(double t, double deviation, std::int32_t index);

}  // namespace zelta
