#include "commands/csv_command.hpp"

#include <array>
#include <cmath>
#include <functional>

#include "commands/command_args.hpp"
#include "commands/command_output.hpp"
#include "commands/csv_fields.hpp"
#include "commands/data_reading.hpp"
#include "core/status.hpp"
#include "core/units.hpp"
#include "files/file_table.hpp"
#include "files/written_file.hpp"

namespace zelta::commands {
namespace {

// The unit names come from the unit table.
const std::string kCsvUsage = "Usage: zelta csv [-o OUT] [--grid] [--t-unit " +
                              unit_words(TEMPERATURE_UNITS, "|") +
                              "]\n"
                              "                 [--p-unit UNIT | --hv [--hv-unit UNIT]]\n"
                              "                 [--data-t-unit U] [--data-p-unit U] FILE\n";

constexpr std::string_view kCsvHelp =
    "Writes the table of FILE (any file that zelta writes or reads) as CSV\n"
    "(RFC 4180) on standard output, or into OUT, which must not exist.\n"
    "\n"
    "  --grid              a fit report's iteration-history grid lines, not its\n"
    "                      per-point table\n"
    "  --t-unit, --p-unit  the units shown: a data file's values converted into\n"
    "                      them (by default its own units); a file that names\n"
    "                      its units is listed in those, other units refused\n"
    "  --data-t-unit, --data-p-unit  the units a data file is in (C, torr)\n"
    "  --hv                a data file of Hv against T, not of vapour pressures\n"
    "  --hv-unit UNIT      the unit of its Hv (kJ/mol)\n"
    "A file found wrong part way stops the listing there; on standard output, the\n"
    "rows before it stay.\n";

constexpr int kCsvStatuses[] = {kStatusOk, kStatusFile, kStatusStream, kStatusUsage,
                                kStatusInternal};
const CommandTexts kCsv{
    "csv", kCsvUsage, kCsvHelp, kCsvStatuses, "See zelta(1), PLOTS AND CSV.\n", " (OUT not left)"};

// A number as the file prints it, in the form spreadsheets, pandas and numpy read: a
// digit before the point and the letter E ("-.5D+03" -> "-0.5E+03", ".1-117" ->
// "0.1E-117"). Every digit is kept. False when the text is not a number.
bool append_number(std::string& out, std::string_view t) {
  std::size_t i = 0;
  const std::size_t start = out.size();
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') out += '-';
    ++i;
  }
  const std::size_t m = i;
  int digits = 0;
  while (i < t.size() && ((t[i] >= '0' && t[i] <= '9') || t[i] == '.')) {
    digits += t[i] != '.';
    ++i;
  }
  if (digits == 0) {
    out.resize(start);
    return false;
  }
  if (t[m] == '.') out += '0';
  out.append(t.substr(m, i - m));
  if (i == t.size()) return true;
  if (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D') ++i;
  out += 'E';
  if (i < t.size() && (t[i] == '+' || t[i] == '-'))
    out += t[i++];
  else
    out += '+';
  const std::size_t e = i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  if (i == e || i != t.size()) {
    out.resize(start);
    return false;
  }
  out.append(t.substr(e));
  return true;
}

void append_cell(std::string& out, std::string_view text) {
  if (text.empty() || all_stars(text)) return;  // a field that overflowed: no digits
  if (!append_number(out, text)) append_csv_text(out, text);
}

void append_row(std::string& out, std::span<const Cell> cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i) out += ',';
    append_cell(out, cells[i].text);
  }
  out += "\r\n";
}

void append_statistics(std::string& out, const Statistics& s) {
  for (const auto& set : s.sets) {
    const Cell cells[5] = {
        {set.id.text}, {set.NS.text}, {set.RMS.text}, {set.AAD.text}, {set.BIAS.text}};
    append_row(out, cells);
  }
  const Cell all[5] = {{"all"}, {s.N.text}, {s.RMS.text}, {s.AAD.text}, {s.BIAS.text}};
  append_row(out, all);
}

