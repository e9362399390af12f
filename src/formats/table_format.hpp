// VP and Hv tables: the comment line, the parameters line, the column line with the
// units, then a line per temperature of t, the value and the index 90, in the layout
// of a data file, so that a table can be fed back to the deviation files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/component.hpp"
#include "core/units.hpp"
#include "formats/file_kind.hpp"

namespace zelta {

// The name of the value column before its unit: "Pres" or "Hv".
std::string_view table_value_name(FileKind kind);

// The name of the index column of tables and deviation files.
inline constexpr std::string_view kIndexColumn = "Index";

// The three header lines of a VP or Hv table (kind vp_table or hv_table).
std::vector<std::string> table_header_lines(FileKind kind, const std::string& description,
                                            const Component& c, const UnitSettings& u);

}  // namespace zelta
