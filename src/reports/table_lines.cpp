/*
 * Builds the header and value lines of VP and Hv tables, mapping the property to a file layout and
 * writing fixed-width fields one after another into the caller's buffer. The string overload
 * copies the buffer overload's result, so both give the same text.
 */
#include "reports/table_lines.hpp"

#include <cstring>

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

std::string_view table_line(TableLineBuffer& line, double t, double value) {
  // "     ttt.ttt,     .vvvvvvE+ee,     90": the blanks, the index and the commas are
  // the same in every line.
  static constexpr std::string_view kGap = ",     ";
  char* p = line;
  std::memcpy(p, "     ", 5);
  p = fields::put_fixed(p + 5, t, 8, 3);
  std::memcpy(p, kGap.data(), kGap.size());
  p = fields::put_expo(p + kGap.size(), value, 12, 6);
  std::memcpy(p, kGap.data(), kGap.size());
  p += kGap.size();
  // Writing the digits by hand, 90 / 10 = 9 and 90 % 10 = 0, works for two-digit indexes. They
  // bring the line to 5 + 8 + 6 + 12 + 6 + 2 = 39 characters, exactly kTableLineWidth, with no
  // room for a terminator.
  static_assert(kCorrelatedIndex >= 10 && kCorrelatedIndex <= 99, "two digits");
  *p++ = static_cast<char>('0' + kCorrelatedIndex / 10);
  *p++ = static_cast<char>('0' + kCorrelatedIndex % 10);
  return {line, static_cast<std::size_t>(p - line)};
}

std::string table_line(double t, double value) {
  TableLineBuffer line;
  return std::string(table_line(line, t, value));
}

}  // namespace zelta
