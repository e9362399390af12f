#include "reports/table_lines.hpp"

#include "text/fields.hpp"

namespace zelta {

using fields::expo;
using fields::fixed;
using fields::integer;

std::vector<std::string> table_header(TableProperty kind, const std::string& description,
                                      const Component& c, const UnitSettings& u) {
  if (kind == TableProperty::vp)
    return {" Comments: " + description,
            " V.P. Params: Tc [K] = " + fixed(c.TC, 7, 3) + "  Pc [torr] = " + expo(c.PC, 12, 6) +
                "  om = " + fixed(c.OM, 7, 5),
            "       t " + u.TLABEL() + "         Pres " + u.PLABEL() + "   Index"};
  return {" Comments: " + description,
          " Hv Params: Tc[K] = " + fixed(c.TC, 7, 3) + "  Pc[torr] =" + expo(c.PC, 12, 6) +
              "  om = " + fixed(c.OM, 7, 5) +
              "  Mw[gm/mol] = " + fixed(c.MW.value_or(kMwNotAvailable), 8, 2),
          "        t " + u.TLABEL() + "      Hv " + u.HLABEL() + "   Index"};
}

std::string table_line(double t, double value) {
  return "     " + fixed(t, 8, 3) + ",     " + expo(value, 12, 6) + ",     " +
         integer(kCorrelatedIndex, 2);
}

}  // namespace zelta
