// The fit report: comments, the model text, the iteration history (a grid header and
// grid lines per grid), then for the final pass the results, the fit statistics, the
// residual table, and the notes.
#include "files/written_file_parts.hpp"
#include "formats/fit_report_format.hpp"
#include "text/freeform.hpp"

namespace zelta::written {
namespace {

std::string_view trim_left(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The number after the last "=" of a results or statistics line.
Number last_value(std::string_view line) {
  const auto eq = line.rfind('=');
  if (eq == std::string_view::npos) return {};
  return number_after(line.substr(eq), "=");
}

struct Key {
  std::string_view start;
  Number FitResults::*slot;
};

constexpr Key kResultKeys[] = {
    {"C(1) ", &FitResults::C1},
    {"C(2) ", &FitResults::C2},
    {"INFO Exit Code", &FitResults::INFO},
    {"Tc [K] ", &FitResults::Tc},
    {"Pc [", &FitResults::Pc},
    {"om = omega", &FitResults::om},
    {"N ", &FitResults::N},
    {"RMSY ", &FitResults::RMSY},
    {"RMS1Y ", &FitResults::RMS1Y},
    {"RMSP ", &FitResults::RMSP},
    {"RMS1P ", &FitResults::RMS1P},
    {"AAD1P ", &FitResults::AAD1P},
    {"BIAS1P ", &FitResults::BIAS1P},
};

// Seven number fields; the integers (N of a grid line, ID of a point) last.
bool seven_fields(std::string_view line, Cell (&cells)[7]) {
  const auto values = freeform::split(line);
  if (values.size() != 7) return false;
  for (int i = 0; i < 7; ++i) {
    const auto value = i == 6 ? field_integer(values[i]) : field_number(values[i]);
    if (!value) return false;
    cells[i] = Cell{values[i], *value};
  }
  return true;
}

// The columns of the residual table and of the grids, from the units known so far:
// without a final pass, the grid header's alone.
void set_columns(FileInfo& info, const std::string& grid_p_label) {
  const std::string value_label = info.t_label.empty() ? grid_p_label : info.value_label;
  const std::string t = tidy_label(info.t_label.empty() ? "[C]" : info.t_label);
  const std::string p = tidy_label(value_label.empty() ? "[torr]" : value_label);
  info.columns = {"T " + t, "P " + p, "P[Calc] " + p, "Residual " + p, "% Pdev", "WT", "ID"};
  info.grid_columns = {"Tc [K]",    "Pc " + tidy_label(grid_p_label.empty() ? p : grid_p_label),
                       "OMEGA",     "RMS1P [%]",
                       "AAD1P [%]", "BIAS1P [%]",
                       "N"};
}

}  // namespace

ReadResult read_fit_report(const std::string (&first)[3], Lines& lines, RowSink& sink) {
  if (!first[1].empty()) return fail(2, "expected an empty line after COMMENTS:");
  FileInfo info;
  info.kind = FileKind::fit_report;
  info.description = fields::rtrim(std::string_view(first[2]).substr(first[2].empty() ? 0 : 1));
  for (;;) {
    const std::string* text = lines.next();
    if (!text) return fail(lines.number() + 1, "expected the line ITERATION HISTORY:");
    if (*text == kIterationHistory) break;
  }
  enum class Block { history, results, table } block = Block::history;
  std::string grid_p_label;
  while (const std::string* text = lines.next()) {
    const int line = lines.number();
    const std::string_view body = trim_left(*text);
    if (body.empty()) continue;
    if (*text == kFitNotes) break;
    if (*text == kFitResults && block == Block::history) {
      block = Block::results;
      info.fit.present = true;
      continue;
    }
    if (block == Block::history) {
      if (body.starts_with(kGridHeaderStart) && body.size() > kGridHeaderStart.size() &&
          body[kGridHeaderStart.size()] == '[') {
        std::size_t at = 0;
        grid_p_label = bracketed(body.substr(5), at);
        if (++info.grids == 1) {
          set_columns(info, grid_p_label);
          sink.begin_grid(info);
        }
        continue;
      }
      Cell cells[7];
      if (info.grids == 0 || !seven_fields(*text, cells))
        return fail(line, "expected a grid line: Tc, Pc, OMEGA, RMS1P, AAD1P, BIAS1P, N");
      sink.grid_line(info.grids - 1, cells, line);
      continue;
    }
    if (block == Block::results) {
      if (*text == kFitStatistics) continue;
      if (body.starts_with("T[")) {
        std::size_t at = 0;
        info.t_label = bracketed(body, at);
        info.value_label = bracketed(body, at);
        if (info.t_label.empty() || info.value_label.empty())
          return fail(line, "expected the residual table's column line");
        block = Block::table;
        set_columns(info, grid_p_label);
        sink.begin_points(info);
        continue;
      }
      const Key* key = nullptr;
      for (const Key& k : kResultKeys)
        if (body.starts_with(k.start)) key = &k;
      const Number value = key ? last_value(body) : Number{};
      if (!key || !value.present() || (info.fit.*(key->slot)).present())
        return fail(line, "expected a line of the results or the fit statistics");
      info.fit.*(key->slot) = value;
      continue;
    }
    Cell cells[7];
    if (!seven_fields(*text, cells))
      return fail(line, "expected a residual line: T, P, P[Calc], Residual, % Pdev, WT, ID");
    sink.point(cells, line);
  }
  // No final pass: the units come from the grid header alone.
  if (info.t_label.empty()) info.value_label = grid_p_label;
  set_columns(info, grid_p_label);
  return ReadResult{std::move(info), {}};
}

}  // namespace zelta::written
