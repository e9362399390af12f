/*
 * Renders the outcomes of a batch as one string, in the order of the entries, with refused fits
 * keeping their place. Text and JSON hand each successful outcome to fit_table, with options
 * narrowed to that single fit, and join the results. CSV builds its own rows instead, using
 * append_fit once for the best grid row and once more for the refined Tc. An outcome's status
 * decides what is read from it: the results when it is 0, otherwise the message in `why`.
 */
#include "commands/fit_batch.hpp"

#include <limits>

#include "api/fit.hpp"
#include "commands/csv_fields.hpp"
#include "commands/json_text.hpp"
#include "files/written_file.hpp"

namespace zelta::commands {
namespace {

std::string label_of(const BatchEntry& e) {
  return e.set ? e.file + ", set " + std::to_string(e.set) : e.file;
}

// The copy holds one file and no per_set, so its batch() is false, while the units, grid and
// format carry over from the batch.
FitOptions options_of(const BatchEntry& e, const FitOptions& o) {
  FitOptions one = o;
  one.data = e.file;
  one.files = {e.file};
  one.per_set = false;
  one.sets.clear();
  if (e.set) one.sets.push_back(e.set);
  return one;
}

std::string as_text(const std::vector<BatchEntry>& entries, const FitOptions& o) {
  std::string text;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const BatchEntry& e = entries[i];
    if (i) text += '\n';
    text += label_of(e);
    text += '\n';
    if (e.outcome.status != 0) {
      text += "refused: " + e.outcome.why + '\n';
      continue;
    }
    text += fit_table(e.outcome.r, e.outcome.trust, options_of(e, o));
  }
  return text;
}

// Marks a value that is absent: append_round_trip writes nothing for a NaN, so only the comma
// before the field remains.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Tc, Pc, om, RMS1P and the uncertainties of one fit in the units asked for, or empty
// fields.
void append_fit(std::string& text, double Tc_K, const FitAtTc* f, const FitUncertainty* un,
                const FitResult& r, const FitOptions& o) {
  // `f` and `un` may be null. `known` implies `fitted`, so a row that was not fitted never shows
  // uncertainties.
  const bool fitted = f && f->status == FitAtTc::Status::fitted;
  const bool known = fitted && un && un->defined;
  // The default value is only a placeholder; each use of `u` below is guarded by `known`.
  const FitUncertainty u =
      known ? api::uncertainty_in(*un, r.units.PUNIT, o.pc_unit) : FitUncertainty{};
  // Seven fields come out whatever is missing, which keeps later columns aligned. Their order must
  // match the names that `pass` adds in as_csv.
  for (const double v :
       {fitted ? api::tc_in(Tc_K, o.tc_unit) : kNone,
        fitted ? api::pc_in(f->Pc, r.units.PUNIT, o.pc_unit) : kNone, fitted ? f->om : kNone,
        fitted ? f->stats.RMS1P : kNone, known ? u.Pc_se : kNone, known ? u.om_se : kNone,
        known ? u.corr : kNone}) {
    text += ',';
    append_round_trip(text, v);
  }
}

// Header and rows are built separately and must agree: 3 leading columns, 7 for the best row and 2
// at the end make 12, and --refine adds 7 and 2 for 21.
std::string as_csv(const std::vector<BatchEntry>& entries, const FitOptions& o) {
  const std::string p = tidy_label(unit_row(o.pc_unit).label);
  const std::string tc = tidy_label(unit_row(o.tc_unit).label);
  std::vector<std::string> names = {"file", "set", "points"};
  auto pass = [&](const std::string& what) {
    for (const std::string& n : {"Tc " + tc, "Pc " + p, std::string("om"), std::string("RMS1P [%]"),
                                 "Pc_se " + p, std::string("om_se"), std::string("corr")})
      names.push_back(what + " " + n);
  };
  pass("best");
  if (o.refine) {
    pass("refined");
    names.push_back("Tc_low " + tc);
    names.push_back("Tc_high " + tc);
  }
  // at_edge last, so the columns of old stay where they were.
  names.emplace_back("note");
  names.emplace_back("at_edge");
  std::string text;
  append_csv_header(text, names);
  for (const BatchEntry& e : entries) {
    append_csv_text(text, e.file);
    text += ',';
    if (e.set) text += std::to_string(e.set);
    text += ',';
    const bool ok = e.outcome.status == 0;
    const FitResult& r = e.outcome.r;
    const api::FitTrust& t = e.outcome.trust;
    if (ok) text += std::to_string(r.M);
    // A fit can succeed and still have no best row; its best columns are then empty, though the
    // number of points is written.
    const bool best = ok && r.best;
    append_fit(text, best ? r.grid[*r.best].Tc : kNone, best ? &r.grid[*r.best].fit : nullptr,
               best && *r.best < t.grid.size() ? &t.grid[*r.best] : nullptr, r, o);
    std::string note = ok ? "" : e.outcome.why;
    if (o.refine) {
      // Null for a refused fit, so the note set from its message is not overwritten below.
      const RefinedTc* x = ok && t.refined ? &*t.refined : nullptr;
      const bool found = x && x->status == RefinedTc::Status::refined;
      append_fit(text, found ? x->Tc : kNone, found ? &x->fit : nullptr, found ? &x->u : nullptr, r,
                 o);
      // Each end of the interval may be missing on its own, leaving just that field empty.
      for (const double v : {found && x->Tc_low ? api::tc_in(*x->Tc_low, o.tc_unit) : kNone,
                             found && x->Tc_high ? api::tc_in(*x->Tc_high, o.tc_unit) : kNone}) {
        text += ',';
        append_round_trip(text, v);
      }
      if (x) note = refine_note(*x, o.tc_unit);
    }
    // The edge note gives way to a refusal or a refinement note; the at_edge column still reports
    // the edge in that case.
    if (best && r.best_at_edge && note.empty()) note = kBestAtEdgeNote;
    text += ',';
    append_csv_text(text, note);
    // As in the table of one fit: true or false where there is a best row.
    text += best ? (r.best_at_edge ? ",true" : ",false") : ",";
    text += "\r\n";
  }
  return text;
}

std::string as_json(const std::vector<BatchEntry>& entries, const FitOptions& o) {
  std::string text = "[";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const BatchEntry& e = entries[i];
    // The separator goes before an entry, so no comma follows the last one, which JSON would not
    // allow.
    text += i ? ",\n" : "\n";
    if (e.outcome.status == 0) {
      // Trailing line ends are dropped so that the comma or the closing bracket's line follows the
      // object directly.
      std::string one = fit_table(e.outcome.r, e.outcome.trust, options_of(e, o));
      while (!one.empty() && one.back() == '\n') one.pop_back();
      text += one;
      continue;
    }
    // A refused fit becomes an object with its file, its sets and an error, so the array still has
    // one element per entry.
    text += "{\"data\": {\"file\": ";
    append_json_string(text, e.file);
    text += ", \"sets\": ";
    text += e.set ? "[" + std::to_string(e.set) + "]" : std::string("\"all\"");
    text += "}, \"error\": ";
    append_json_string(text, e.outcome.why);
    text += '}';
  }
  text += "\n]\n";
  return text;
}

}  // namespace

// Any format other than CSV and JSON is rendered as text.
std::string batch_table(const std::vector<BatchEntry>& entries, const FitOptions& o) {
  return o.format == OutputFormat::csv    ? as_csv(entries, o)
         : o.format == OutputFormat::json ? as_json(entries, o)
                                          : as_text(entries, o);
}

}  // namespace zelta::commands