// The final pass as one more grid line, marked "final": the report writes its results in
// place of that line, with the same quantities.
void append_final_pass(std::string& out, const FitResults& fit) {
  const Cell cells[8] = {{"final"},        {fit.Tc.text},    {fit.Pc.text},     {fit.om.text},
                         {fit.RMS1P.text}, {fit.AAD1P.text}, {fit.BIAS1P.text}, {fit.N.text}};
  append_row(out, cells);
}

// Why a listing stops before the file's end: its output failed.
struct OutputFailed {};
// Or --hv met a file that is not a data file, known before its first row goes out.
struct NotData {
  FileKind kind;
};
// Or a unit was asked for that the file is not in (and names).
struct UnitsRefused {
  std::string why;
};

// The rows as they are read, through a buffer of about 64 KiB, to standard output or
// the output file: memory stays the same whatever the size of the file. The header
// goes first, once the reader knows the columns. With --grid, each grid line goes
// under its grid's number, 1 for the report's first.
class CsvRows : public RowSink {
 public:
  using Emit = std::function<bool(std::string_view)>;
  CsvRows(bool grid, const DataReading& reading, std::string file, Emit emit)
      : grid_(grid), reading_(reading), file_(std::move(file)), emit_(std::move(emit)) {
    buffer_.reserve(kBlock + 4096);
  }

  void begin_points(const FileInfo& info) override {
    check(info);
    if (!grid_) header(info);
  }
  void begin_grid(const FileInfo& info) override {
    // A fit report's grid comes before its points, whose units are known only at them:
    // the units asked are judged there, unless the grid is what is listed.
    if (!grid_) return;
    check(info);
    header(info);
  }
  void point(std::span<const Cell> cells, int) override {
    if (grid_) return;
    if (!data_ || !(reading_.converts_t() || reading_.converts_p())) return row(cells);
    // A data file's temperature and pressure in the units shown, converted.
    std::array<Cell, 3> shown;
    std::array<std::string, 2> texts;
    const std::size_t n = std::min(cells.size(), shown.size());
    for (std::size_t i = 0; i < n; ++i) {
      shown[i] = cells[i];
      const bool t = i == 0 && reading_.converts_t(),
                 p = i == 1 && !reading_.hv && reading_.converts_p();
      if ((t || p) && std::isfinite(cells[i].value)) {
        const double v = t ? reading_.shown_temperature(cells[i].value)
                           : reading_.shown_pressure(cells[i].value);
        texts[i] = api::shown_number(v);
        shown[i].text = texts[i];
      }
    }
    row(std::span<const Cell>(shown.data(), n));
  }
  void grid_line(int grid, std::span<const Cell> cells, int) override {
    if (!grid_) return;
    buffer_ += std::to_string(grid + 1);
    buffer_ += ',';
    row(cells);
  }

  // The end of a file that was read whole: the header if no row brought it, the rows
  // that only the complete file gives (a statistics file's, a report's final pass), and
  // what is buffered.
  void finish(const FileInfo& info) {
    check(info);
    header(info);
    if (info.kind == FileKind::statistics) append_statistics(buffer_, *info.statistics);
    if (grid_ && info.fit.present) append_final_pass(buffer_, info.fit);
    flush();
  }
  // The rows of a file found wrong part way, up to the wrong line: out, so that what
  // stands before the message does not depend on the buffer's size.
  void flush() {
    if (!buffer_.empty() && !emit_(buffer_)) throw OutputFailed{};
    buffer_.clear();
  }

 private:
  static constexpr std::size_t kBlock = kWriteBlock;

  // Before anything of the file goes out: what it is refused for.
  void check(const FileInfo& info) {
    if (checked_) return;
    checked_ = true;
    if (reading_.hv && info.kind != FileKind::data_file) throw NotData{info.kind};
    if (const std::string why = named_units_conflict(reading_, info, file_); !why.empty())
      throw UnitsRefused{why};
    data_ = info.kind == FileKind::data_file;
  }

