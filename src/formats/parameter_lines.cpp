/*
 * Spells the comment line and the parameters line of tables and deviation files. parameter_keys
 * holds the spelling of each kind, parameters_start joins the title and the first key, and
 * parameters_line continues from that with the component's numbers, so the recognised start and
 * the written line cannot drift apart.
 */
#include "formats/parameter_lines.hpp"

#include "text/fields.hpp"

namespace zelta {

using fields::expo;
using fields::fixed;

std::string comments_line(const std::string& description) {
  return std::string(kCommentsStart) + description;
}

ParameterKeys parameter_keys(FileKind kind) {
  // The Hv table writes Tc[K], the Hv deviation file Tc [K]; both write Pc[torr].
  switch (kind) {
    case FileKind::vp_table: return {"V.P. Params:", "Tc [K] =", "Pc [torr] =", "om =", ""};
    case FileKind::hv_table: return {"Hv Params:", "Tc[K] =", "Pc[torr] =", "om =", "Mw[gm/mol] ="};
    case FileKind::vp_deviation: return {"VP Params:", "Tc [K] =", "Pc [torr] =", "om =", ""};
    // The default serves hv_deviation, but it also answers for kinds without a parameters line, so
    // callers must not pass those.
    default: return {"Hv Params:", "Tc [K] =", "Pc[torr] =", "om =", "Mw[gm/mol] ="};
  }
}

std::string parameters_start(FileKind kind) {
  const ParameterKeys k = parameter_keys(kind);
  // For hv_table this gives " Hv Params: Tc[K] = ", with the blanks at both ends part of what a
  // reader matches.
  return " " + std::string(k.title) + " " + std::string(k.TC) + " ";
}

std::string parameters_line(FileKind kind, const Component& c, bool relative) {
  const ParameterKeys k = parameter_keys(kind);
  std::string line = parameters_start(kind) + fixed(c.TC, 7, 3) + "  " + std::string(k.PC);
  // Only the VP table has a blank before Pc's field.
  if (kind == FileKind::vp_table) line += ' ';
  line += expo(c.PC, 12, 6);
  const bool short_om = kind == FileKind::vp_deviation && relative;
  line += "  " + std::string(k.OM) + " " + (short_om ? fixed(c.OM, 6, 4) : fixed(c.OM, 7, 5));
  if (!k.MW.empty())
    line += "  " + std::string(k.MW) + " " + fixed(c.MW.value_or(kMwNotAvailable), 8, 2);
  return line;
}

}  // namespace zelta
