#include "screens/file_menu.hpp"

#include <cerrno>
#include <string>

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
  std::int32_t& IOOPT = s.state.IOOPT;
  if (IOOPT == -1) return;
  const bool table = IOOPT == 1 || IOOPT == 2;
  IOOPT = -1;
  s.files.cancel_pending();
  s.con.line(table ? " Output file is closed. " : " Input/Output files are closed. ");
}

// Procedure F: the operation waits for the next fluid selection.
void leave_pending(Session& s, std::int32_t op, InputFile* in, OutputFile* out) {
  s.state.IOOPT = op;
  s.files.set_pending(in, out);
  s.con.blanks(1);
  s.con.line("Enter parameters for creating your table from MAIN MENU options.");
  s.con.blanks(1);
  s.con.menu_header();
}

// Kind of deviations for a deviation operation; 0 when the answer is neither kind.
std::int32_t ask_deviation_kind(Session& s, std::int32_t choice) {
  s.con.line(" What kind of Deviations do you want in your Output ?");
  s.con.line();
  s.con.line("      Relative Percentage = 100 (Calc-Exp)/Exp    : 1");
  s.con.line("      Residual =  Calculated - Experimental       : 2");
  const std::int32_t kind = s.con.ask_int(kChoicePrompt);
  if (kind == 1) {
    s.con.line();
    s.con.line("  Note: Infinite Relative Deviations are set to 1.0e+6");
    return choice;
  }
  if (kind == 2) return choice + 2;
  return 0;
}

// Option 5: statistics of an existing deviation file into a new report, at once.
void statistics_now(Session& s) {
  std::string in_name;
  s.con.blanks(1);
  InputFile* in = ask_input_file(s, kInputPrompt, in_name, {false, true});
  if (!in) return;
  OutputFile* out = ask_output_file(s, kOutputPrompt, s.state.OUTFILE);
  if (!out) {
    s.files.close(in);
    return;
  }
  s.con.line("Give one-line description" + std::string(25, ' ') + ":");
  const std::string description = s.con.ask_text("");
  out->line(std::string(11, ' ') + "CASE DESCRIPTION :");
  out->line();
  out->line(std::string(13, ' ') + description);
  out->line();
  out->line();
  s.con.blanks(1);
  s.con.line("Look in output file for statistical details.");
  s.con.blanks(1);
  DEVSTA(
      s.con, in->stream(),
      [&] {
        if (!in->rewind()) throw FileReadError(in->name(), errno);
      },
      in->name(), *out);
  s.files.close(in);
  const std::string name = out->name();
  if (const int error = s.files.finish(out)) report_write_failure(s.con, name, error);
  s.con.pause();
}

}  // namespace

void IOMENU(Session& s) {
  cancel_pending(s);
  for (;;) {
    write_menu(s.con);
    const std::int32_t choice = s.con.ask_int(kChoicePrompt);
    if (choice == -1) {
      s.state.IOOPT = -1;
      s.con.menu_header();
      return;
    }
    if (choice == 1 || choice == 2) {
      OutputFile* out = ask_output_file(s, kOutputPrompt, s.state.OUTFILE);
      if (!out) continue;
      leave_pending(s, choice, nullptr, out);
      return;
    }
    if (choice == 3 || choice == 4) {
      const std::int32_t op = ask_deviation_kind(s, choice);
      if (op == 0) continue;
      s.con.blanks(1);
      std::string in_name;
      InputFile* in = ask_input_file(s, kInputPrompt, in_name);
      if (!in) continue;
      OutputFile* out = ask_output_file(s, kOutputPrompt, s.state.OUTFILE);
      if (!out) {
        s.files.close(in);
        continue;
      }
      leave_pending(s, op, in, out);
      return;
    }
    if (choice == 5) statistics_now(s);
    // 0, below -1 and above 5: the menu again.
  }
}

void IORUN(Session& s) {
  switch (s.state.IOOPT) {
    case 1:
      VPTAB(s);
      break;
    case 2:
      HVTAB(s);
      break;
    case 3:
    case 5:
      VPDEV1(s);
      break;
    case 4:
    case 6:
      HVDEV1(s);
      break;
    default:
      break;
  }
}

}  // namespace zelta
