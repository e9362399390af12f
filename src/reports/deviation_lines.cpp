#include "reports/deviation_lines.hpp"

#include "text/fields.hpp"

namespace zelta {

using fields::expo;
using fields::fixed;
using fields::integer;

std::vector<std::string> deviation_header(DeviationKind kind, const std::string& description,
                                          const Component& c, const UnitSettings& u) {
  const std::string comments = " Comments: " + description;
  const std::string tc_pc = "Tc [K] = " + fixed(c.TC, 7, 3) + "  ";
  // Every line begins with one blank before its text.
  if (kind.property == DeviationKind::Property::vp) {
    // The relative file has always shown om with one decimal fewer.
    const std::string om = kind.relative ? fixed(c.OM, 6, 4) : fixed(c.OM, 7, 5);
    const std::string params =
        " VP Params: " + tc_pc + "Pc [torr] =" + expo(c.PC, 12, 6) + "  om = " + om;
    if (kind.relative)
      return {comments, params, "      t " + u.TLABEL() + "      100(Calc-Exp)/Exp    Index"};
    return {comments, params,
            "       t " + u.TLABEL() + "    Pcalc-Pexp " + u.PLABEL() + "     Index"};
  }
  const std::string params = " Hv Params: " + tc_pc + "Pc[torr] =" + expo(c.PC, 12, 6) +
                             "  om = " + fixed(c.OM, 7, 5) +
                             "  Mw[gm/mol] = " + fixed(c.MW.value_or(kMwNotAvailable), 8, 2);
  if (kind.relative)
    return {comments, params, "       t " + u.TLABEL() + "     100(Calc-Exp)/Exp    Index"};
  return {comments, params, "       t " + u.TLABEL() + "     Hvcal-Hvexp" + u.HLABEL() + "  Index"};
}

std::string deviation_line(double t, double deviation, std::int32_t index) {
  return "     " + fixed(t, 8, 3) + ",     " + expo(deviation, 12, 6) + ",   " + integer(index, 7);
}

}  // namespace zelta
