/*
 * Builds the three header lines of a VP or Hv table. The column line is put together here with the
 * unit labels of the given settings, and the other two come from the shared builders.
 */
#include "formats/table_format.hpp"

#include "formats/parameter_lines.hpp"

namespace zelta {

std::string_view table_value_name(FileKind kind) {
  // A kind other than vp_table is taken as Hv, here and in the column line below.
  return kind == FileKind::vp_table ? "Pres" : "Hv";
}

std::vector<std::string> table_header_lines(FileKind kind, const std::string& description,
                                            const Component& c, const UnitSettings& u) {
  const std::string name(table_value_name(kind));
  const std::string index(kIndexColumn);
  const std::string columns =
      kind == FileKind::vp_table
          ? "       t " + u.TLABEL() + "         " + name + " " + u.PLABEL() + "   " + index
          : "        t " + u.TLABEL() + "      " + name + " " + u.HLABEL() + "   " + index;
  return {comments_line(description), parameters_line(kind, c), columns};
}

}  // namespace zelta
