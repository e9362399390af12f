#include "commands/fit_command.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "api/error.hpp"
#include "api/fit.hpp"
#include "api/fit_trust.hpp"
#include "commands/command_args.hpp"
#include "commands/command_output.hpp"
#include "commands/exit_status.hpp"
#include "commands/fit_args.hpp"
#include "commands/fit_batch.hpp"
#include "commands/fit_results.hpp"
#include "core/fit_refine.hpp"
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
    "Usage: zelta fit DATA... --tc BASE [--step S --count K] [--final-tc TC]\n"
    "                 [--sets all | ID,ID... | --per-set] [--refine]\n"
    "                 [--t-unit U | --data-t-unit U] [--p-unit U | --data-p-unit U]\n"
    "                 [--tc-unit U] [--pc-unit U]\n"
    "                 [--report FILE [--comment TEXT]] [--csv | --json]\n";

// The limits from their constants.
const std::string kFitHelp =
    "Fits Pc and om to the vapour pressures of DATA (a VP data file: three comment\n"
    "lines, then T, P and a set integer per record; every point, however many,\n"
    "those of a negative integer weighted zero) at each Tc of a grid, as the menus'\n"
    "fit does, then once more at the final Tc. One row per grid Tc, the best marked\n"
    "(and said to be at the grid's edge when no fitted row lies beyond it on one\n"
    "side: widen the grid), then the final pass with its statistics. A fit needs at\n"
    "least 2 weighted points at 2 distinct temperatures. Each row carries the\n"
    "standard errors of Pc and om and their correlation (empty for 2 weighted points\n"
    "or fewer).\n"
    "\n"
    "  --tc BASE          the middle of the Tc grid [K]\n"
    "  --step S           the grid's step [K] (0)\n"
    "  --count K          steps on each side of BASE, 0 to " +
    std::to_string(api::kMaxGridCount) +
    " (0: BASE alone)\n"
    "  --final-tc TC      Tc of the final pass [K] (the grid Tc of least RMS1P)\n"
    "  --sets all|ID,...  every set (all), or the sets named, each once, at most " +
    std::to_string(api::kMaxFitSets) +
    ",\n"
    "                     grouped in the order named\n"
    "  --t-unit U         the data's temperatures: @T (C)\n"
    "  --p-unit U         the data's pressures: @P (torr)\n"
    "  --data-t-unit U, --data-p-unit U  the same, as csv and plot name them\n"
    "  --tc-unit U        the unit of --tc, --step, --final-tc and of Tc out (K)\n"
    "  --pc-unit U        the unit of the fitted Pc (torr), whatever the data's\n"
    "  --report FILE      also write the fit report, as the menus write it for the\n"
    "                     same answers (Tc in K, Pc in the data's unit); FILE\n"
    "                     must not exist, and the grid may then not reach below a\n"
    "                     data temperature\n"
    "  --comment TEXT     the report's description, at most " +
    std::to_string(api::kMaxFitComment) +
    " bytes as its field\n"
    "                     counts them (in UTF-8 a character outside ASCII takes 2\n"
    "                     to 4); a longer one is refused, not cut\n"
    "  --refine           also the Tc of least sum of squares between the grid rows\n"
    "                     around the best, to " +
    fields::general(kRefineTolerance) +
    " K, with its approximate 95 %\n"
    "                     interval from the profile of the sum of squares; a best\n"
    "                     at the grid's edge is \"not bracketed\"\n"
    "  --per-set          fit each set of each DATA on its own\n"
    "  --csv, --json      CSV (RFC 4180, 17 significant digits) or one JSON object\n"
    "\n"
    "Several DATA files (or --per-set) fit each with the same grid: a block per fit,\n"
    "one CSV row per fit (its best and refined results), a JSON array; a file that\n"
    "is refused is named and the others are fitted.\n"
    "A grid Tc below a data temperature is a row saying so; the grid goes on. A grid\n"
    "wholly below the data is refused, naming the highest data temperature.\n"
    "A Tc the report's and table's Tc fields cannot print (from 9999.995 K) is\n"
    "refused; one above " +
    fields::general(api::kHighestPlausibleTcK) +
    " K, above any fluid's, is fitted with a note, and so is a\n"
    "fitted Pc below 1 atm (most often the data read in another pressure unit).\n"
    "--count above 0 needs a --step other than 0.\n";

constexpr int kFitStatuses[] = {kStatusOk, kStatusFile, kStatusStream, kStatusUsage,
                                kStatusInternal};
constexpr StatusDetail kFitDetails[] = {
    {kStatusFile,
     "DATA holds fewer than 2 weighted points at 2 distinct temperatures, or in a "
     "batch any fit was refused"}};
const CommandTexts kFit{"fit",
                        kFitUsage,
                        kFitHelp,
                        kFitStatuses,
                        "See zelta(1), POINTS AND FITS.\n",
                        " (FILE not left)",
                        kFitDetails};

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

// A job as a batch names it: the file, and its set with --per-set.
std::string label_of(const FitJob& job) {
  return job.sets.size() == 1 ? job.file + ", set " + std::to_string(job.sets[0]) : job.file;
}

FitOutcome failed(int status, std::string why, bool usage = false) {
  FitOutcome out;
  out.status = status;
  out.usage = usage;
  out.why = std::move(why);
  return out;
}

