#include "commands/fit_command.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <string>

#include "commands/command_args.hpp"
#include "commands/command_output.hpp"
#include "commands/fit_args.hpp"
#include "commands/fit_batch.hpp"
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
    "Usage: zelta fit DATA... --tc BASE [--step S --count K] [--final-tc TC]\n"
    "                 [--sets all | ID,ID... | --per-set] [--refine]\n"
    "                 [--t-unit U] [--p-unit U]\n"
    "                 [--report FILE [--comment TEXT]] [--csv | --json]\n";

constexpr std::string_view kFitHelp =
    "Fits Pc and om to the vapour pressures of DATA (a VP data file: three comment\n"
    "lines, then T, P and a set integer per record; at most 300 points, those of a\n"
    "negative integer weighted zero) at each Tc of a grid, as the menus' fit does,\n"
    "then once more at the final Tc. One row per grid Tc, the best marked, then the\n"
    "final pass with its statistics. Each row carries the standard errors of Pc and\n"
    "om and their correlation (empty for 2 weighted points or fewer).\n"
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
    "  --refine           also the Tc of least sum of squares between the grid rows\n"
    "                     around the best, to 0.001 K, with its approximate 95 %\n"
    "                     interval from the profile of the sum of squares; a best\n"
    "                     at the grid's edge is \"not bracketed\"\n"
    "  --per-set          fit each set of each DATA on its own\n"
    "  --csv, --json      CSV (RFC 4180, 17 significant digits) or one JSON object\n"
    "\n"
    "Several DATA files (or --per-set) fit each with the same grid: a block per fit,\n"
    "one CSV row per fit (its best and refined results), a JSON array; a file that\n"
    "is refused is named and the others are fitted.\n"
    "\n"
    "A grid Tc below a data temperature is a row saying so; the grid goes on.\n"
    "Exit status: 0 done; 3 DATA cannot be read or holds fewer than 2 points, or\n"
    "FILE exists or cannot be written, or (in a batch) any fit was refused; 4\n"
    "standard output failed; 64 a usage error\n"
    "(refused before any output); 70 out of memory or an internal error; 128+N\n"
    "stopped by signal N (FILE not left). See zelta(1), POINTS AND FITS.\n";

constexpr CommandTexts kFit{"fit", kFitUsage, kFitHelp};

std::string open_failure(const std::string& name, const OpenResult& r) {
  switch (r.status) {
    case OpenStatus::not_found: return name + ": no such file";
    case OpenStatus::not_regular: return name + ": not a regular file";
    default: break;
  }
  return name + ": " + system_reason(r.error);
}

FitOutcome failed(int status, std::string why, bool usage = false) {
  FitOutcome out;
  out.status = status;
  out.usage = usage;
  out.why = std::move(why);
  return out;
}

