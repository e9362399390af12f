/*
 * Builds the three header lines of a deviation file, where any kind other than vp_deviation is
 * laid out as Hv.
 */
#include "formats/deviation_format.hpp"

#include "formats/parameter_lines.hpp"
#include "formats/table_format.hpp"

namespace zelta {

std::string_view deviation_value_name(FileKind kind) {
  return kind == FileKind::vp_deviation ? "Pcalc-Pexp" : "Hvcal-Hvexp";
}

std::vector<std::string> deviation_header_lines(FileKind kind, bool relative,
                                                const std::string& description, const Component& c,
                                                const UnitSettings& u) {
  const bool vp = kind == FileKind::vp_deviation;
  const std::string index(kIndexColumn);
  const std::string name(relative ? kRelativeColumn : deviation_value_name(kind));
  std::string columns;
  // In the relative form the Hv line has one blank more before "t" and one fewer after the unit,
  // so with equal unit labels the value name starts in the same column for both kinds.
  if (relative)
    columns = (vp ? "      t " : "       t ") + u.TLABEL() + (vp ? "      " : "     ") + name +
              "    " + index;
  else if (vp)
    columns = "       t " + u.TLABEL() + "    " + name + " " + u.PLABEL() + "     " + index;
  else
    columns = "       t " + u.TLABEL() + "     " + name + u.HLABEL() + "  " + index;
  return {comments_line(description), parameters_line(kind, c, relative), columns};
}

}  // namespace zelta
