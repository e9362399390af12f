#include "commands/fit_command.hpp"

#include <memory>
#include <string>

#include "api/error.hpp"
#include "api/fit.hpp"
#include "commands/command_args.hpp"
#include "commands/command_output.hpp"
#include "commands/fit_args.hpp"
#include "commands/fit_results.hpp"
#include "core/fit_result.hpp"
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
    "                 [--tc-unit U] [--pc-unit U]\n"
    "                 [--report FILE [--comment TEXT]] [--csv | --json]\n";

constexpr std::string_view kFitHelp =
    "Fits Pc and om to the vapour pressures of DATA (a VP data file: three comment\n"
    "lines, then T, P and a set integer per record; every point, however many,\n"
    "those of a negative integer weighted zero) at each Tc of a grid, as the menus'\n"
    "fit does, then once more at the final Tc. One row per grid Tc, the best marked\n"
    "(and said to be at the grid's edge when no fitted row lies beyond it on one\n"
    "side: widen the grid), then the final pass with its statistics. A fit needs at\n"
    "least 2 weighted points at 2 distinct temperatures.\n"
    "\n"
    "  --tc BASE          the middle of the Tc grid [K]\n"
    "  --step S           the grid's step [K] (0)\n"
    "  --count K          steps on each side of BASE, 0 to 1000 (0: BASE alone)\n"
    "  --final-tc TC      Tc of the final pass [K] (the grid Tc of least RMS1P)\n"
    "  --sets all|ID,...  every set (all), or the sets named, each once, at most 25,\n"
    "                     grouped in the order named\n"
    "  --t-unit U         the data's temperatures: @T (C)\n"
    "  --p-unit U         the data's pressures: @P (torr)\n"
    "  --tc-unit U        the unit of --tc, --step, --final-tc and of Tc out (K)\n"
    "  --pc-unit U        the unit of the fitted Pc (torr), whatever the data's\n"
    "  --report FILE      also write the fit report, as the menus write it for the\n"
    "                     same answers (Tc in K, Pc in the data's unit); FILE\n"
    "                     must not exist, and the grid may then not reach below a\n"
    "                     data temperature\n"
    "  --comment TEXT     the report's description, at most 80 bytes as its field\n"
    "                     counts them (in UTF-8 a character outside ASCII takes 2\n"
    "                     to 4); a longer one is refused, not cut\n"
    "  --csv, --json      CSV (RFC 4180, 17 significant digits) or one JSON object\n"
    "\n"
    "A grid Tc below a data temperature is a row saying so; the grid goes on. A grid\n"
    "wholly below the data is refused, naming the highest data temperature.\n"
    "Exit status: 0 done; 3 DATA cannot be read or holds fewer than 2 weighted points\n"
    "at 2 distinct temperatures, or FILE exists or cannot be written; 4 standard\n"
    "output failed; 64 a usage error (refused before any output); 70 out of memory or\n"
    "an internal error; 128+N stopped by signal N (FILE not left). See zelta(1),\n"
    "POINTS AND FITS.\n";

constexpr CommandTexts kFit{"fit", kFitUsage, kFitHelp};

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
  std::unique_ptr<OutputFile> report;
  if (!o.report.empty() &&
      !(report = create_command_output(files, o.report, Existing::keep, "zelta fit", err)))
    return kStatusFile;

  // The points, read as the menus' fit reads them, but every one of them: the menus'
  // 300 is the size of their array, not a bound of the fit.
  FitPoints points(FitPoints::kUnbounded);
  DataFileReader data(input->stream());
  data.skip_comments();
  if (o.sets.empty()) {
    if (const int line = read_all_points(data, points))
      return file_error(o.data + ", line " + std::to_string(line) +
                        ": a vapour pressure of 0 or less");
  } else {
    const auto scratch = files.scratch(opened);
    if (!scratch) return file_error(open_failure("a scratch file", opened));
    const SelectedPoints read = read_selected_points(data, *input, *scratch, o.sets, points);
    using Status = SelectedPoints::Status;
    if (read.status == Status::bad_pressure)
      return file_error(o.data + ", line " + std::to_string(read.line) +
                        ": a vapour pressure of 0 or less");
    if (read.status != Status::ok)
      return file_error(
          (read.status == Status::rewind_failed ? o.data : std::string("scratch file")) + ": " +
          system_reason(read.error));
  }
  // The points after a line cut at the limit would be fitted without the cut line's.
  if (data.end() == DataFileReader::End::long_line)
    return file_error(o.data + ", line " + std::to_string(data.line()) + ": " + kLineTooLong);
  if (data.end() == DataFileReader::End::bad_record)
    err << "zelta fit: " << o.data << ", line " << data.line()
        << ": the data end here, at a record that does not hold two numbers and an integer\n";

  api::FitRequest request;
  request.t_unit = o.units.TUNIT;
  request.p_unit = o.units.PUNIT;
  request.grid = o.grid();
  request.final_tc = o.final_tc;
  // The menus' fit ends at a grid Tc below the data, and keeps no report then.
  request.refuse_grid_below_data = report != nullptr;
  request.grid_below_data_because =
      "--report (a grid Tc below the data ends the menus' fit without a report)";
  FitResult r;
  try {
    r = api::fit(points, request);
  } catch (const api::Error& e) {
    // The data cannot make a fit: the file's fault. The grid or the final Tc cannot be
    // fitted: the arguments'.
    switch (e.kind()) {
      case api::ErrorKind::malformed:
        return file_error(o.data + (o.sets.empty() ? "" : " (the sets named)") + ": " + e.what());
      case api::ErrorKind::bad_value:
      case api::ErrorKind::usage: return usage(e.what());
      default: err << "zelta fit: " << e.what() << '\n'; return kStatusInternal;
    }
  }

  if (report) {
    for (const std::string& line : fit_report(r, o.comment.value_or(""))) report->line(line);
    if (!finish_command_output(*report, "zelta fit", err)) return kStatusFile;
  }

  const std::string text = fit_table(r, o);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  if (!out) {
    err << "zelta fit: standard output could not be written\n";
    return kStatusStream;
  }
  return kStatusOk;
}

}  // namespace zelta::commands
