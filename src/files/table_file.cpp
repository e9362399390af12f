// VP and Hv tables and deviation files: a comment line, a parameters line, a column
// line with the units, then point lines of temperature, value and index; a deviation
// file with statistics goes on with an end line and the statistics report.
#include "files/written_file_parts.hpp"
#include "formats/deviation_format.hpp"
#include "formats/parameter_lines.hpp"
#include "formats/statistics_format.hpp"
#include "formats/table_format.hpp"
#include "text/freeform.hpp"

namespace zelta::written {
namespace {

bool is_deviation(FileKind kind) {
  return kind == FileKind::vp_deviation || kind == FileKind::hv_deviation;
}

// The column's name before its unit.
std::string_view value_name(FileKind kind) {
  return is_deviation(kind) ? deviation_value_name(kind) : table_value_name(kind);
}

const char* what_line3(FileKind kind) {
  switch (kind) {
    case FileKind::vp_table: return "expected the column line: t [unit], Pres [unit], Index";
    case FileKind::hv_table: return "expected the column line: t [unit], Hv [unit], Index";
    default:
      return "expected the column line: t [unit], 100(Calc-Exp)/Exp or the residual "
             "[unit], Index";
  }
}

}  // namespace

// Checks the three header lines already in first, then passes the points to sink one by one as
// they are read. A later failure therefore comes after sink has received the earlier points.
// first[0] must be at least as long as kCommentsStart, or substr throws.
ReadResult read_table_or_deviation(FileKind kind, const std::string (&first)[3], Lines& lines,
                                   RowSink& sink) {
  const ParameterKeys keys = parameter_keys(kind);
  // An empty key means that this kind has no Mw on its parameters line, so its absence is no
  // failure.
  const bool has_mw = !keys.MW.empty();
  const bool deviation = is_deviation(kind);
  FileInfo info;
  info.kind = kind;
  info.description = fields::rtrim(std::string_view(first[0]).substr(kCommentsStart.size()));
  info.TC = number_after(first[1], keys.TC);
  info.PC = number_after(first[1], keys.PC);
  info.OM = number_after(first[1], keys.OM);
  if (has_mw) info.MW = number_after(first[1], keys.MW);
  if (!info.TC.present() || !info.PC.present() || !info.OM.present() ||
      (has_mw && !info.MW.present()))
    return fail(2, "expected the parameters line: Tc, Pc, om" + std::string(has_mw ? ", Mw" : ""));

  const std::string& line3 = first[2];
  // A cursor along the column line: bracketed moves it past the label it returns. For a line that
  // starts with "t [K]" the label is "[K]" and at becomes 5, so the searches below cannot match
  // anything in the temperature column.
  std::size_t at = 0;
  info.t_label = bracketed(line3, at);
  const bool has_index = line3.find(kIndexColumn, at) != std::string::npos;
  if (deviation && line3.find(kRelativeColumn, at) != std::string::npos) {
    info.relative = true;
  } else {
    const auto name = line3.find(value_name(kind), at);
    if (name != std::string::npos) {
      // Starting at the name makes bracketed take the unit that follows it, not a bracket standing
      // earlier.
      at = name;
      info.value_label = bracketed(line3, at);
    }
  }
  // A relative deviation has no unit, so value_label is required only for the other columns.
  if (info.t_label.empty() || !has_index || (!info.relative && info.value_label.empty()))
    return fail(3, what_line3(kind));
  info.columns = {"t " + tidy_label(info.t_label),
                  info.relative
                      ? std::string(kRelativeColumn)
                      : std::string(value_name(kind)) + " " + tidy_label(info.value_label),
                  std::string(kIndexColumn)};

  // Called once the header is accepted and before the first point. The statistics are not in info
  // yet, as they come after the points.
  sink.begin_points(info);
  std::vector<std::string_view> values;
  while (const std::string* text = lines.next()) {
    // Kept now because rest_is_blank reads on and moves lines.number() past the blank line to be
    // reported.
    const int line = lines.number();
    if (text->find_first_not_of(' ') == std::string::npos) {
      if (rest_is_blank(lines)) break;
      return fail(line, "expected a point line: temperature, value, index");
    }
    freeform::split(*text, values);
    // These stay empty when the field count is not 3, so the one test below covers both kinds of
    // bad line.
    std::optional<double> t, x, index;
    if (values.size() == 3) {
      t = field_number(values[0]);
      x = field_number(values[1]);
      index = field_integer(values[2]);
    }
    if (!t || !x || !index) return fail(line, "expected a point line: temperature, value, index");
    // Index 0 ends the points only in a deviation file, and that line is not passed to sink; in a
    // table it is an ordinary point. A deviation file without such a line simply ends, with
    // info.statistics unset.
    if (deviation && *index == 0) {
      // The end line; the statistics report follows, after two lines of two blanks.
      for (int i = 0; i < 2; ++i) {
        const std::string* spacer = lines.next();
        if (!spacer || *spacer != kStatisticsSpacer)
          return fail(lines.number() + (spacer ? 0 : 1),
                      "expected a line of two blanks before the statistics");
      }
      ReadFailure failure;
      info.statistics = read_statistics(lines, failure);
      if (!info.statistics) return ReadResult{std::nullopt, failure};
      if (!rest_is_blank(lines))
        return fail(lines.number(), "expected the end of the file after the statistics");
      break;
    }
    const Cell cells[3] = {{values[0], *t}, {values[1], *x}, {values[2], *index}};
    sink.point(cells, line);
  }
  return ReadResult{std::move(info), {}};
}

}  // namespace zelta::written
