#include "commands/fit_results.hpp"

#include <algorithm>

#include "api/fit.hpp"
#include "commands/csv_fields.hpp"
#include "commands/json_text.hpp"
#include "files/written_file.hpp"
#include "text/fields.hpp"

namespace zelta::commands {

std::string datum(const FitAtTc& f) {
  return "point " + std::to_string(f.point + 1) + " at " + fields::general(f.T_K) + " K";
}

std::string refusal(const FitAtTc& f) {
  return (f.status == FitAtTc::Status::above_tc ? "a datum above Tc: "
                                                : "a datum at or below 0 K: ") +
         datum(f);
}

namespace {

// The column names of the table: Tc and Pc in the units asked for them, RMSP in the
// data's pressure unit.
std::vector<std::string> column_names(const FitOptions& o) {
  const std::string p = tidy_label(o.units.PLABEL());
  const std::string tc = tidy_label(unit_row(o.tc_unit).label);
  const std::string pc = tidy_label(unit_row(o.pc_unit).label);
  return {"pass", "Tc " + tc, "Pc " + pc, "om",        "RMS1P [%]", "AAD1P [%]", "BIAS1P [%]",
          "INFO", "N",        "RMSY",     "RMS1Y [%]", "RMSP " + p, "note",      "at_edge"};
}

std::string note_of(const FitResult& r, std::size_t i) {
  if (i == r.grid.size()) return std::string(fit_info_text(r.final.fit.INFO));
  const FitAtTc& f = r.grid[i].fit;
  if (f.status != FitAtTc::Status::fitted) return refusal(f);
  if (r.best != i) return "";
  return r.best_at_edge ? "best, at the grid's edge: the least RMS1P may lie beyond it" : "best";
}

double tc_of(const GridFit& g, const FitOptions& o) { return api::tc_in(g.Tc, o.tc_unit); }
double pc_of(const FitAtTc& f, const FitResult& r, const FitOptions& o) {
  return api::pc_in(f.Pc, r.units.PUNIT, o.pc_unit);
}

std::string as_text(const FitResult& r, const FitOptions& o) {
  using namespace fields;
  // The columns of the report's grid line with INFO, in the report's fields: Tc fixed
  // 8.3, Pc exponent 11.5, om fixed 8.5, statistics exponent 10.4; CSV and JSON carry
  // the other statistics too.
  constexpr std::size_t kColumns = 9;
  const auto names = column_names(o);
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
    cell(1, fixed(tc_of(g, o), 8, 3));
    if (f.status == FitAtTc::Status::fitted) {
      cell(2, expo(pc_of(f, r, o), 11, 5));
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

std::string as_csv(const FitResult& r, const FitOptions& o) {
  std::string text;
  append_csv_header(text, column_names(o));
  for (std::size_t i = 0; i <= r.grid.size(); ++i) {
    const GridFit& g = i == r.grid.size() ? r.final : r.grid[i];
    const FitAtTc& f = g.fit;
    text += i == r.grid.size() ? "final," : "grid,";
    append_round_trip(text, tc_of(g, o));
    if (f.status == FitAtTc::Status::fitted) {
      for (const double v : {pc_of(f, r, o), f.om, f.stats.RMS1P, f.stats.AAD1P, f.stats.BIAS1P}) {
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
    // Said on the best row only.
    if (r.best == i)
      text += r.best_at_edge ? ",true" : ",false";
    else
      text += ',';
    text += "\r\n";
  }
  return text;
}

void json_fit(std::string& text, const GridFit& g, const FitResult& r, const FitOptions& o) {
  const FitAtTc& f = g.fit;
  text += "{\"Tc\": ";
  append_json_number(text, tc_of(g, o));
  if (f.status != FitAtTc::Status::fitted) {
    text += f.status == FitAtTc::Status::above_tc ? ", \"status\": \"above_tc\""
                                                  : ", \"status\": \"at_or_below_0K\"";
    text += ", \"point\": " + std::to_string(f.point + 1) + ", \"T_K\": ";
    append_json_number(text, f.T_K);
    text += '}';
    return;
  }
  text += ", \"status\": \"fitted\"";
  const std::pair<const char*, double> values[] = {
      {"Pc", pc_of(f, r, o)},     {"om", f.om},
      {"RMS1P", f.stats.RMS1P},   {"AAD1P", f.stats.AAD1P},
      {"BIAS1P", f.stats.BIAS1P}, {"RMSY", f.stats.RMSY},
      {"RMS1Y", f.stats.RMS1Y},   {"RMSP", f.stats.RMSP}};
  for (const auto& [key, v] : values) {
    text += ", \"";
    text += key;
    text += "\": ";
    append_json_number(text, v);
  }
  text += ", \"N\": " + std::to_string(f.stats.N) +
          ", \"INFO\": " + std::to_string(static_cast<int>(f.INFO)) + ", \"info_text\": ";
  append_json_string(text, fit_info_text(f.INFO));
  text += '}';
}

std::string as_json(const FitResult& r, const FitOptions& o) {
  std::string text = "{\"data\": {\"file\": ";
  append_json_string(text, o.data);
  text += ", \"points\": " + std::to_string(r.M) + ", \"weighted\": " + std::to_string(r.weighted) +
          ", \"t_unit\": \"";
  text += unit_row(o.units.TUNIT).word;
  text += "\", \"p_unit\": \"";
  text += unit_row(o.units.PUNIT).word;
  text += "\", \"tc_unit\": \"";
  text += unit_row(o.tc_unit).word;
  text += "\", \"pc_unit\": \"";
  text += unit_row(o.pc_unit).word;
  text += "\", \"sets\": ";
  if (o.sets.empty()) {
    text += "\"all\"";
  } else {
    text += '[';
    for (std::size_t i = 0; i < o.sets.size(); ++i)
      text += (i ? ", " : "") + std::to_string(o.sets[i]);
    text += ']';
  }
  text += "},\n \"grid\": [";
  for (std::size_t i = 0; i < r.grid.size(); ++i) {
    text += i ? ",\n  " : "\n  ";
    json_fit(text, r.grid[i], r, o);
  }
  text += "],\n \"best\": ";
  text += r.best ? std::to_string(*r.best) : "null";
  text += ", \"at_edge\": ";
  text += r.best ? (r.best_at_edge ? "true" : "false") : "null";
  text += ",\n \"final\": ";
  json_fit(text, r.final, r, o);
  text.pop_back();
  text += ", \"C1\": ";
  append_json_number(text, r.C[0]);
  text += ", \"C2\": ";
  append_json_number(text, r.C[1]);
  text += "}}\n";
  return text;
}

}  // namespace

std::string fit_table(const FitResult& r, const FitOptions& o) {
  return o.format == OutputFormat::csv    ? as_csv(r, o)
         : o.format == OutputFormat::json ? as_json(r, o)
                                          : as_text(r, o);
}

}  // namespace zelta::commands
