/*
 * Runs one fit from arguments to table: parse, open the data, create the report file if one is
 * asked for, read the points, fit the grid, choose the final Tc, fit once more, then write the
 * report and last the table. A failure at any step returns its exit status at once, so the table
 * appears only when all before it succeeded. The points and the coefficients C are shared by the
 * grid and the final pass, which makes the order of the two fits part of the result's path.
 */
#include "commands/fit_command.hpp"

#include <memory>
#include <string>

#include "commands/command_args.hpp"
#include "commands/command_output.hpp"
#include "commands/fit_args.hpp"
#include "commands/fit_results.hpp"
#include "core/fit_grid.hpp"
#include "core/status.hpp"
#include "files/data_file.hpp"
#include "files/file_table.hpp"
#include "files/vp_data.hpp"
#include "reports/fit_report.hpp"
#include "text/fields.hpp"

namespace zelta::commands {
namespace {

constexpr std::string_view kFitUsage =
    "Usage: zelta fit DATA --tc BASE [--step S --count K] [--final-tc TC]\n"
    "                 [--sets all | ID,ID...] [--t-unit U] [--p-unit U]\n"
    "                 [--report FILE [--comment TEXT]] [--csv | --json]\n";

// The limits named here (1000 steps, 25 sets, 80 characters) are checked in parse_fit_args, and a
// change there must be repeated in this text.
constexpr std::string_view kFitHelp =
    "Fits Pc and om to the vapour pressures of DATA (a VP data file: three comment\n"
    "lines, then T, P and a set integer per record; at most 300 points, those of a\n"
    "negative integer weighted zero) at each Tc of a grid, as the menus' fit does,\n"
    "then once more at the final Tc. One row per grid Tc, the best marked, then the\n"
    "final pass with its statistics.\n"
    "\n"
    "  --tc BASE          the middle of the Tc grid [K]\n"
    "  --step S           the grid's step [K] (0)\n"
    "  --count K          steps on each side of BASE, 0 to 1000 (0: BASE alone)\n"
    "  --final-tc TC      Tc of the final pass [K] (the grid Tc of least RMS1P)\n"
    "  --sets all|ID,...  every set (all), or the sets named, at most 25, grouped in\n"
    "                     the order named\n"
    "  --t-unit U         the data's temperatures: @T (C)\n"
    "  --p-unit U         the data's pressures: @P (torr);\n"
    "                     Pc comes out in it\n"
    "  --report FILE      also write the fit report, as the menus write it for the\n"
    "                     same answers (kept); FILE must not exist, and the grid\n"
    "                     may then not reach below a data temperature\n"
    "  --comment TEXT     the report's description, at most 80 characters\n"
    "  --csv, --json      CSV (RFC 4180, 17 significant digits) or one JSON object\n"
    "\n"
    "A grid Tc below a data temperature is a row saying so; the grid goes on.\n"
    "Exit status: 0 done; 3 DATA cannot be read or holds fewer than 2 points, or\n"
    "FILE exists or cannot be written; 4 standard output failed; 64 a usage error\n"
    "(refused before any output); 70 out of memory or an internal error; 128+N\n"
    "stopped by signal N (FILE not left). See zelta(1), POINTS AND FITS.\n";

constexpr CommandTexts kFit{"fit", kFitUsage, kFitHelp};

// The two named statuses get fixed words; for the others the text comes from the system error in
// r.
std::string open_failure(const std::string& name, const OpenResult& r) {
  switch (r.status) {
    case OpenStatus::not_found: return name + ": no such file";
    case OpenStatus::not_regular: return name + ": not a regular file";
    default: break;
  }
  return name + ": " + system_reason(r.error);
}

}  // namespace

int fit_command(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  // Comes before the parse, so that asking for help does not need DATA or --tc.
  if (const auto status = answer_help(kFit, args, out)) return *status;
  auto usage = [&](const std::string& why) { return refuse_usage(kFit, why, err); };
  auto file_error = [&](const std::string& why) {
    err << "zelta fit: " << why << '\n';
    return kStatusFile;
  };
  FitOptions o;
  std::string why;
  if (!parse_fit_args(args, o, why)) return usage(why);

  FileTable files;
  OpenResult opened;
  const auto input = files.open_input(o.data, opened);
  if (!input) return file_error(open_failure(o.data, opened));
  // Created before any point is read, so a FILE that exists already is refused without the work of
  // a fit. The pointer stays null when no report is asked for, and later tests of report rely on
  // that. create_command_output is given err, so no message is added here.
  std::unique_ptr<OutputFile> report;
  if (!o.report.empty() &&
      !(report = create_command_output(files, o.report, Existing::keep, "zelta fit", err)))
    return kStatusFile;

  // The points, read as the menus' fit reads them.
  FitPoints points;
  DataFileReader data(input->stream());
  data.skip_comments();
  if (o.sets.empty()) {
    // The result is 0 when all went well, else the number of the offending line.
    if (const int line = read_all_points(data, points))
      return file_error(o.data + ", line " + std::to_string(line) + ": a vapour pressure of 0 or less");
    // The menus say so before every run; here it is said when it happens.
    if (points.size() == static_cast<std::size_t>(kMaxFitPoints) && data.next())
      err << "zelta fit: " << o.data << ": more than " << kMaxFitPoints
          << " points; the first " << kMaxFitPoints << " are used\n";
  } else {
    // The scratch file reuses opened, so from here on it describes the scratch file and no longer
    // DATA.
    const auto scratch = files.scratch(opened);
    if (!scratch) return file_error(open_failure("a scratch file", opened));
    const SelectedPoints read = read_selected_points(data, *input, *scratch, o.sets, points);
    using Status = SelectedPoints::Status;
    if (read.status == Status::bad_pressure)
      return file_error(o.data + ", line " + std::to_string(read.line) + ": a vapour pressure of 0 or less");
    // A failed rewind concerns the data file itself; the other failures are put down to the
    // scratch file.
    if (read.status != Status::ok)
      return file_error((read.status == Status::rewind_failed ? o.data : std::string("scratch file")) +
                        ": " + system_reason(read.error));
  }
  // Only a warning: the points read before the bad record are still fitted, if there are at least
  // two.
  if (data.end() == DataFileReader::End::bad_record)
    err << "zelta fit: " << o.data << ", line " << data.line()
        << ": the data end here, at a record that does not hold two numbers and an integer\n";
  // This also catches --sets naming sets that DATA does not hold, hence the longer message.
  if (points.size() < 2)
    return file_error(o.data + ": fewer than 2 data points" +
                      (o.sets.empty() ? std::string() : std::string(" in the sets named")));

  FitResults r;
  r.points = static_cast<std::int32_t>(points.size());
  VpFitter fitter;
  // The same C is handed to the grid and then to the final fit, and is copied to r.C after both.
  // Keep that order, since the report and the JSON output print C beside the final pass.
  FitCoef C = kFitStart;
  r.grid = fit_grid(fitter, points, C, o.units.TUNIT, *o.base, o.step.value_or(0), o.count);
  // A datum at or below 0 K ends the run whatever the Tc, as a fault of the file. A datum above a
  // grid Tc is only a row in the table, unless a report is wanted; then it is a usage error. Both
  // are settled before the report gets its first line.
  for (const GridFit& g : r.grid) {
    if (g.fit.status == FitAtTc::Status::at_or_below_0K)
      return file_error(o.data + ": " + datum(g.fit) + " is at or below 0 K, which no Tc can take");
    if (g.fit.status == FitAtTc::Status::above_tc && report)
      return usage("--report: the grid Tc " + fields::general(g.Tc) + " K lies below the data (" +
                   datum(g.fit) + "), which ends the menus' fit without a report");
  }
  r.best = least_rms1p(r.grid);
  // With --final-tc the run goes on even if no grid Tc could be fitted. Without it the next line
  // reads *r.best, which this test guarantees to be set.
  if (!o.final_tc && !r.best)
    return usage("--tc/--step/--count: every grid Tc lies below a data temperature (up to " +
                 fields::general(r.grid.back().fit.T_K) + " K)");
  const double final_tc = o.final_tc ? *o.final_tc : r.grid[*r.best].Tc;
  // The fit gets its Tc through grid_tc with no offset, while the result keeps final_tc itself for
  // display.
  r.final = {final_tc, fitter.fit(points, C, o.units.TUNIT, grid_tc(final_tc, 0.0, 0))};
  r.C = C;
  // Reached by a --final-tc below the data: 300 K with a datum at 350 K is refused here, although
  // the grid may have been fitted.
  if (r.final.fit.status != FitAtTc::Status::fitted)
    return usage("--final-tc " + fields::general(final_tc) + ": " + refusal(r.final.fit));

  if (report) {
    auto write = [&](const Lines& lines) {
      for (const std::string& line : lines) report->line(line);
    };
    write(comments_block(o.comment.value_or("")));
    write(model_block());
    report->line(kIterationHistory);
    write(grid_header(o.units));
    // Each row is a fitted one, because the loop over the grid has returned on both kinds of
    // refusal when there is a report.
    for (const GridFit& g : r.grid) report->line(grid_line(g.Tc, g.fit));
    write(detailed_block(fitter, r.final.fit, C, final_tc, o.units));
    write(notes_block());
    // The report is finished before the table is printed, so if it cannot be written standard
    // output stays empty.
    if (!finish_command_output(*report, "zelta fit", err)) return kStatusFile;
  }

  const std::string text = fit_table(r, o);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Output may sit in the stream's buffer, so without the flush a failed write could go unseen by
  // the test below and the command would return kStatusOk.
  out.flush();
  if (!out) {
    err << "zelta fit: standard output could not be written\n";
    return kStatusStream;
  }
  return kStatusOk;
}

}  // namespace zelta::commands
