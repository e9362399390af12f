// VP and Hv deviation files: the comment line, the parameters line, the column line,
// then a line per point of t, the deviation and the set index; a line of zeros ends
// the points, and the statistics report follows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/component.hpp"
#include "core/units.hpp"
#include "formats/file_kind.hpp"

namespace zelta {

// The name of the residual column before its unit: "Pcalc-Pexp" or "Hvcal-Hvexp".
std::string_view deviation_value_name(FileKind kind);

// The column of a relative deviation file, which names no unit.
inline constexpr std::string_view kRelativeColumn = "100(Calc-Exp)/Exp";

// The three header lines of a deviation file (kind vp_deviation or hv_deviation), of
// 100 (Calc - Exp) / Exp when `relative`, else of Calc - Exp in the data's unit.
std::vector<std::string> deviation_header_lines(FileKind kind, bool relative,
                                                const std::string& description, const Component& c,
                                                const UnitSettings& u);

}  // namespace zelta
