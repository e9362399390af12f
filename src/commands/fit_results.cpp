#include "commands/fit_results.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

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

void add_uncertainties(FitResults& r, const FitPoints& points, TemperatureUnit TUNIT) {
  r.grid_u.clear();
  for (const GridFit& g : r.grid)
    r.grid_u.push_back(g.fit.status == FitAtTc::Status::fitted
                           ? fit_uncertainty(points, TUNIT, g.Tc, fit_coef(g.fit.Pc, g.fit.om))
                           : FitUncertainty{});
  if (r.final.fit.status == FitAtTc::Status::fitted)
    r.final_u = fit_uncertainty(points, TUNIT, r.final.Tc, r.C);
}

namespace {

// The column names of the table, with the data's pressure unit; the standard errors
// and the correlation come after the note in CSV, so the columns of old stay where
// they were.
std::vector<std::string> column_names(const UnitSettings& u) {
  const std::string p = tidy_label(u.PLABEL());
  return {"pass",       "Tc [K]",     "Pc " + p, "om",   "RMS1P [%]", "AAD1P [%]",
          "BIAS1P [%]", "INFO",       "N",       "RMSY", "RMS1Y [%]", "RMSP " + p,
          "note",       "Pc_se " + p, "om_se",   "corr"};
}

// One row of the table: a grid Tc, the final pass or the refined Tc.
struct Row {
  const char* pass;
  double Tc;
  const FitAtTc* fit;  // nullptr for a refinement that found no optimum
  const FitUncertainty* u;
  std::string note;
};

std::vector<Row> rows_of(const FitResults& r) {
  std::vector<Row> rows;
  rows.reserve(r.grid.size() + 2);
  for (std::size_t i = 0; i < r.grid.size(); ++i) {
    const FitAtTc& f = r.grid[i].fit;
    const FitUncertainty* u = i < r.grid_u.size() ? &r.grid_u[i] : nullptr;
    rows.push_back({"grid", r.grid[i].Tc, &f, u,
                    f.status != FitAtTc::Status::fitted ? refusal(f)
                    : r.best == i                       ? "best"
                                                        : ""});
  }
  rows.push_back({"final", r.final.Tc, &r.final.fit, &r.final_u,
                  std::string(fit_info_text(r.final.fit.INFO))});
  if (r.refined) {
    const RefinedTc& x = *r.refined;
    const bool found = x.status == RefinedTc::Status::refined;
    // No Tc where no optimum was found: the note says why.
    rows.push_back({"refine", found ? x.Tc : std::numeric_limits<double>::quiet_NaN(),
                    found ? &x.fit : nullptr, found ? &x.u : nullptr, refine_note(x)});
  }
  return rows;
}

bool fitted(const Row& row) { return row.fit && row.fit->status == FitAtTc::Status::fitted; }

std::string as_text(const FitResults& r, const UnitSettings& u) {
  using namespace fields;
  // The columns of the report's grid line with INFO, in the report's fields: Tc fixed
  // 8.3, Pc exponent 11.5, om fixed 8.5, statistics exponent 10.4; then the standard
  // errors (exponent 10.4) and the correlation (fixed 8.5). CSV and JSON carry the other
  // statistics too.
  constexpr std::size_t kColumns = 12;
  const auto all = column_names(u);
  const std::string names[kColumns] = {all[0], all[1], all[2], all[3],  all[4],  all[5],
                                       all[6], all[7], all[8], all[13], all[14], all[15]};
  const std::size_t widths[kColumns] = {r.refined ? 6u : 5u, 8, 11, 8, 10, 10, 10, 4, 5, 10, 10, 8};
  std::size_t w[kColumns];
  std::string text;
  text.reserve((r.grid.size() + 3) * 160);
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
  for (const Row& row : rows_of(r)) {
    const std::size_t start = text.size();
    cell(0, row.pass);
    cell(1, std::isnan(row.Tc) ? "" : fixed(row.Tc, 8, 3));
    if (fitted(row)) {
      const FitAtTc& f = *row.fit;
      cell(2, expo(f.Pc, 11, 5));
      cell(3, fixed(f.om, 8, 5));
      cell(4, expo(f.stats.RMS1P, 10, 4));
      cell(5, expo(f.stats.AAD1P, 10, 4));
      cell(6, expo(f.stats.BIAS1P, 10, 4));
      cell(7, integer(static_cast<int>(f.INFO), 4));
      cell(8, integer(f.stats.N, 5));
      const bool known = row.u && row.u->defined;
      cell(9, known ? expo(row.u->Pc_se, 10, 4) : "");
      cell(10, known ? expo(row.u->om_se, 10, 4) : "");
      cell(11, known && std::isfinite(row.u->corr) ? fixed(row.u->corr, 8, 5) : "");
    } else {
      for (std::size_t k = 2; k < kColumns; ++k) cell(k, "");
    }
    if (!row.note.empty()) {
      text += "  ";
      text += row.note;
    }
    // No line ends in blanks.
    while (text.size() > start && text.back() == ' ') text.pop_back();
    text += '\n';
  }
  return text;
}

void append_numbers(std::string& text, std::initializer_list<double> values) {
  for (const double v : values) {
    text += ',';
    append_round_trip(text, v);
  }
}

std::string as_csv(const FitResults& r, const UnitSettings& u) {
  std::string text;
  auto names = column_names(u);
  if (r.refined) {
    names.emplace_back("Tc_low [K]");
    names.emplace_back("Tc_high [K]");
  }
  append_csv_header(text, names);
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  for (const Row& row : rows_of(r)) {
    text += row.pass;
    text += ',';
    append_round_trip(text, row.Tc);
    const FitUncertainty none;
    const FitUncertainty& e = row.u && row.u->defined ? *row.u : none;
    const bool known = row.u && row.u->defined;
    if (fitted(row)) {
      const FitAtTc& f = *row.fit;
      append_numbers(text, {f.Pc, f.om, f.stats.RMS1P, f.stats.AAD1P, f.stats.BIAS1P});
      text += ',' + std::to_string(static_cast<int>(f.INFO)) + ',' + std::to_string(f.stats.N);
      append_numbers(text, {f.stats.RMSY, f.stats.RMS1Y, f.stats.RMSP});
    } else {
      text += ",,,,,,,,,,";
    }
    text += ',';
    append_csv_text(text, row.note);
    append_numbers(text,
                   {known ? e.Pc_se : kNone, known ? e.om_se : kNone, known ? e.corr : kNone});
    if (r.refined) {
      const bool refine_row = row.pass == std::string_view("refine");
      const RefinedTc& x = *r.refined;
      append_numbers(text, {refine_row && x.Tc_low ? *x.Tc_low : kNone,
                            refine_row && x.Tc_high ? *x.Tc_high : kNone});
    }
    text += "\r\n";
  }
  return text;
}

void json_uncertainty(std::string& text, const FitUncertainty& u) {
  const double none = std::numeric_limits<double>::quiet_NaN();
  const bool known = u.defined;
  const std::pair<const char*, double> values[] = {{"Pc_se", known ? u.Pc_se : none},
                                                   {"om_se", known ? u.om_se : none},
                                                   {"corr", known ? u.corr : none}};
  for (const auto& [key, v] : values) {
    text += ", \"";
    text += key;
    text += "\": ";
    append_json_number(text, v);
  }
  text += ", \"cov\": ";
  if (!known) {
    text += "null";
    return;
  }
  text += "[[";
  append_json_number(text, u.var_Pc);
  text += ", ";
  append_json_number(text, u.cov_Pc_om);
  text += "], [";
  append_json_number(text, u.cov_Pc_om);
  text += ", ";
  append_json_number(text, u.var_om);
  text += "]]";
}

void json_fit(std::string& text, const GridFit& g, const FitUncertainty* u) {
  const FitAtTc& f = g.fit;
  text += "{\"Tc\": ";
  append_json_number(text, g.Tc);
  if (f.status != FitAtTc::Status::fitted) {
    text += f.status == FitAtTc::Status::above_tc ? ", \"status\": \"above_tc\""
                                                  : ", \"status\": \"at_or_below_0K\"";
    text += ", \"point\": " + std::to_string(f.point + 1) + ", \"T_K\": ";
    append_json_number(text, f.T_K);
    text += '}';
    return;
  }
  text += ", \"status\": \"fitted\"";
  const std::pair<const char*, double> values[] = {{"Pc", f.Pc},
                                                   {"om", f.om},
                                                   {"RMS1P", f.stats.RMS1P},
                                                   {"AAD1P", f.stats.AAD1P},
                                                   {"BIAS1P", f.stats.BIAS1P},
                                                   {"RMSY", f.stats.RMSY},
                                                   {"RMS1Y", f.stats.RMS1Y},
                                                   {"RMSP", f.stats.RMSP}};
  for (const auto& [key, v] : values) {
    text += ", \"";
    text += key;
    text += "\": ";
    append_json_number(text, v);
  }
  text += ", \"N\": " + std::to_string(f.stats.N) +
          ", \"INFO\": " + std::to_string(static_cast<int>(f.INFO)) + ", \"info_text\": ";
  append_json_string(text, fit_info_text(f.INFO));
  json_uncertainty(text, u ? *u : FitUncertainty{});
  text += '}';
}

void json_refined(std::string& text, const RefinedTc& x) {
  const char* status = x.status == RefinedTc::Status::refined ? "refined" : "not_bracketed";
  text += "{\"status\": \"";
  text += status;
  text += "\", \"note\": ";
  append_json_string(text, refine_note(x));
  if (x.status != RefinedTc::Status::refined) {
    if (x.status == RefinedTc::Status::not_bracketed) {
      text += ", \"best_Tc\": ";
      append_json_number(text, x.Tc);
    }
    text += '}';
    return;
  }
  text += ", \"fit\": ";
  json_fit(text, {x.Tc, x.fit}, &x.u);
  text += ", \"interval_defined\": ";
  text += x.interval_defined ? "true" : "false";
  // null for an end past the grid (an open side) or no interval at all.
  text += ", \"Tc_low\": ";
  append_json_number(text, x.Tc_low ? *x.Tc_low : std::numeric_limits<double>::quiet_NaN());
  text += ", \"Tc_high\": ";
  append_json_number(text, x.Tc_high ? *x.Tc_high : std::numeric_limits<double>::quiet_NaN());
  text += ", \"SSR\": ";
  append_json_number(text, x.u.SSR);
  text += ", \"SSR_limit\": ";
  append_json_number(text,
                     x.interval_defined ? x.SSR_limit : std::numeric_limits<double>::quiet_NaN());
  text += ", \"fits\": " + std::to_string(x.fits) + '}';
}

std::string as_json(const FitResults& r, const FitOptions& o) {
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
    for (std::size_t i = 0; i < o.sets.size(); ++i)
      text += (i ? ", " : "") + std::to_string(o.sets[i]);
    text += ']';
  }
  text += "},\n \"grid\": [";
  for (std::size_t i = 0; i < r.grid.size(); ++i) {
    text += i ? ",\n  " : "\n  ";
    json_fit(text, r.grid[i], i < r.grid_u.size() ? &r.grid_u[i] : nullptr);
  }
  text += "],\n \"best\": ";
  text += r.best ? std::to_string(*r.best) : "null";
  text += ",\n \"final\": ";
  json_fit(text, r.final, &r.final_u);
  text.pop_back();
  text += ", \"C1\": ";
  append_json_number(text, r.C[0]);
  text += ", \"C2\": ";
  append_json_number(text, r.C[1]);
  text += "}";
  if (r.refined) {
    text += ",\n \"refined\": ";
    json_refined(text, *r.refined);
  }
  text += "}\n";
  return text;
}

}  // namespace

std::string fit_table(const FitResults& r, const FitOptions& o) {
  return o.format == OutputFormat::csv    ? as_csv(r, o.units)
         : o.format == OutputFormat::json ? as_json(r, o)
                                          : as_text(r, o.units);
}

}  // namespace zelta::commands
