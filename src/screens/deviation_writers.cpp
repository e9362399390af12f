/*
 * Compares measured vapour pressures or heats of vaporisation with the correlation and writes a
 * deviation line for each point accepted. Both entry points run one routine, which settles units
 * and statistics by prompts, then streams points from the pending input to the pending output.
 * When statistics are wanted, the header and point lines also go to a scratch file, which is
 * rewound and handed to DEVSTA after the last point. The pending operation owns the input and
 * output, so it is cancelled only after the outcome has been reported.
 */
#include "screens/deviation_writers.hpp"

#include <string>

#include "core/deviation.hpp"
#include "core/properties.hpp"
#include "files/data_file.hpp"
#include "formats/statistics_format.hpp"
#include "reports/deviation_lines.hpp"
#include "screens/file_prompts.hpp"
#include "screens/statistics_report.hpp"
#include "screens/table_writers.hpp"
#include "screens/unit_menus.hpp"

namespace zelta {
namespace {

using Data = DeviationKind::Property;

// A 0/1 question; 0 runs the unit menu and asks again.
void confirm_unit(Session& s, Data kind, bool temperature) {
  UnitSettings& u = s.state.units;
  for (;;) {
    std::int32_t answer;
    if (temperature)
      answer =
          s.con.ask_int("    Is temperature unit of data " + u.TLABEL() + "?  (1=yes, 0=no): ");
    else if (kind == Data::vp)
      answer = s.con.ask_int("    Is pressure unit of data " + u.PLABEL() + "?  (1=yes, 0=no): ");
    else
      answer = s.con.ask_int("    Is Hv unit of data " + u.HLABEL() + "?    (1=yes, 0=no): ");
    if (answer == 1) return;
    // Answers other than 0 and 1 repeat the question unchanged; after a unit menu the loop asks
    // again with the label of the unit then in force.
    if (answer != 0) continue;
    if (temperature)
      TUMENU(s.con, u);
    else if (kind == Data::vp)
      PUMENU(s.con, u);
    else
      HUMENU(s.con, u, s.state.comp.MW);
  }
}

bool ask_statistics(Session& s) {
  for (;;) {
    const std::int32_t answer =
        s.con.ask_int("    Are statistics wanted in output?  (1=yes, 0=no): ");
    if (answer == 0 || answer == 1) return answer == 1;
  }
}

void write_deviations(Session& s, Data kind) {
  Component& c = s.state.comp;
  UnitSettings& u = s.state.units;
  // Borrowed pointers: the pending operation keeps ownership, and both dangle once cancel() has
  // run.
  InputFile* in = s.state.pending.input.get();
  OutputFile* out = s.state.pending.output.get();
  const bool relative = s.state.pending.relative();

  s.con.line();
  s.con.line(kind == Data::vp ? "    Inputs for VP Deviation Table Generation: "
                              : "    Inputs for Hv Deviation Table Generation: ");
  s.con.line();
  confirm_unit(s, kind, true);
  confirm_unit(s, kind, false);
  // From here on a null scratch means that no statistics were asked for: a failed open cannot get
  // past stop_on_open_failure, which throws.
  std::unique_ptr<ScratchFile> scratch;
  if (ask_statistics(s)) {
    OpenResult r;
    scratch = s.files.scratch(r);
    if (!scratch) stop_on_open_failure(s.con, r.error);
  }
  s.con.line("    Give one-line description" + std::string(kind == Data::vp ? 22 : 23, ' ') + ":");
  const std::string description = s.con.ask_text("    ");
  s.con.blanks(1);
  s.con.line((kind == Data::vp ? "    Writing VP deviations into output file, "
                               : "    Writing Hv deviations into output file, ") +
             s.state.pending.OUTFILE);
  if (!scratch) s.con.blanks(2);

  // The scratch file takes exactly what the statistics read back: the header and the
  // point lines, so they work on the deviations as printed.
  auto both = [&](const std::string& text) {
    out->line(text);
    if (scratch) scratch->line(text);
  };
  for (const std::string& text : deviation_header({kind, relative}, description, c, u)) both(text);

  DataFileReader data(in->stream());
  const char* routine = kind == Data::vp ? "VPDEV1" : "HVDEV1";
  // A failed write to either file stops the loop before the next point is read; which message
  // follows is decided after the statistics step.
  auto writing = [&] { return out->ok() && (!scratch || scratch->ok()); };
  if (data.skip_comments()) {
    while (writing()) {
      const auto point = data.next();
      if (!point) break;
      const double TK = TUTOK(u.TUNIT, point->T);
      // A temperature out of range ends the table instead of skipping the point: later points are
      // not read, and the lines already written stay.
      if (temperature_out_of_range(s, TK, routine)) break;
      double deviation;
      if (kind == Data::vp) {
        const double Xt = PUTOTR(u.PUNIT, point->X);
        const double Pcalc = vapour_pressure(c, TK);
        // Both forms start from torr, and the residual is converted after the subtraction. With
        // Pcalc = 770 and Xt = 760 torr the residual is 10 torr before conversion, and the
        // relative deviation is 100 * 10 / 760, about 1.32 percent.
        deviation = relative ? relative_deviation(Pcalc, Xt) : PTRTOU(u.PUNIT, Pcalc - Xt);
      } else {
        const double X = point->X;
        // Hv is compared in the user's unit, unlike pressure: the calculated value is converted,
        // with the component's MW at hand, and the measured one is used as read.
        const double Hcalc = HVTOU(s.con, u, c.MW, heat_of_vaporisation_reduced_first(c, TK));
        deviation = relative ? relative_deviation(Hcalc, X) : Hcalc - X;
      }
      both(deviation_line(point->T, deviation, point->index));
    }
  }
  report_data_end(s.con, data, in->name());

  // The rewind writes out the scratch file's last lines: a failure there is a failed
  // write of it, said below.
  if (scratch && writing() && scratch->rewind()) {
    // Index 0 marks the end of data, so a later reading of this output as a data file stops here
    // and does not take the statistics text for points.
    out->line(deviation_line(0.0, 0.0, 0));
    s.con.blanks(1);
    s.con.line("    Look in output file for statistical details.");
    s.con.blanks(1);
    out->line(kStatisticsSpacer);
    out->line(kStatisticsSpacer);
    DEVSTA(
        s.con, scratch->stream(),
        [&] {
          if (!scratch->rewind()) throw FileReadError("", scratch->error());
        },
        "the statistics scratch file", *out);
  }

  // Statistics that could not be gathered leave the output unfinished as well: it is
  // removed with the operation.
  if (scratch && !scratch->ok())
    report_write_failure(s.con, out->name(), scratch->error(), true);
  else
    finish_output(s.con, *out, out->name());
  // Destroys both file objects: a finished output stays, while one left unfinished by a scratch
  // failure is removed here.
  s.state.pending.cancel();
  s.con.menu_header();
}

}  // namespace

void VPDEV1(Session& s) { write_deviations(s, Data::vp); }
void HVDEV1(Session& s) { write_deviations(s, Data::hv); }

}  // namespace zelta