// Reads the job's points (from `input`, else the file opened here) as the menus' fit reads them,
// fits the grid and the final pass, writes the report when one is given (from the final pass,
// before anything else is fitted), then works out the uncertainties and refines Tc when asked.
// `err` takes the warnings (points left out, a record that ends the data) and the report's failure.
FitOutcome fit_one(const FitJob& job, std::unique_ptr<InputFile> input, const FitOptions& o,
                   FileTable& files, OutputFile* report, std::ostream& err) {
  const std::string& name = job.file;
  OpenResult opened;
  if (!input) input = files.open_input(name, opened);
  if (!input) return failed(kStatusFile, open_failure(name, opened));
  FitPoints points;
  DataFileReader data(input->stream());
  data.skip_comments();
  if (job.sets.empty()) {
    if (const int line = read_all_points(data, points))
      return failed(kStatusFile,
                    name + ", line " + std::to_string(line) + ": a vapour pressure of 0 or less");
    // The menus say so before every run; here it is said when it happens.
    if (points.size() == static_cast<std::size_t>(kMaxFitPoints) && data.next())
      err << "zelta fit: " << name << ": more than " << kMaxFitPoints << " points; the first "
          << kMaxFitPoints << " are used\n";
  } else {
    const auto scratch = files.scratch(opened);
    if (!scratch) return failed(kStatusFile, open_failure("a scratch file", opened));
    const SelectedPoints read = read_selected_points(data, *input, *scratch, job.sets, points);
    using Status = SelectedPoints::Status;
    if (read.status == Status::bad_pressure)
      return failed(kStatusFile, name + ", line " + std::to_string(read.line) +
                                     ": a vapour pressure of 0 or less");
    if (read.status != Status::ok)
      return failed(kStatusFile,
                    (read.status == Status::rewind_failed ? name : std::string("scratch file")) +
                        ": " + system_reason(read.error));
  }
  if (data.end() == DataFileReader::End::bad_record)
    err << "zelta fit: " << name << ", line " << data.line()
        << ": the data end here, at a record that does not hold two numbers and an integer\n";
  if (points.size() < 2)
    return failed(kStatusFile,
                  name + ": fewer than 2 data points" +
                      (job.sets.empty() ? std::string() : std::string(" in the sets named")));

  FitOutcome out;
  FitResults& r = out.r;
  r.points = static_cast<std::int32_t>(points.size());
  VpFitter fitter;
  FitCoef C = kFitStart;
  r.grid = fit_grid(fitter, points, C, o.units.TUNIT, *o.base, o.step.value_or(0), o.count);
  for (const GridFit& g : r.grid) {
    if (g.fit.status == FitAtTc::Status::at_or_below_0K)
      return failed(kStatusFile,
                    name + ": " + datum(g.fit) + " is at or below 0 K, which no Tc can take");
    if (g.fit.status == FitAtTc::Status::above_tc && report)
      return failed(kStatusUsage,
                    "--report: the grid Tc " + fields::general(g.Tc) + " K lies below the data (" +
                        datum(g.fit) + "), which ends the menus' fit without a report",
                    true);
  }
  r.best = least_rms1p(r.grid);
  if (!o.final_tc && !r.best)
    return failed(kStatusUsage,
                  "--tc/--step/--count: every grid Tc lies below a data temperature (up to " +
                      fields::general(r.grid.back().fit.T_K) + " K)",
                  true);
  const double final_tc = o.final_tc ? *o.final_tc : r.grid[*r.best].Tc;
  r.final = {final_tc, fitter.fit(points, C, o.units.TUNIT, grid_tc(final_tc, 0.0, 0))};
  r.C = C;
  if (r.final.fit.status != FitAtTc::Status::fitted)
    return failed(kStatusUsage,
                  "--final-tc " + fields::general(final_tc) + ": " + refusal(r.final.fit), true);

  if (report) {
    auto write = [&](const Lines& lines) {
      for (const std::string& line : lines) report->line(line);
    };
    write(comments_block(o.comment.value_or("")));
    write(model_block());
    report->line(kIterationHistory);
    write(grid_header(o.units));
    for (const GridFit& g : r.grid) report->line(grid_line(g.Tc, g.fit));
    write(detailed_block(fitter, r.final.fit, C, final_tc, o.units));
    write(notes_block());
    if (!finish_command_output(*report, "zelta fit", err)) return failed(kStatusFile, "");
  }
  add_uncertainties(r, points, o.units.TUNIT);
  if (o.refine) r.refined = refine_tc(fitter, points, o.units.TUNIT, r.grid);
  return out;
}

// The set integers of a file, without their signs, in the order they first come.
std::optional<std::vector<std::int32_t>> sets_of(const std::string& name, FileTable& files,
                                                 std::string& why) {
  OpenResult opened;
  const auto input = files.open_input(name, opened);
  if (!input) {
    why = open_failure(name, opened);
    return std::nullopt;
  }
  DataFileReader data(input->stream());
  data.skip_comments();
  std::vector<std::int32_t> sets;
  while (const auto p = data.next()) {
    const std::int64_t id = p->index < 0 ? -static_cast<std::int64_t>(p->index) : p->index;
    if (id > std::numeric_limits<std::int32_t>::max()) continue;
    if (std::find(sets.begin(), sets.end(), static_cast<std::int32_t>(id)) == sets.end())
      sets.push_back(static_cast<std::int32_t>(id));
  }
  if (sets.empty()) why = name + ": no data points";
  return sets;
}

