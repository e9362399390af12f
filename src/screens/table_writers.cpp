/*
 * Prints a table of vapour pressure or heat of vaporisation against temperature to the pending
 * output file. VPTAB and HVTAB differ only in the kind they hand to write_table, which asks for
 * the grid, the property unit and a description, then writes header and rows. Temperatures are
 * held and tested in K and converted to the user's unit as each row is written. A row outside 0 <
 * T <= Tc, or a failed write, ends the table early, but the output is still finished and the
 * pending state cleared.
 */
#include "screens/table_writers.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/properties.hpp"
#include "reports/table_lines.hpp"
#include "screens/file_prompts.hpp"
#include "screens/unit_menus.hpp"
#include "text/fields.hpp"

namespace zelta {
namespace {

using fields::fixed;

using Table = TableProperty;

// 0 < T <= Tc, and not NaN (a grid that overflowed).
bool inside_range(const Component& c, double T_K) { return T_K <= c.TC && T_K > 0; }

// Row i stands at T0_K + i * step_K for i = 0 to n inclusive, so n = 10 gives 11 rows and a
// negative n gives none.
struct Grid {
  double T0_K;
  double step_K;
  std::int32_t n;
};

Grid ask_grid(Session& s) {
  UnitSettings& u = s.state.units;
  double Tmin;
  for (;;) {
    // The typed number is compared with 3000 before conversion, so 3000 cannot be a starting
    // temperature in any unit.
    Tmin = s.con.ask_real("    Give Minimum Temp (Enter 3000 for units)   " + u.TLABEL() + " : ");
    if (Tmin != 3000) break;
    TUMENU(s.con, u);
  }
  const double S =
      s.con.ask_real("    Give Temperature Step Size                 " + u.TLABEL() + " : ");
  const std::int32_t n = s.con.ask_int("    Give Number of Steps                           : ");
  // Two converted temperatures give the step in K, whatever the scale of the unit.
  const double T0 = TUTOK(u.TUNIT, Tmin);
  // With 32 F and a step of 18 F this is TUTOK(50 F) - TUTOK(32 F) = 283.15 - 273.15 = 10 K.
  // Converting 18 F alone would bring in the offset of the scale.
  return {T0, TUTOK(u.TUNIT, Tmin + S) - T0, n};
}

void ask_property_unit(Session& s, Table kind) {
  UnitSettings& u = s.state.units;
  for (;;) {
    const std::int32_t answer =
        kind == Table::vp
            ? s.con.ask_int("    Change Pres Units " + u.PLABEL() + "?  (Enter 1=yes, 0=no) :  ")
            : s.con.ask_int("    Change Hv Units " + u.HLABEL() + "? (Enter 1=yes, 0=no):  ");
    // A finished menu comes back to the question with the new label, so only 0 leaves the loop.
    if (answer == 0) return;
    if (answer != 1) continue;
    if (kind == Table::vp)
      PUMENU(s.con, u);
    else
      HUMENU(s.con, u, s.state.comp.MW);
  }
}

void write_table(Session& s, Table kind) {
  Component& c = s.state.comp;
  UnitSettings& u = s.state.units;
  // Borrowed from the pending state and used without a null test: an output file must be pending
  // on entry.
  OutputFile* out = s.state.pending.output.get();

  s.con.line();
  s.con.line(kind == Table::vp ? "    Inputs for VP Table Generation: "
                               : "    Inputs for Hv Table Generation: ");
  s.con.line();
  const Grid grid = ask_grid(s);
  ask_property_unit(s, kind);
  s.con.line("    Enter one-line description" + std::string(21, ' ') + ":");
  const std::string description = s.con.ask_text("    ");
  s.con.blanks(2);
  s.con.line((kind == Table::vp ? "    Writing VPs into output file, "
                                : "    Writing Hv values to output file, ") +
             s.state.pending.OUTFILE);
  s.con.blanks(2);

  for (const std::string& text : table_header(kind, description, c, u)) out->line(text);

  const char* routine = kind == Table::vp ? "VPTAB" : "HVTAB";
  TableLineBuffer line;
  // Each temperature is computed from the base, not from the row before, so rounding errors do not
  // add up down the table.
  const auto T_of = [&grid](std::int64_t i) {
    return static_cast<double>(i) * grid.step_K + grid.T0_K;
  };
  // 64 bits: the step count may be the largest 32-bit integer.
  if (kind == Table::vp) {
    // A block of rows at a time through the array evaluation, which gives every bit of
    // the single call. The rows, the warning at the first temperature out of range and
    // the stop at a failed write are those of the row-by-row loop of Hv tables.
    constexpr std::int64_t kBlock = 256;
    double T[kBlock];
    double P[kBlock];
    for (std::int64_t first = 0; first <= grid.n && out->ok(); first += kBlock) {
      // The + 1 counts the row at i = n. For n = 600 the blocks start at 0, 256 and 512 and hold
      // 256, 256 and 89 rows.
      const std::int64_t count = std::min(kBlock, std::int64_t{grid.n} - first + 1);
      std::int64_t in_range = 0;
      // If the loop breaks, in_range is the number of good rows before the refused one, and
      // T[in_range] already holds the refused temperature for the warning.
      for (; in_range < count; ++in_range) {
        T[in_range] = T_of(first + in_range);
        if (!inside_range(c, T[in_range])) break;
      }
      vapour_pressures(c, static_cast<std::size_t>(in_range), T, P);
      for (std::int64_t i = 0; i < in_range && out->ok(); ++i)
        out->line(table_line(line, TKTOU(u.TUNIT, T[i]), PTRTOU(u.PUNIT, P[i])));
      if (in_range < count) {
        if (out->ok()) temperature_out_of_range(s, T[in_range], routine);
        break;
      }
    }
  } else {
    for (std::int64_t i = 0; i <= grid.n && out->ok(); ++i) {
      const double T = T_of(i);
      if (temperature_out_of_range(s, T, routine)) break;
      const double value = HVTOU(s.con, u, c.MW, heat_of_vaporisation(c, T));
      out->line(table_line(line, TKTOU(u.TUNIT, T), value));
    }
  }

  // The file has to be finished before cancel(), because `out` points at what the pending state
  // holds.
  finish_output(s.con, *out, out->name());
  s.state.pending.cancel();
  s.con.menu_header();
}

}  // namespace

bool temperature_out_of_range(Session& s, double T_K, const char* routine) {
  if (inside_range(s.state.comp, T_K)) return false;
  const bool above = T_K > s.state.comp.TC;
  const UnitSettings& u = s.state.units;
  const std::string head =
      "  Warning - Temp = " + fixed(TKTOU(u.TUNIT, T_K), 8, 3) + " " + u.TLABEL();
  s.con.line(head + (above ? " exceeds Tc in " : " is at or below 0 K in ") + routine);
  return true;
}

void VPTAB(Session& s) { write_table(s, Table::vp); }
void HVTAB(Session& s) { write_table(s, Table::hv); }

}  // namespace zelta
