/*
 * Builds the text of a deviation file: the header lines come from the shared format code, and each
 * point line is put together here at fixed columns.
 */
#include "reports/deviation_lines.hpp"

#include "formats/deviation_format.hpp"
#include "text/fields.hpp"

namespace zelta {

using fields::expo;
using fields::fixed;
using fields::integer;

std::vector<std::string> deviation_header(DeviationKind kind, const std::string& description,
                                          const Component& c, const UnitSettings& u) {
  const bool vp = kind.property == DeviationKind::Property::vp;
  return deviation_header_lines(vp ? FileKind::vp_deviation : FileKind::hv_deviation, kind.relative,
                                description, c, u);
}

std::string deviation_line(double t, double deviation, std::int32_t index) {
  // With each field at its given width, t fills characters 6 to 13, the deviation 20 to 31 and the
  // index 36 to 42.
  std::string line("     ");
  line.reserve(40);
  fields::append_fixed(line, t, 8, 3);
  line += ",     ";
  fields::append_expo(line, deviation, 12, 6);
  line += ",   ";
  fields::append_integer(line, index, 7);
  return line;
}

}  // namespace zelta
