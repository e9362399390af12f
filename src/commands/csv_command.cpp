#include "commands/csv_command.hpp"

#include <filesystem>

#include "commands/command_output.hpp"
#include "commands/csv_fields.hpp"
#include "core/units.hpp"
#include "files/written_file.hpp"

namespace zelta::commands {
namespace {

constexpr std::string_view kCsvUsage =
    "Usage: zelta csv [-o OUT] [--grid] [--t-unit C|K|F|R] [--p-unit UNIT] FILE\n";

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

class CsvRows : public RowSink {
 public:
  CsvRows(std::string& out, bool grid) : out_(out), grid_(grid) {}
  void point(std::span<const Cell> cells, int) override {
    if (!grid_) append_row(out_, cells);
  }
  void grid_line(int, std::span<const Cell> cells, int) override {
    if (grid_) append_row(out_, cells);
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

}  // namespace

int csv_command(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  std::string output, file;
  bool grid = false;
  std::optional<TemperatureUnit> t_unit;
  std::optional<PressureUnit> p_unit;
  auto usage = [&](const std::string& why) {
    err << "zelta csv: " << why << '\n' << kCsvUsage;
    return kStatusUsage;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    const bool has_value = i + 1 < args.size();
    if (a == "--help") {
      out << kCsvUsage
          << "Writes the table of FILE (any file that zelta writes or reads) as CSV\n"
             "(RFC 4180) on standard output, or into OUT, which must not exist.\n"
             "\n"
             "  --grid              a fit report's iteration-history grid lines, not its\n"
             "                      per-point table\n"
             "  --t-unit, --p-unit  name the units of a data file's columns\n"
             "See zelta(1), PLOTS AND CSV.\n";
      return kStatusOk;
    } else if (a == "-o" && has_value) {
      output = args[++i];
    } else if (a == "--grid") {
      grid = true;
    } else if (a == "--t-unit" && has_value) {
      if (!(t_unit = temperature_unit_named(args[++i])))
        return usage("unknown temperature unit '" + std::string(args[i]) + "'");
    } else if (a == "--p-unit" && has_value) {
      if (!(p_unit = pressure_unit_named(args[++i])))
        return usage("unknown pressure unit '" + std::string(args[i]) + "'");
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      const bool takes_value = a == "-o" || a == "--t-unit" || a == "--p-unit";
      return usage(takes_value ? "'" + std::string(a) + "' needs a value"
                               : "unknown option '" + std::string(a) + "'");
    } else if (file.empty()) {
      file = a;
    } else {
      return usage("one FILE only");
    }
  }
  if (file.empty()) return usage("no FILE given");
  if (!output.empty() && name_taken(output)) {
    err << "zelta csv: " << output << ": exists; not overwritten\n";
    return kStatusFile;
  }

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
  if (info.kind == FileKind::data_file) {
    if (t_unit) info.columns[0] += " " + std::string(unit_row(*t_unit).label);
    if (p_unit) info.columns[1] += " " + tidy_label(unit_row(*p_unit).label);
  }
  std::string header;
  append_csv_header(header, grid ? info.grid_columns : info.columns);
  if (info.kind == FileKind::statistics) append_statistics(text, *info.statistics);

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
  std::string error;
  if (write_new_file(output, {header, text}, false, error)) return kStatusOk;
  err << "zelta csv: " << output << ": " << error << '\n';
  return kStatusFile;
}

}  // namespace zelta::commands