// Reads the job's points (from `input`, else the file opened here) as the menus' fit
// reads them, but every one of them: the menus' 300 is the size of their array, not a
// bound of the fit. Fits the grid and the final pass, writes the report when one is
// given, then works out the uncertainties and refines Tc when asked. `err` takes the
// warnings (a record that ends the data) and the report's failure.
FitOutcome fit_one(const FitJob& job, std::unique_ptr<InputFile> input, const FitOptions& o,
                   FileTable& files, OutputFile* report, std::ostream& err) {
  const std::string& name = job.file;
  OpenResult opened;
  if (!input) input = files.open_input(name, opened);
  if (!input) return failed(kStatusFile, open_failure(name, opened));
  FitPoints points(FitPoints::kUnbounded);
  DataFileReader data(input->stream());
  data.skip_comments();
  if (job.sets.empty()) {
    if (const int line = read_all_points(data, points))
      return failed(kStatusFile,
                    name + ", line " + std::to_string(line) + ": a vapour pressure of 0 or less");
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
  // The points after a line cut at the limit would be fitted without the cut line's.
  if (data.end() == DataFileReader::End::long_line)
    return failed(kStatusFile,
                  name + ", line " + std::to_string(data.line()) + ": " + kLineTooLong);
  if (data.end() == DataFileReader::End::bad_record)
    err << "zelta fit: " << name << ", line " << data.line()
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
  FitOutcome out;
  try {
    out.r = api::fit(points, request);
  } catch (const api::Error& e) {
    // The data cannot make a fit: the file's fault. The grid or the final Tc cannot be
    // fitted: the arguments'.
    const int status = exit_status_of(e.kind());
    if (status == kStatusUsage) return failed(kStatusUsage, e.what(), true);
    if (e.kind() == api::ErrorKind::malformed)
      return failed(kStatusFile,
                    name + (job.sets.empty() ? "" : " (the sets named)") + ": " + e.what());
    return failed(status, e.what());
  }
  if (const auto note = api::fitted_pc_note(out.r, o.pc_unit, request.names))
    err << "zelta fit: note: " << (o.batch() ? label_of(job) + ": " : std::string()) << *note
        << '\n';
  if (report) {
    for (const std::string& line : fit_report(out.r, o.comment.value_or(""))) report->line(line);
    if (!finish_command_output(*report, "zelta fit", err)) return failed(kStatusFile, "");
  }
  out.trust = api::assess_fit(points, out.r, o.refine);
  return out;
}

// The set integers of a file, without their signs, in the order they first come.
std::vector<std::int32_t> sets_of(const std::string& name, FileTable& files, std::string& why) {
  OpenResult opened;
  const auto input = files.open_input(name, opened);
  if (!input) {
    why = open_failure(name, opened);
    return {};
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
  // Not the sets of a file read only in part: each would be refused for the line.
  if (data.end() == DataFileReader::End::long_line) {
    why = name + ", line " + std::to_string(data.line()) + ": " + kLineTooLong;
    return {};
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
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    // Nothing in the first second, then at most ten lines a second.
    if (elapsed < 1.0 || (drawn_ && now - last_ < std::chrono::milliseconds(100))) return;
    last_ = now;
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
  std::chrono::steady_clock::time_point start_, last_;
  bool shown_;
  bool drawn_ = false;
};

// Every file (every set of every file with --per-set) fitted with the same grid; a
// refusal is said with the file's name and the rest go on; status 3 at the end if any
// was refused.
int fit_batch(const FitOptions& o, std::ostream& out, std::ostream& err) {
  FileTable files;
  std::vector<FitJob> jobs;
  std::vector<std::size_t> at;  // where each job's entry goes
  std::vector<BatchEntry> entries;
  bool any_failed = false;
  for (const std::string& name : o.files) {
    if (!o.per_set) {
      at.push_back(entries.size());
      entries.push_back({name, 0, {}});
      jobs.push_back({name, {}});
      continue;
    }
    std::string why;
    const auto sets = sets_of(name, files, why);
    if (!why.empty()) {
      err << "zelta fit: " << why << '\n';
      entries.push_back({name, 0, failed(kStatusFile, why)});
      any_failed = true;
      continue;
    }
    for (const std::int32_t id : sets) {
      at.push_back(entries.size());
      entries.push_back({name, id, {}});
      jobs.push_back({name, {id}});
    }
  }
  std::set<std::string> said;
  {
    Progress progress(jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      // A warning of the file (the record that ends its data) comes once a file, not once
      // a set.
      std::ostringstream warnings;
      FitOutcome outcome = fit_one(jobs[i], nullptr, o, files, nullptr, warnings);
      std::istringstream lines(warnings.str());
      for (std::string line; std::getline(lines, line);)
        if (said.insert(line).second) err << line << '\n';
      if (outcome.status != kStatusOk) {
        any_failed = true;
        if (outcome.usage) outcome.why = jobs[i].file + ": " + outcome.why;
        err << "zelta fit: " << outcome.why << '\n';
      }
      entries[at[i]].outcome = std::move(outcome);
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
  const api::FitNames& names = api::kCommandFitNames;
  for (const auto& note :
       {api::grid_tc_note(o.grid(), names),
        o.final_tc ? api::tc_note(names.final_tc, *o.final_tc, o.tc_unit, names) : std::nullopt})
    if (note) err << "zelta fit: note: " << *note << '\n';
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
  const std::string text = fit_table(r.r, r.trust, o);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  if (!out) {
    err << "zelta fit: standard output could not be written\n";
    return kStatusStream;
  }
  return kStatusOk;
}

}  // namespace zelta::commands