  void header(const FileInfo& info) {
    if (header_written_) return;
    header_written_ = true;
    if (grid_) {
      append_csv_header(buffer_, api::grid_columns(info));
    } else {
      // A data file names no unit: its columns are named in the units it was read in.
      append_csv_header(buffer_,
                        info.kind == FileKind::data_file ? data_columns(reading_) : info.columns);
    }
  }
  void row(std::span<const Cell> cells) {
    append_row(buffer_, cells);
    if (buffer_.size() >= kBlock) flush();
  }

  bool grid_;
  const DataReading& reading_;
  std::string file_;
  Emit emit_;
  std::string buffer_;
  bool checked_ = false, data_ = false, header_written_ = false;
};

}  // namespace

int csv_command(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  std::string output, file;
  bool grid = false;
  DataReading reading;
  auto usage = [&](const std::string& why) { return refuse_usage(kCsv, why, err); };
  ArgWalk w(args);
  while (!w.done()) {
    const std::string_view a = w.next();
    if (is_reading_option(a, false)) {
      if (!take_reading_option(w, a, reading)) return usage(w.why());
    } else if (a == "--help") {
      return write_help(kCsv, out);
    } else if (a == "-o") {
      const auto v = w.value_of(a);
      if (!v) return usage(w.why());
      // An empty name would mean standard output.
      if (v->empty()) return usage("-o takes a file name; '' names none");
      output = *v;
    } else if (a == "--grid") {
      grid = true;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      // Every word of a minus sign is an option here ("-" is a file's name).
      return usage("unknown option " + quoted(a));
    } else if (file.empty()) {
      file = a;
    } else {
      return usage("one FILE only");
    }
  }
  if (file.empty()) return usage("no FILE given");
  if (const std::string why = reading_conflict(reading); !why.empty()) return usage(why);
  if (reading.hv && (reading.p_unit_given || reading.shown_p))
    return usage("--p-unit and --data-p-unit are for VP data; Hv data take --hv-unit");
  if (grid && (reading.shown_t || reading.shown_p || reading.t_unit_given || reading.p_unit_given))
    return usage(
        "--grid lists a fit report's grid lines as the report holds them, Tc in K and Pc "
        "in the unit its header names: no unit options with it");
  FileTable files;
  files.hold(file);  // never the output too
  std::unique_ptr<OutputFile> target;
  if (!output.empty() &&
      !(target = create_command_output(files, output, Existing::keep, "zelta csv", err)))
    return kStatusFile;

  // The rows go out as they are read. A file found wrong part way stops the listing
  // there: on standard output what came before stays, an output file is removed.
  CsvRows rows(grid, reading, file, [&](std::string_view text) {
    if (target) {
      target->write(text);
      return target->ok();
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
  });
  auto not_data = [&](FileKind kind) {
    return usage("--hv is for data files; " + file + " is a " + std::string(kind_name(kind)));
  };
  try {
    const ReadResult read = api::read_judged_file(file, rows, reading);
    if (!read.info) {
      if (!target) {
        rows.flush();
        out.flush();
      }
      err << "zelta csv: " << failure_message(file, read.failure) << '\n';
      return kStatusFile;
    }
    const FileKind kind = read.info->kind;
    if (grid && kind != FileKind::fit_report)
      return usage("--grid is for fit reports; " + file + " is a " + std::string(kind_name(kind)));
    if (reading.hv && kind != FileKind::data_file) return not_data(kind);
    rows.finish(*read.info);
  } catch (const NotData& refused) {
    return not_data(refused.kind);
  } catch (const UnitsRefused& refused) { return usage(refused.why); } catch (const OutputFailed&) {
    // An output file's failed write is said when it is finished, below.
    if (!target) {
      err << "zelta csv: standard output could not be written\n";
      return kStatusStream;
    }
  }
  if (!target) {
    out.flush();
    if (!out) {
      err << "zelta csv: standard output could not be written\n";
      return kStatusStream;
    }
    return kStatusOk;
  }
  return finish_command_output(*target, "zelta csv", err) ? kStatusOk : kStatusFile;
}

}  // namespace zelta::commands
