/*
 * Runs the file menu and later dispatches the operation chosen there. Choices 1 to 4 open their
 * files at once but only park them, with the operation's kind, in the session's pending state; the
 * work waits until IORUN is called for a selected component. Choice 5 needs no component, so it
 * reads a deviation file and writes its statistics report immediately, then shows the menu again.
 * Entering the menu first drops whatever an earlier visit left pending, so at most one operation
 * waits at a time.
 */
#include "screens/file_menu.hpp"

#include <cerrno>
#include <string>

#include "formats/statistics_format.hpp"
#include "screens/deviation_writers.hpp"
#include "screens/file_prompts.hpp"
#include "screens/statistics_report.hpp"
#include "screens/table_writers.hpp"

namespace zelta {
namespace {

constexpr std::string_view kInputPrompt = "Give Name of Input Data File       (ENTER = exit) : ";
constexpr std::string_view kOutputPrompt = "Give Name of Output File           (ENTER = exit) : ";
const std::string kChoicePrompt = std::string(50, ' ') + ": ";

void write_menu(Console& con) {
  const std::string in(10, ' ');
  con.blanks(5);
  con.line(" FILE INPUT/OUTPUT MENU:");
  con.line();
  con.line(in + "Use ZELTA correlations to test literature  Hv and VP data,");
  con.line(in + "or to create tables of HVs and VPs.  After chosing  an I/O");
  con.line(in + "option, enter CSP parameters via a MAIN MENU selection.");
  con.line();
  con.line(in + "I/O File Format     :   Lines 1 to  3   -  Comments");
  con.line(in + "                        Lines 4 to end  -  I/O Data Lines");
  con.line();
  con.line(in + "I/O Data Line Format:   Temperature   Property   Integer");
  con.line();
  con.line(in + "Integers distinguish different data sets within I/O files.");
  con.line(in + "The program stops reading data if integer 0  or the end of");
  con.line(in + "an input file is encountered. Integer 90 is used in output");
  con.line(in + "files to identify ZELTA correlated properties.");
  con.blanks(1);
  con.line(" Write Vapor Pressure vs Temperature File         :  1");
  con.line(" Write Heat of Vaporization vs Temperature File   :  2");
  con.line(" Test VP vs Temp Data by creating Deviation File  :  3");
  con.line(" Test Hv vs Temp Data by creating Deviation File  :  4");
  con.line(" Calculate Statistics from a Deviation File       :  5");
  con.line(" Exit ............................................: -1");
}

// Step 1: what the previous visit left pending is cancelled; its output is removed.
void cancel_pending(Session& s) {
  PendingFileOperation& pending = s.state.pending;
  if (!pending.active()) return;
  // Must be read before cancel(), which sets IOOPT to none and would make table() false, giving
  // the wrong message for a table.
  const bool table = pending.table();
  pending.cancel();
  s.con.line(table ? " Output file is closed. " : " Input/Output files are closed. ");
}

// Procedure F: the operation waits for the next fluid selection.
void leave_pending(Session& s, FileOperation op, std::unique_ptr<InputFile> in,
                   std::unique_ptr<OutputFile> out) {
  // Ownership of the files passes to the session here, so they stay open after the menu returns.
  // Tables pass a null input. OUTFILE is not set because the output prompt has already stored the
  // name there.
  PendingFileOperation& pending = s.state.pending;
  pending.IOOPT = op;
  pending.input = std::move(in);
  pending.output = std::move(out);
  s.con.blanks(1);
  s.con.line("Enter parameters for creating your table from MAIN MENU options.");
  s.con.blanks(1);
  s.con.menu_header();
}

// The deviation operation of menu choice 3 (VP) or 4 (Hv); none when the answer is
// neither kind.
FileOperation ask_deviation_kind(Session& s, std::int32_t choice) {
  s.con.line(" What kind of Deviations do you want in your Output ?");
  s.con.line();
  s.con.line("      Relative Percentage = 100 (Calc-Exp)/Exp    : 1");
  s.con.line("      Residual =  Calculated - Experimental       : 2");
  const std::int32_t kind = s.con.ask_int(kChoicePrompt);
  // The caller passes 3 or 4, so anything but 3 means Hv here.
  const bool vp = choice == 3;
  if (kind == 1) {
    s.con.line();
    s.con.line("  Note: Infinite Relative Deviations are set to 1.0e+6");
    return vp ? FileOperation::vp_relative_deviations : FileOperation::hv_relative_deviations;
  }
  if (kind == 2)
    return vp ? FileOperation::vp_residual_deviations : FileOperation::hv_residual_deviations;
  return FileOperation::none;
}

// Option 5: statistics of an existing deviation file into a new report, at once.
void statistics_now(Session& s) {
  std::string in_name;
  s.con.blanks(1);
  // The style asks for no blank line before a retry but one after "File not found", unlike the
  // deviation choices, which take the default style.
  const auto in = ask_input_file(s, kInputPrompt, in_name, {false, true});
  if (!in) return;
  // The name lands in the pending OUTFILE, yet IOOPT stays none, so this report never counts as a
  // pending operation. Both files belong to this function and are released when it returns, also
  // when the output prompt is left with ENTER.
  const auto out = ask_output_file(s, kOutputPrompt, s.state.pending.OUTFILE);
  if (!out) return;
  s.con.line("Give one-line description" + std::string(25, ' ') + ":");
  const std::string description = s.con.ask_text("");
  for (const std::string& line : statistics_header_lines(description)) out->line(line);
  s.con.blanks(1);
  s.con.line("Look in output file for statistical details.");
  s.con.blanks(1);
  // DEVSTA gets the stream together with a way to return to its start; a rewind that fails leaves
  // as an exception, which skips finish_output below, so the report is then not finished.
  DEVSTA(
      s.con, in->stream(),
      [&] {
        if (!in->rewind()) throw FileReadError(in->name(), errno);
      },
      in->name(), *out);
  finish_output(s.con, *out, out->name());
  s.con.pause();
}

}  // namespace

void IOMENU(Session& s) {
  // Happens before the menu is shown, so even a visit that ends at once with -1 discards the
  // waiting operation and its unfinished output.
  cancel_pending(s);
  for (;;) {
    write_menu(s.con);
    const std::int32_t choice = s.con.ask_int(kChoicePrompt);
    if (choice == -1) {
      s.con.menu_header();
      return;
    }
    if (choice == 1 || choice == 2) {
      auto out = ask_output_file(s, kOutputPrompt, s.state.pending.OUTFILE);
      // A null file means that the user left the prompt; the menu comes again with nothing
      // pending.
      if (!out) continue;
      leave_pending(s, choice == 1 ? FileOperation::vp_table : FileOperation::hv_table, nullptr,
                    std::move(out));
      return;
    }
    if (choice == 3 || choice == 4) {
      const FileOperation op = ask_deviation_kind(s, choice);
      if (op == FileOperation::none) continue;
      s.con.blanks(1);
      std::string in_name;
      auto in = ask_input_file(s, kInputPrompt, in_name);
      if (!in) continue;
      auto out = ask_output_file(s, kOutputPrompt, s.state.pending.OUTFILE);
      // The input opened just before is closed on this path, since its owner goes out of scope;
      // nothing has reached the pending state yet.
      if (!out) continue;
      leave_pending(s, op, std::move(in), std::move(out));
      return;
    }
    // No return follows: after the report, or after leaving one of its prompts, the loop shows the
    // menu again.
    if (choice == 5) statistics_now(s);
    // 0, below -1 and above 5: the menu again.
  }
}

void IORUN(Session& s) {
  switch (s.state.pending.IOOPT) {
    case FileOperation::vp_table: VPTAB(s); break;
    case FileOperation::hv_table: HVTAB(s); break;
    // Relative and residual operations share a writer, which tells them apart through
    // pending.relative(). IOOPT must therefore stay set until the writer itself cancels the
    // operation.
    case FileOperation::vp_relative_deviations:
    case FileOperation::vp_residual_deviations: VPDEV1(s); break;
    case FileOperation::hv_relative_deviations:
    case FileOperation::hv_residual_deviations: HVDEV1(s); break;
    case FileOperation::none: break;
  }
}

}  // namespace zelta