// On a terminal, a line on standard error of how far a long batch has come; written to
// the descriptor itself, so a redirected or captured standard error never holds it.
class Progress {
 public:
  explicit Progress(std::size_t total)
      : total_(total), start_(std::chrono::steady_clock::now()),
        shown_(::isatty(STDERR_FILENO) == 1) {}
  ~Progress() {
    if (drawn_) say("\r\033[K");
  }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void done(std::size_t count) {
    if (!shown_ || count >= total_) return;
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    if (elapsed < 1.0) return;
    const double left = elapsed / static_cast<double>(count) * static_cast<double>(total_ - count);
    say("\rzelta fit: " + std::to_string(count) + " of " + std::to_string(total_) +
        " fitted, about " + std::to_string(static_cast<long long>(left + 0.5)) + " s left\033[K");
    drawn_ = true;
  }

 private:
  static void say(const std::string& text) {
    const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
    (void)written;  // a progress line that cannot be shown changes nothing
  }
  std::size_t total_;
  std::chrono::steady_clock::time_point start_;
  bool shown_;
  bool drawn_ = false;
};

// Every file (every set of every file with --per-set) fitted with the same grid; a
// refusal is said with the file's name and the rest go on; status 3 at the end if any
// was refused.
int fit_batch(const FitOptions& o, std::ostream& out, std::ostream& err) {
  FileTable files;
  std::vector<FitJob> jobs;
  std::vector<BatchEntry> entries;
  for (const std::string& name : o.files) {
    if (!o.per_set) {
      jobs.push_back({name, {}});
      continue;
    }
    std::string why;
    const auto sets = sets_of(name, files, why);
    if (!why.empty()) {
      entries.push_back({name, 0, failed(kStatusFile, why)});
      continue;
    }
    for (const std::int32_t id : *sets) jobs.push_back({name, {id}});
  }
  bool any_failed = !entries.empty();
  for (const BatchEntry& e : entries) err << "zelta fit: " << e.outcome.why << '\n';
  {
    Progress progress(jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      FitOutcome outcome = fit_one(jobs[i], nullptr, o, files, nullptr, err);
      if (outcome.status != kStatusOk) {
        any_failed = true;
        if (outcome.usage) outcome.why = jobs[i].file + ": " + outcome.why;
        err << "zelta fit: " << outcome.why << '\n';
      }
      entries.push_back(
          {jobs[i].file, jobs[i].sets.empty() ? 0 : jobs[i].sets[0], std::move(outcome)});
      progress.done(i + 1);
    }
  }
  const std::string text = batch_table(entries, o);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  if (!out) {
    err << "zelta fit: standard output could not be written\n";
    return kStatusStream;
  }
  return any_failed ? kStatusFile : kStatusOk;
}

}  // namespace

int fit_command(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  if (const auto status = answer_help(kFit, args, out)) return *status;
  auto usage = [&](const std::string& why) { return refuse_usage(kFit, why, err); };
  FitOptions o;
  std::string why;
  if (!parse_fit_args(args, o, why)) return usage(why);
  if (o.batch()) return fit_batch(o, out, err);

  FileTable files;
  OpenResult opened;
  auto input = files.open_input(o.data, opened);
  if (!input) {
    err << "zelta fit: " << open_failure(o.data, opened) << '\n';
    return kStatusFile;
  }
  std::unique_ptr<OutputFile> report;
  if (!o.report.empty() &&
      !(report = create_command_output(files, o.report, Existing::keep, "zelta fit", err)))
    return kStatusFile;
  const FitOutcome r = fit_one({o.data, o.sets}, std::move(input), o, files, report.get(), err);
  if (r.usage) return usage(r.why);
  if (r.status != kStatusOk) {
    if (!r.why.empty()) err << "zelta fit: " << r.why << '\n';
    return r.status;
  }
  const std::string text = fit_table(r.r, o);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  if (!out) {
    err << "zelta fit: standard output could not be written\n";
    return kStatusStream;
  }
  return kStatusOk;
}

}  // namespace zelta::commands
