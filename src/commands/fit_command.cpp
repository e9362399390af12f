#include "commands/fit_command.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_args.hpp"
#include "commands/command_output.hpp"
#include "commands/csv_fields.hpp"
#include "commands/json_text.hpp"
#include "core/fit_grid.hpp"
#include "core/status.hpp"
#include "files/data_file.hpp"
#include "files/file_table.hpp"
#include "files/vp_data.hpp"
#include "files/written_file.hpp"
#include "reports/fit_report.hpp"
#include "text/fields.hpp"
#include "text/freeform.hpp"

namespace zelta::commands {
namespace {

constexpr std::string_view kFitUsage =
    "Usage: zelta fit DATA --tc BASE [--step S --count K] [--final-tc TC]\n"
    "                 [--sets all | ID,ID...] [--t-unit U] [--p-unit U]\n"
    "                 [--report FILE [--comment TEXT]] [--csv | --json]\n";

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

enum class Format { text, csv, json };

struct Options {
  std::string data;
  std::optional<double> base, step, final_tc;
  std::int32_t count = 0;
  bool count_given = false;
  std::vector<std::int32_t> sets;  // empty: all
  UnitSettings units;
  std::string report;
  std::optional<std::string> comment;
  Format format = Format::text;
};

bool parse(std::span<const std::string_view> args, Options& o, std::string& why) {
  ArgWalk w(args);
  auto failed = [&] {
    why = w.why();
    return false;
  };
  while (!w.done()) {
    const std::string_view a = w.next();
    if (a == "--csv" || a == "--json") {
      const Format f = a == "--csv" ? Format::csv : Format::json;
      if (o.format != Format::text && o.format != f) return w.fail("--csv or --json, not both"), failed();
      o.format = f;
      continue;
    }
    if (!ArgWalk::is_option(a)) {
      if (!o.data.empty()) return w.fail(quoted(a) + ": one DATA file only"), failed();
      o.data = a;
      continue;
    }
    const bool known = a == "--tc" || a == "--step" || a == "--count" || a == "--final-tc" ||
                       a == "--sets" || a == "--t-unit" || a == "--p-unit" || a == "--report" ||
                       a == "--comment";
    if (!known) return w.fail("unknown option " + quoted(a)), failed();
    const auto v = w.value_of(a);
    if (!v) return failed();
    if (a == "--tc" || a == "--step" || a == "--final-tc") {
      const auto n = w.number(a, *v);
      if (!n) return failed();
      if (a != "--step" && !(*n > 0)) return w.fail(std::string(a) + " " + quoted(*v) + ": Tc must be above 0 K"), failed();
      (a == "--tc" ? o.base : a == "--step" ? o.step : o.final_tc) = n;
    } else if (a == "--count") {
      const auto n = freeform::parse_int(*v);
      if (!n || *n < 0 || *n > kMaxGridIncrements)
        return w.fail("--count " + quoted(*v) + ": a whole number from 0 to 1000"), failed();
      o.count = *n;
      o.count_given = true;
    } else if (a == "--sets") {
      o.sets.clear();
      if (*v == "all") continue;
      for (const std::string_view part : freeform::split(*v)) {
        const auto n = freeform::parse_int(part);
        if (!n || *n < 1) return w.fail("--sets " + quoted(*v) + ": " + quoted(part) + " is not a set integer (1 or more)"), failed();
        o.sets.push_back(*n);
      }
      if (o.sets.empty()) return w.fail("--sets " + quoted(*v) + ": all, or set integers"), failed();
      if (o.sets.size() > static_cast<std::size_t>(kMaxSelectedSets))
        return w.fail("--sets " + quoted(*v) + ": at most 25 sets"), failed();
    } else if (a == "--t-unit") {
      const auto u = w.t_unit(a, *v);
      if (!u) return failed();
      o.units.TUNIT = *u;
    } else if (a == "--p-unit") {
      const auto u = w.p_unit(a, *v);
      if (!u) return failed();
      o.units.PUNIT = *u;
    } else if (a == "--report") {
      if (v->empty()) return w.fail("--report needs a file name"), failed();
      o.report = *v;
    } else {
      if (v->size() > 80) return w.fail("--comment: at most 80 characters"), failed();
      for (const char c : *v)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
          return w.fail("--comment: one line of text, no control characters"), failed();
      o.comment = std::string(*v);
    }
  }
  if (o.data.empty()) return w.fail("no DATA file given"), failed();
  if (!o.base) return w.fail("--tc BASE is needed: the middle of the Tc grid [K]"), failed();
  if (o.count_given && o.count > 0 && !o.step) return w.fail("--count needs --step"), failed();
  if (o.comment && o.report.empty()) return w.fail("--comment goes with --report"), failed();
  const double step = o.step.value_or(0);
  const double lowest = std::min(grid_tc(*o.base, step, -o.count), grid_tc(*o.base, step, o.count));
  if (!(lowest > 0))
    return w.fail("--tc/--step/--count: the grid reaches " + fields::general(lowest) +
                  " K, at or below 0 K"),
           failed();
  return true;
}

std::string open_failure(const std::string& name, const OpenResult& r) {
  switch (r.status) {
    case OpenStatus::not_found: return name + ": no such file";
    case OpenStatus::not_regular: return name + ": not a regular file";
    default: break;
  }
  return name + ": " + system_reason(r.error);
}

// The first datum a fit refused: "point N at T K", counted from 1 in the order read.
std::string datum(const FitAtTc& f) {
  return "point " + std::to_string(f.point + 1) + " at " + fields::general(f.T_K) + " K";
}

// Why a grid point could not be fitted, in words.
std::string refusal(const FitAtTc& f) {
  return (f.status == FitAtTc::Status::above_tc ? "a datum above Tc: " : "a datum at or below 0 K: ") +
         datum(f);
}

struct Results {
  std::vector<GridFit> grid;
  std::optional<std::size_t> best;
  GridFit final;
  FitCoef C{};
  std::int32_t points = 0;
};

// The column names of the table, with the data's pressure unit.
std::vector<std::string> column_names(const UnitSettings& u) {
  const std::string p = tidy_label(u.PLABEL());
  return {"pass",  "Tc [K]", "Pc " + p, "om",   "RMS1P [%]", "AAD1P [%]",     "BIAS1P [%]",
          "INFO",  "N",      "RMSY",    "RMS1Y [%]", "RMSP " + p, "note"};
}

std::string note_of(const Results& r, std::size_t i) {
  if (i == r.grid.size()) return std::string(fit_info_text(r.final.fit.INFO));
  const FitAtTc& f = r.grid[i].fit;
  if (f.status != FitAtTc::Status::fitted) return refusal(f);
  return r.best == i ? "best" : "";
}

std::string as_text(const Results& r, const UnitSettings& u) {
  using namespace fields;
  // The columns of the report's grid line with INFO, in the report's fields: Tc fixed
  // 8.3, Pc exponent 11.5, om fixed 8.5, statistics exponent 10.4; CSV and JSON carry
  // the other statistics too.
  constexpr std::size_t kColumns = 9;
  const auto names = column_names(u);
  const std::size_t widths[kColumns] = {5, 8, 11, 8, 10, 10, 10, 4, 5};
  std::size_t w[kColumns];
  std::string text;
  text.reserve((r.grid.size() + 2) * 128);
  // A cell right-aligned in its column after two blanks; the first left-aligned.
  auto cell = [&](std::size_t k, std::string_view c) {
    if (k == 0) {
      text += c;
      text.append(w[0] - std::min(w[0], c.size()), ' ');
      return;
    }
    text.append(2 + w[k] - std::min(w[k], c.size()), ' ');
    text += c;
  };
  for (std::size_t k = 0; k < kColumns; ++k) {
    w[k] = std::max(widths[k], names[k].size());
    cell(k, names[k]);
  }
  text += "  note\n";
  for (std::size_t i = 0; i <= r.grid.size(); ++i) {
    const std::size_t start = text.size();
    const GridFit& g = i == r.grid.size() ? r.final : r.grid[i];
    const FitAtTc& f = g.fit;
    cell(0, i == r.grid.size() ? "final" : "grid");
    cell(1, fixed(g.Tc, 8, 3));
    if (f.status == FitAtTc::Status::fitted) {
      cell(2, expo(f.Pc, 11, 5));
      cell(3, fixed(f.om, 8, 5));
      cell(4, expo(f.stats.RMS1P, 10, 4));
      cell(5, expo(f.stats.AAD1P, 10, 4));
      cell(6, expo(f.stats.BIAS1P, 10, 4));
      cell(7, integer(static_cast<int>(f.INFO), 4));
      cell(8, integer(f.stats.N, 5));
    } else {
      for (std::size_t k = 2; k < kColumns; ++k) cell(k, "");
    }
    const std::string note = note_of(r, i);
    if (!note.empty()) {
      text += "  ";
      text += note;
    }
    // No line ends in blanks.
    while (text.size() > start && text.back() == ' ') text.pop_back();
    text += '\n';
  }
  return text;
}

std::string as_csv(const Results& r, const UnitSettings& u) {
  std::string text;
  append_csv_header(text, column_names(u));
  for (std::size_t i = 0; i <= r.grid.size(); ++i) {
    const GridFit& g = i == r.grid.size() ? r.final : r.grid[i];
    const FitAtTc& f = g.fit;
    text += i == r.grid.size() ? "final," : "grid,";
    append_round_trip(text, g.Tc);
    if (f.status == FitAtTc::Status::fitted) {
      for (const double v : {f.Pc, f.om, f.stats.RMS1P, f.stats.AAD1P, f.stats.BIAS1P}) {
        text += ',';
        append_round_trip(text, v);
      }
      text += ',' + std::to_string(static_cast<int>(f.INFO)) + ',' + std::to_string(f.stats.N);
      for (const double v : {f.stats.RMSY, f.stats.RMS1Y, f.stats.RMSP}) {
        text += ',';
        append_round_trip(text, v);
      }
    } else {
      text += ",,,,,,,,,,";
    }
    text += ',';
    append_csv_text(text, note_of(r, i));
    text += "\r\n";
  }
  return text;
}

void json_fit(std::string& text, const GridFit& g) {
  const FitAtTc& f = g.fit;
  text += "{\"Tc\": ";
  append_round_trip(text, g.Tc);
  if (f.status != FitAtTc::Status::fitted) {
    text += f.status == FitAtTc::Status::above_tc ? ", \"status\": \"above_tc\""
                                                 : ", \"status\": \"at_or_below_0K\"";
    text += ", \"point\": " + std::to_string(f.point + 1) + ", \"T_K\": ";
    append_round_trip(text, f.T_K);
    text += '}';
    return;
  }
  text += ", \"status\": \"fitted\"";
  const std::pair<const char*, double> values[] = {
      {"Pc", f.Pc},       {"om", f.om},       {"RMS1P", f.stats.RMS1P}, {"AAD1P", f.stats.AAD1P},
      {"BIAS1P", f.stats.BIAS1P}, {"RMSY", f.stats.RMSY}, {"RMS1Y", f.stats.RMS1Y},
      {"RMSP", f.stats.RMSP}};
  for (const auto& [key, v] : values) {
    text += ", \"";
    text += key;
    text += "\": ";
    append_round_trip(text, v);
  }
  text += ", \"N\": " + std::to_string(f.stats.N) + ", \"INFO\": " +
          std::to_string(static_cast<int>(f.INFO)) + ", \"info_text\": ";
  append_json_string(text, fit_info_text(f.INFO));
  text += '}';
}

std::string as_json(const Results& r, const Options& o) {
  std::string text = "{\"data\": {\"file\": ";
  append_json_string(text, o.data);
  text += ", \"points\": " + std::to_string(r.points) + ", \"t_unit\": \"";
  text += unit_row(o.units.TUNIT).word;
  text += "\", \"p_unit\": \"";
  text += unit_row(o.units.PUNIT).word;
  text += "\", \"sets\": ";
  if (o.sets.empty()) {
    text += "\"all\"";
  } else {
    text += '[';
    for (std::size_t i = 0; i < o.sets.size(); ++i) text += (i ? ", " : "") + std::to_string(o.sets[i]);
    text += ']';
  }
  text += "},\n \"grid\": [";
  for (std::size_t i = 0; i < r.grid.size(); ++i) {
    text += i ? ",\n  " : "\n  ";
    json_fit(text, r.grid[i]);
  }
  text += "],\n \"best\": ";
  text += r.best ? std::to_string(*r.best) : "null";
  text += ",\n \"final\": ";
  json_fit(text, r.final);
  text.pop_back();
  text += ", \"C1\": ";
  append_round_trip(text, r.C[0]);
  text += ", \"C2\": ";
  append_round_trip(text, r.C[1]);
  text += "}}\n";
  return text;
}

}  // namespace

int fit_command(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  auto usage = [&](const std::string& why) {
    err << "zelta fit: " << why << '\n' << kFitUsage;
    return kStatusUsage;
  };
  auto file_error = [&](const std::string& why) {
    err << "zelta fit: " << why << '\n';
    return kStatusFile;
  };
  for (const std::string_view a : args)
    if (a == "--help") {
      out << kFitUsage << '\n' << with_unit_words(kFitHelp);
      out.flush();
      return out ? kStatusOk : kStatusStream;
    }
  Options o;
  std::string why;
  if (!parse(args, o, why)) return usage(why);

  FileTable files;
  OpenResult opened;
  const auto input = files.open_input(o.data, opened);
  if (!input) return file_error(open_failure(o.data, opened));
  std::unique_ptr<OutputFile> report;
  if (!o.report.empty() &&
      !(report = create_command_output(files, o.report, Existing::keep, "zelta fit", err)))
    return kStatusFile;

  // The points, read as the menus' fit reads them.
  FitPoints points;
  DataFileReader data(input->stream());
  data.skip_comments();
  if (o.sets.empty()) {
    if (const int line = read_all_points(data, points))
      return file_error(o.data + ", line " + std::to_string(line) + ": a vapour pressure of 0 or less");
    // The menus say so before every run; here it is said when it happens.
    if (points.size() == static_cast<std::size_t>(kMaxFitPoints) && data.next())
      err << "zelta fit: " << o.data << ": more than " << kMaxFitPoints
          << " points; the first " << kMaxFitPoints << " are used\n";
  } else {
    const auto scratch = files.scratch(opened);
    if (!scratch) return file_error(open_failure("a scratch file", opened));
    const SelectedPoints read = read_selected_points(data, *input, *scratch, o.sets, points);
    using Status = SelectedPoints::Status;
    if (read.status == Status::bad_pressure)
      return file_error(o.data + ", line " + std::to_string(read.line) + ": a vapour pressure of 0 or less");
    if (read.status != Status::ok)
      return file_error((read.status == Status::rewind_failed ? o.data : std::string("scratch file")) +
                        ": " + system_reason(read.error));
  }
  if (data.end() == DataFileReader::End::bad_record)
    err << "zelta fit: " << o.data << ", line " << data.line()
        << ": the data end here, at a record that does not hold two numbers and an integer\n";
  if (points.size() < 2)
    return file_error(o.data + ": fewer than 2 data points" +
                      (o.sets.empty() ? std::string() : std::string(" in the sets named")));

  Results r;
  r.points = static_cast<std::int32_t>(points.size());
  VpFitter fitter;
  FitCoef C = kFitStart;
  r.grid = fit_grid(fitter, points, C, o.units.TUNIT, *o.base, o.step.value_or(0), o.count);
  for (const GridFit& g : r.grid) {
    if (g.fit.status == FitAtTc::Status::at_or_below_0K)
      return file_error(o.data + ": " + datum(g.fit) + " is at or below 0 K, which no Tc can take");
    if (g.fit.status == FitAtTc::Status::above_tc && report)
      return usage("--report: the grid Tc " + fields::general(g.Tc) + " K lies below the data (" +
                   datum(g.fit) + "), which ends the menus' fit without a report");
  }
  r.best = least_rms1p(r.grid);
  if (!o.final_tc && !r.best)
    return usage("--tc/--step/--count: every grid Tc lies below a data temperature (up to " +
                 fields::general(r.grid.back().fit.T_K) + " K)");
  const double final_tc = o.final_tc ? *o.final_tc : r.grid[*r.best].Tc;
  r.final = {final_tc, fitter.fit(points, C, o.units.TUNIT, grid_tc(final_tc, 0.0, 0))};
  r.C = C;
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
    for (const GridFit& g : r.grid) report->line(grid_line(g.Tc, g.fit));
    write(detailed_block(fitter, r.final.fit, C, final_tc, o.units));
    write(notes_block());
    if (!finish_command_output(*report, "zelta fit", err)) return kStatusFile;
  }

  const std::string text = o.format == Format::csv    ? as_csv(r, o.units)
                           : o.format == Format::json ? as_json(r, o)
                                                      : as_text(r, o.units);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  if (!out) {
    err << "zelta fit: standard output could not be written\n";
    return kStatusStream;
  }
  return kStatusOk;
}

}  // namespace zelta::commands
