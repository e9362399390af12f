#include "commands/csv_command.hpp"

#include <filesystem>

#include "commands/command_output.hpp"
#include "commands/data_reading.hpp"
#include "core/status.hpp"
#include "core/units.hpp"
#include "files/written_file.hpp"

namespace zelta::commands {
namespace {

constexpr std::string_view kCsvUsage =
    "Usage: zelta csv [-o OUT] [--grid] [--t-unit C|K|F|R]\n"
    "                 [--p-unit UNIT | --hv [--hv-unit UNIT]] FILE\n";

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
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) out += t[i++];
  else out += '+';
  const std::size_t e = i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  if (i == e || i != t.size()) {
    out.resize(start);
    return false;
  }
  out.append(t.substr(e));
  return true;
}

// A field of text: quoted when it holds a comma, a quote or a line end.
void append_text(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(text);
    return;
  }
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void append_cell(std::string& out, std::string_view text) {
  if (text.empty() || all_stars(text)) return;  // a field that overflowed: no digits
  if (!append_number(out, text)) append_text(out, text);
}

void append_row(std::string& out, std::span<const Cell> cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i) out += ',';
    append_cell(out, cells[i].text);
  }
  out += "\r\n";
}

void append_header(std::string& out, const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i) out += ',';
    append_text(out, names[i]);
  }
  out += "\r\n";
}

// With --grid, each grid line goes under its grid's number, 1 for the report's first.
class CsvRows : public RowSink {
 public:
  CsvRows(std::string& out, bool grid) : out_(out), grid_(grid) {}
  void point(std::span<const Cell> cells, int) override {
    if (!grid_) append_row(out_, cells);
  }
  void grid_line(int grid, std::span<const Cell> cells, int) override {
    if (!grid_) return;
    out_ += std::to_string(grid + 1);
    out_ += ',';
    append_row(out_, cells);
  }

 private:
  std::string& out_;
  bool grid_;
};

void append_statistics(std::string& out, const Statistics& s) {
  for (const auto& set : s.sets) {
    const Cell cells[5] = {{set.id.text}, {set.NS.text}, {set.RMS.text}, {set.AAD.text},
                           {set.BIAS.text}};
    append_row(out, cells);
  }
  const Cell all[5] = {{"all"}, {s.N.text}, {s.RMS.text}, {s.AAD.text}, {s.BIAS.text}};
  append_row(out, all);
}

// The final pass as one more grid line, marked "final": the report writes its results in
// place of that line, with the same quantities.
void append_final_pass(std::string& out, const FitResults& fit) {
  const Cell cells[8] = {{"final"},       {fit.Tc.text},    {fit.Pc.text},    {fit.om.text},
                         {fit.RMS1P.text}, {fit.AAD1P.text}, {fit.BIAS1P.text}, {fit.N.text}};
  append_row(out, cells);
}

}  // namespace

int csv_command(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  std::string output, file;
  bool grid = false;
  DataReading reading;
  auto usage = [&](const std::string& why) {
    err << "zelta csv: " << why << '\n' << kCsvUsage;
    return kStatusUsage;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    const bool has_value = i + 1 < args.size();
    std::string why;
    const OptionTaken taken = take_reading_option(args, i, reading, false, why);
    if (taken == OptionTaken::refused) return usage(why);
    if (taken == OptionTaken::yes) continue;
    if (a == "--help") {
      out << kCsvUsage
          << "Writes the table of FILE (any file that zelta writes or reads) as CSV\n"
             "(RFC 4180) on standard output, or into OUT, which must not exist.\n"
             "\n"
             "  --grid              a fit report's iteration-history grid lines, not its\n"
             "                      per-point table\n"
             "  --t-unit, --p-unit  the units a data file was written in (C, torr)\n"
             "  --hv                a data file of Hv against T, not of vapour pressures\n"
             "  --hv-unit UNIT      the unit of its Hv (kJ/mol)\n"
             "See zelta(1), PLOTS AND CSV.\n";
      return kStatusOk;
    } else if (a == "-o" && has_value) {
      output = args[++i];
    } else if (a == "--grid") {
      grid = true;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      return usage(a == "-o" ? "'-o' needs a value" : "unknown option '" + std::string(a) + "'");
    } else if (file.empty()) {
      file = a;
    } else {
      return usage("one FILE only");
    }
  }
  if (file.empty()) return usage("no FILE given");
  if (const std::string why = reading_conflict(reading); !why.empty()) return usage(why);
  FileTable files;
  files.hold(file);  // never the output too
  std::unique_ptr<OutputFile> target;
  if (!output.empty() &&
      !(target = create_command_output(files, output, Existing::keep, "zelta csv", err)))
    return kStatusFile;

  // Nothing is written before the whole file has been read: a malformed line at the
  // end leaves no half listing behind.
  std::string text;
  // Room for the listing at once: about the file's size (a digit more per number).
  std::error_code ec;
  if (const auto size = std::filesystem::file_size(file, ec); !ec) text.reserve(size + size / 4);
  CsvRows rows(text, grid);
  const ReadResult read = read_written_file(file, rows);
  if (!read.info) {
    err << "zelta csv: " << failure_message(file, read.failure) << '\n';
    return kStatusFile;
  }
  FileInfo info = *read.info;
  if (grid && info.kind != FileKind::fit_report)
    return usage("--grid is for fit reports; " + file + " is a " +
                 std::string(kind_name(info.kind)));
  if (reading.hv && info.kind != FileKind::data_file)
    return usage("--hv is for data files; " + file + " is a " +
                 std::string(kind_name(info.kind)));
  // A data file names no unit: its columns are named in the units it was read in.
  if (info.kind == FileKind::data_file) info.columns = data_columns(reading);
  if (grid) info.grid_columns.insert(info.grid_columns.begin(), "Grid");
  std::string header;
  append_header(header, grid ? info.grid_columns : info.columns);
  if (info.kind == FileKind::statistics) append_statistics(text, *info.statistics);
  if (grid && info.fit.present) append_final_pass(text, info.fit);

  if (output.empty()) {
    out << header;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      err << "zelta csv: standard output could not be written\n";
      return kStatusStream;
    }
    return kStatusOk;
  }
  target->write(header);
  target->write(text);
  return finish_command_output(*target, "zelta csv", err) ? kStatusOk : kStatusFile;
}

}  // namespace zelta::commands
