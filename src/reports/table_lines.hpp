// The lines of VP and Hv table files: pure builders from the component, the units and
// the values; the table writers write them through the file layer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/component.hpp"
#include "core/units.hpp"

namespace zelta {

enum class TableProperty { vp, hv };

// The index of values produced by the correlation.
inline constexpr int kCorrelatedIndex = 90;

// The three header lines: the description, the parameters and the column titles.
std::vector<std::string> table_header(TableProperty kind, const std::string& description,
                                      const Component& c, const UnitSettings& u);

// One table line: t in the user's unit and the VP or Hv there, in the layout of a data
// file, so that a table can be fed back to the deviation files.
std::string table_line(double t, double value);

// The same line built in a buffer the caller keeps (no allocation): a table may have
// millions of lines. The view lasts until the buffer is used again.
inline constexpr std::size_t kTableLineWidth = 39;
using TableLineBuffer = char[kTableLineWidth];
std::string_view table_line(TableLineBuffer& line, double t, double value);

}  // namespace zelta
