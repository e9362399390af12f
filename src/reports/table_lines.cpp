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
  return "     " + fixed(t, 8, 3) + ",     " + expo(value, 12, 6) + ",     " +
         integer(kCorrelatedIndex, 2);
}

}  // namespace zelta
