/*
 * Turns the outcome of a fit into one string, picking the writer by the output format. The text
 * and CSV writers both draw on a flat list of rows (grid, then final, then refinement), while the
 * JSON writer walks the results itself and nests them. The results hold Tc in kelvin and Pc in the
 * data's pressure unit; conversion to the units asked for happens here, as values are written. A
 * refused fit or an undefined uncertainty still gets its place in a table, with the numbers left
 * out.
 */
#include "commands/fit_results.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "api/fit.hpp"
#include "commands/csv_fields.hpp"
#include "commands/json_text.hpp"
#include "files/written_file.hpp"
#include "text/fields.hpp"

namespace zelta::commands {

std::string datum(const FitAtTc& f) {
  return "point " + std::to_string(f.point + 1) + " at " + fields::general(f.T_K) + " K";
}

// For refused fits only: a status other than above_tc is worded as a temperature at or below 0 K,
// so a fitted one would be misreported. note_of tests for that first.
std::string refusal(const FitAtTc& f) {
  return (f.status == FitAtTc::Status::above_tc ? "a datum above Tc: "
                                                : "a datum at or below 0 K: ") +
         datum(f);
}

namespace {

// Declared ahead because rows_of calls it before its definition.
std::string note_of(const FitResult& r, std::size_t i);

// The column names of the table: Tc and Pc in the units asked for them, RMSP in the
// data's pressure unit. The standard errors and the correlation come after the note and
// at_edge in CSV, so the columns of old stay where they were.
std::vector<std::string> column_names(const FitOptions& o) {
  const std::string p = tidy_label(o.units.PLABEL());
  const std::string tc = tidy_label(unit_row(o.tc_unit).label);
  const std::string pc = tidy_label(unit_row(o.pc_unit).label);
  // The order is a contract: as_csv writes its fields in this sequence, and as_text picks names by
  // position (0 to 8, then 14 to 16). A column put in the middle shifts both.
  return {"pass",       "Tc " + tc, "Pc " + pc,    "om",    "RMS1P [%]", "AAD1P [%]",
          "BIAS1P [%]", "INFO",     "N",           "RMSY",  "RMS1Y [%]", "RMSP " + p,
          "note",       "at_edge",  "Pc_se " + pc, "om_se", "corr"};
}

// Marks a number that does not exist. The text table tests Tc for it and leaves the cell blank; in
// JSON it comes out as null.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// One row of the table: a grid Tc, the final pass or the refined Tc.
struct Row {
  // A string literal, printed as it is; as_csv also recognises the refinement row by the word
  // "refine".
  const char* pass;
  double Tc_K;         // NaN for a refinement that found no optimum
  // Points into the FitResult or the FitTrust the rows were built from, so the rows must not
  // outlive either.
  const FitAtTc* fit;  // nullptr then
  FitUncertainty u;    // Pc in the unit asked for
  std::string note;
  // Index into r.grid, empty for the final and refine rows. as_csv has to test that it is set
  // before comparing it with r.best: with no best row both would be empty, compare equal, and
  // wrongly mark those rows.
  std::optional<std::size_t> grid_row;
};

std::vector<Row> rows_of(const FitResult& r, const api::FitTrust& t, const FitOptions& o) {
  auto in_unit = [&](const FitUncertainty& u) {
    return api::uncertainty_in(u, r.units.PUNIT, o.pc_unit);
  };
  std::vector<Row> rows;
  // Two more than the grid, for the final row and a possible refine row: 5 grid Tc reserve 7.
  rows.reserve(r.grid.size() + 2);
  for (std::size_t i = 0; i < r.grid.size(); ++i)
    rows.push_back({"grid", r.grid[i].Tc, &r.grid[i].fit,
                    i < t.grid.size() ? in_unit(t.grid[i]) : FitUncertainty{}, note_of(r, i), i});
  // An index one past the grid is how note_of is asked for the final pass's note.
  rows.push_back({"final", r.final.Tc, &r.final.fit, in_unit(t.final), note_of(r, r.grid.size()),
                  std::nullopt});
  if (t.refined) {
    const RefinedTc& x = *t.refined;
    // Without an optimum the row keeps only its name and note: x.Tc is not shown as if it were a
    // refined value.
    const bool found = x.status == RefinedTc::Status::refined;
    rows.push_back({"refine", found ? x.Tc : kNone, found ? &x.fit : nullptr,
                    found ? in_unit(x.u) : FitUncertainty{}, refine_note(x, o.tc_unit),
                    std::nullopt});
  }
  return rows;
}

// False in two cases: a refinement without an optimum (no fit at all) and a fit that was refused.
// The pointer test must come first.
bool fitted(const Row& row) { return row.fit && row.fit->status == FitAtTc::Status::fitted; }

// A Tc [K] in the unit asked for; NaN stays NaN.
double tc_out(double Tc_K, const FitOptions& o) {
  return std::isnan(Tc_K) ? Tc_K : api::tc_in(Tc_K, o.tc_unit);
}

std::string note_of(const FitResult& r, std::size_t i) {
  if (i == r.grid.size()) return std::string(fit_info_text(r.final.fit.INFO));
  const FitAtTc& f = r.grid[i].fit;
  // Refusal is settled before best, so a refused row always says why; a fitted row that is not the
  // best has an empty note.
  if (f.status != FitAtTc::Status::fitted) return refusal(f);
  if (r.best != i) return "";
  return r.best_at_edge ? std::string(kBestAtEdgeNote) : "best";
}

double tc_of(const GridFit& g, const FitOptions& o) { return api::tc_in(g.Tc, o.tc_unit); }
double pc_of(const FitAtTc& f, const FitResult& r, const FitOptions& o) {
  return api::pc_in(f.Pc, r.units.PUNIT, o.pc_unit);
}

std::string as_text(const FitResult& r, const api::FitTrust& t, const FitOptions& o) {
  using namespace fields;
  // The columns of the report's grid line with INFO, in the report's fields: Tc fixed
  // 8.3, Pc exponent 11.5, om fixed 8.5, statistics exponent 10.4; then the standard
  // errors (exponent 10.4) and the correlation (fixed 8.5). CSV and JSON carry the other
  // statistics too.
  constexpr std::size_t kColumns = 12;
  const auto all = column_names(o);
  // Leaves out positions 9 to 13: RMSY, RMS1Y, RMSP, and the note and at_edge, which are not cells
  // here.
  const std::string names[kColumns] = {all[0], all[1], all[2], all[3],  all[4],  all[5],
                                       all[6], all[7], all[8], all[14], all[15], all[16]};
  // The first column grows from 5 to 6 only when a "refine" row will be there; "final" needs 5.
  const std::size_t widths[kColumns] = {t.refined ? 6u : 5u, 8, 11, 8, 10, 10, 10, 4, 5, 10, 10, 8};
  // Filled by the header loop below, which must run before a row is written, since cell reads it.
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
    // The min keeps the unsigned subtraction from wrapping when a text is wider than its column.
    // In a width of 8, a text of 5 gets 5 blanks before it and one of 12 still gets 2, so
    // neighbours never touch.
    text.append(2 + w[k] - std::min(w[k], c.size()), ' ');
    text += c;
  };
  for (std::size_t k = 0; k < kColumns; ++k) {
    // A long unit label can make a heading wider than its numbers; the column then takes the
    // heading's width.
    w[k] = std::max(widths[k], names[k].size());
    cell(k, names[k]);
  }
  text += "  note\n";
  for (const Row& row : rows_of(r, t, o)) {
    const std::size_t start = text.size();
    cell(0, row.pass);
    cell(1, std::isnan(row.Tc_K) ? "" : fixed(tc_out(row.Tc_K, o), 8, 3));
    if (fitted(row)) {
      const FitAtTc& f = *row.fit;
      cell(2, expo(pc_of(f, r, o), 11, 5));
      cell(3, fixed(f.om, 8, 5));
      cell(4, expo(f.stats.RMS1P, 10, 4));
      cell(5, expo(f.stats.AAD1P, 10, 4));
      cell(6, expo(f.stats.BIAS1P, 10, 4));
      cell(7, integer(static_cast<int>(f.INFO), 4));
      cell(8, integer(f.stats.N, 5));
      const bool known = row.u.defined;
      cell(9, known ? expo(row.u.Pc_se, 10, 4) : "");
      cell(10, known ? expo(row.u.om_se, 10, 4) : "");
      // The correlation is tested by itself: it can be non-finite although the standard errors are
      // defined, and is then left blank.
      cell(11, known && std::isfinite(row.u.corr) ? fixed(row.u.corr, 8, 5) : "");
    } else {
      // Blank cells keep the note under its heading on a row without a fit.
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

// Each value brings its own comma in front, so the row's first field must already be written.
void append_numbers(std::string& text, std::initializer_list<double> values) {
  for (const double v : values) {
    text += ',';
    append_round_trip(text, v);
  }
}

std::string as_csv(const FitResult& r, const api::FitTrust& t, const FitOptions& o) {
  std::string text;
  auto names = column_names(o);
  // Heading and fields of these two columns hang on the same condition, here and at the end of
  // each row; change both together or the rows no longer match the header.
  if (t.refined) {
    const std::string tc = tidy_label(unit_row(o.tc_unit).label);
    names.push_back("Tc_low " + tc);
    names.push_back("Tc_high " + tc);
  }
  append_csv_header(text, names);
  for (const Row& row : rows_of(r, t, o)) {
    text += row.pass;
    text += ',';
    append_round_trip(text, tc_out(row.Tc_K, o));
    if (fitted(row)) {
      const FitAtTc& f = *row.fit;
      // Pc to RMSP are ten fields: five here, then INFO and N, then three more. The branch for a
      // row without a fit must leave the same number empty, or the note moves to another column.
      append_numbers(text, {pc_of(f, r, o), f.om, f.stats.RMS1P, f.stats.AAD1P, f.stats.BIAS1P});
      text += ',' + std::to_string(static_cast<int>(f.INFO)) + ',' + std::to_string(f.stats.N);
      append_numbers(text, {f.stats.RMSY, f.stats.RMS1Y, f.stats.RMSP});
    } else {
      text += ",,,,,,,,,,";
    }
    text += ',';
    append_csv_text(text, row.note);
    // Said on the best row only.
    if (row.grid_row && r.best == row.grid_row)
      text += r.best_at_edge ? ",true" : ",false";
    else
      text += ',';
    const bool known = fitted(row) && row.u.defined;
    append_numbers(text, {known ? row.u.Pc_se : kNone, known ? row.u.om_se : kNone,
                          known ? row.u.corr : kNone});
    if (t.refined) {
      const RefinedTc& x = *t.refined;
      // Through a string_view the characters are compared; two const char* would compare
      // addresses.
      const bool here = row.pass == std::string_view("refine");
      // Either end may be missing by itself, when the interval is open on that side; rows other
      // than the refinement have neither.
      append_numbers(text, {here && x.Tc_low ? tc_out(*x.Tc_low, o) : kNone,
                            here && x.Tc_high ? tc_out(*x.Tc_high, o) : kNone});
    }
    // CSV lines end in CR LF, as is the custom for that format; the text table uses a bare
    // newline.
    text += "\r\n";
  }
  return text;
}

// Begins with a comma, so it must be called inside an open object that already has a member.
void json_uncertainty(std::string& text, const FitUncertainty& u) {
  const bool known = u.defined;
  const std::pair<const char*, double> values[] = {{"Pc_se", known ? u.Pc_se : kNone},
                                                   {"om_se", known ? u.om_se : kNone},
                                                   {"corr", known ? u.corr : kNone}};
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
  // The symmetric 2 by 2 matrix in the order Pc, om: [[var_Pc, cov], [cov, var_om]], the
  // covariance written twice.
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

// Serves the grid, the final pass and the refined Tc. Every path ends with the closing brace,
// which as_json relies on to add members to the final object.
void json_fit(std::string& text, const GridFit& g, const FitUncertainty& u, const FitResult& r,
              const FitOptions& o) {
  const FitAtTc& f = g.fit;
  text += "{\"Tc\": ";
  append_json_number(text, tc_of(g, o));
  // A refused fit gives only the datum that stopped it, without Pc, om or statistics, so a reader
  // of the JSON must look at status first.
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
  json_uncertainty(text, u);
  text += '}';
}

void json_refined(std::string& text, const RefinedTc& x, const FitResult& r, const FitOptions& o) {
  const bool found = x.status == RefinedTc::Status::refined;
  text += "{\"status\": \"";
  text += found ? "refined" : "not_bracketed";
  text += "\", \"note\": ";
  append_json_string(text, refine_note(x, o.tc_unit));
  if (!found) {
    if (x.status == RefinedTc::Status::not_bracketed) {
      text += ", \"best_Tc\": ";
      append_json_number(text, tc_out(x.Tc, o));
    }
    text += '}';
    return;
  }
  text += ", \"fit\": ";
  // Wraps the refined Tc and its fit as a grid entry so that json_fit can write them with the same
  // keys.
  json_fit(text, {x.Tc, x.fit}, api::uncertainty_in(x.u, r.units.PUNIT, o.pc_unit), r, o);
  text += ", \"interval_defined\": ";
  text += x.interval_defined ? "true" : "false";
  // null for an end past the grid (open) or no interval at all.
  text += ", \"Tc_low\": ";
  append_json_number(text, x.Tc_low ? tc_out(*x.Tc_low, o) : kNone);
  text += ", \"Tc_high\": ";
  append_json_number(text, x.Tc_high ? tc_out(*x.Tc_high, o) : kNone);
  text += ", \"SSR\": ";
  // Taken from the unconverted x.u, as is the limit from x, so the two can be compared directly.
  append_json_number(text, x.u.SSR);
  text += ", \"SSR_limit\": ";
  append_json_number(text, x.interval_defined ? x.SSR_limit : kNone);
  text += ", \"fits\": " + std::to_string(x.fits) + '}';
}

std::string as_json(const FitResult& r, const api::FitTrust& t, const FitOptions& o) {
  auto in_unit = [&](const FitUncertainty& u) {
    return api::uncertainty_in(u, r.units.PUNIT, o.pc_unit);
  };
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
  // No sets chosen is written as the string "all"; otherwise an array of numbers such as [1, 3].
  // Readers meet either type.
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
    json_fit(text, r.grid[i], i < t.grid.size() ? in_unit(t.grid[i]) : FitUncertainty{}, r, o);
  }
  text += "],\n \"best\": ";
  // Counted from 0, as an index into the "grid" array, unlike "point", which counts from 1: a best
  // of 2 is the third entry.
  text += r.best ? std::to_string(*r.best) : "null";
  text += ", \"at_edge\": ";
  text += r.best ? (r.best_at_edge ? "true" : "false") : "null";
  text += ",\n \"final\": ";
  json_fit(text, r.final, in_unit(t.final), r, o);
  // Takes off the closing brace json_fit wrote, so that C1 and C2 become members of "final"; the
  // brace is put back after them.
  text.pop_back();
  text += ", \"C1\": ";
  append_json_number(text, r.C[0]);
  text += ", \"C2\": ";
  append_json_number(text, r.C[1]);
  text += "}";
  // The key is absent, not null, when there was no refinement.
  if (t.refined) {
    text += ",\n \"refined\": ";
    json_refined(text, *t.refined, r, o);
  }
  text += "}\n";
  return text;
}

}  // namespace

// Any format other than CSV or JSON falls through to the text table.
std::string fit_table(const FitResult& r, const api::FitTrust& t, const FitOptions& o) {
  return o.format == OutputFormat::csv    ? as_csv(r, t, o)
         : o.format == OutputFormat::json ? as_json(r, t, o)
                                          : as_text(r, t, o);
}

}  // namespace zelta::commands
