/*
 * Formats the head and the single rows of a table file without keeping state or writing; the head
 * comes from table_header_lines, which table_header calls with the file kind that matches the
 * property.
 */
#include "reports/table_lines.hpp"

#include "formats/table_format.hpp"
#include "text/fields.hpp"

namespace zelta {

using fields::expo;
using fields::fixed;
using fields::integer;

std::vector<std::string> table_header(TableProperty kind, const std::string& description,
                                      const Component& c, const UnitSettings& u) {
  return table_header_lines(kind == TableProperty::vp ? FileKind::vp_table : FileKind::hv_table,
                            description, c, u);
}

std::string table_line(double t, double value) {
  // Built in one string: a table may have millions of lines.
  std::string line("     ");
  // A row takes 5 + 8 + 6 + 12 + 6 + 2 = 39 characters, so 40 lets it grow without a second
  // allocation.
  line.reserve(40);
  fields::append_fixed(line, t, 8, 3);
  line += ",     ";
  fields::append_expo(line, value, 12, 6);
  line += ",     ";
  fields::append_integer(line, kCorrelatedIndex, 2);
  return line;
}

}  // namespace zelta
