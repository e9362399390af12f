/*
 * Computes one result row per value and writes the rows as an aligned table, CSV or JSON.
 * compute_point_row converts the value to K or torr, asks the api for the saturation point, and
 * converts the answers back to the units of the run, leaving absent results empty and explaining
 * them in the note. PointWriter gathers text in a buffer and must be called in the order header,
 * row for each value, end: the header sets the column widths or opens the JSON object, and end
 * closes that object and flushes.
 */
#include "commands/point_rows.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "api/point.hpp"
#include "api/units.hpp"
#include "commands/csv_fields.hpp"
#include "commands/json_text.hpp"
#include "files/written_file.hpp"
#include "text/fields.hpp"

namespace zelta::commands {
namespace {

void add_note(std::string& note, std::string_view text) {
  if (!note.empty()) note += "; ";
  note += text;
}

// The digits of the screen: a temperature with 3 decimals (two columns wider than the
// screen's 8, so that a temperature typed in R or F above 9999 is shown, not starred), a
// pressure and an Hv in exponent form with 6 digits, Zv-Zl with 6 decimals, 12 wide.
constexpr int kTemperatureWidth = 10, kValueWidth = 12;

// A missing value leaves the text empty and the padding turns it into width blanks, so the columns
// after it stay in line. The padding also widens a number whose heading is longer than its field.
std::string screen_field(bool temperature, std::optional<double> v, std::size_t width, bool zvzl) {
  std::string text;
  if (v)
    text = temperature ? fields::fixed(*v, kTemperatureWidth, 3)
           : zvzl      ? fields::fixed(*v, kValueWidth, 6)
                       : fields::expo(*v, kValueWidth, 6);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

PointRow compute_point_row(const PointOptions& o, const PointFluid& f, double v) {
  const UnitSettings& u = o.units;
  PointRow row;
  row.given = v;
  const bool by_t = o.mode == PointMode::temperature;
  const api::Point found = by_t ? api::point_at_temperature(f.fluid, TUTOK(u.TUNIT, v))
                                : api::point_at_pressure(f.fluid, PUTOTR(u.PUNIT, v));
  // The row goes back with only the given value and the note set; second, Hv and zvzl stay empty,
  // and each format shows them in its own way.
  if (!found.at) {
    add_note(row.note, "no saturation temperature: the iteration does not converge");
    return row;
  }
  const SaturationPoint* point = &*found.at;
  if (found.taken_at_critical)
    add_note(row.note, by_t ? "above Tc: taken at Tc" : "above .999 Pc: taken at Pc");
  row.second = by_t ? PTRTOU(u.PUNIT, point->P) : shown_temperature(u.TUNIT, *point);
  if (found.below_melting_point) add_note(row.note, "below the melting point");
  row.Hv = api::hv_in_unit(u.HUNIT, f.fluid.Mw, point->Hv);
  row.zvzl = point->zvzl;
  if (!row.zvzl) add_note(row.note, "zero slope of ln P: no Zv-Zl");
  // Parameters far outside any fluid's overflow the correlation: the table shows the
  // screen's asterisks, CSV and JSON no number, and the note says which.
  const std::pair<const char*, const std::optional<double>*> values[3] = {
      {o.mode == PointMode::temperature ? "P" : "T", &row.second},
      {"Hv", &row.Hv},
      {"Zv-Zl", &row.zvzl}};
  // *v asks whether there is a value and **v is the number itself. An absent value gets no note
  // here, since its absence is explained where it arises; an infinite P adds "P is not a finite
  // number".
  for (const auto& [name, v] : values)
    if (*v && !std::isfinite(**v))
      add_note(row.note, std::string(name) + " is not a finite number");
  return row;
}

std::vector<std::string> PointWriter::names() const {
  const UnitSettings& u = o_.units;
  const std::string T = "T " + tidy_label(u.TLABEL()), P = "P " + tidy_label(u.PLABEL());
  const bool by_t = o_.mode == PointMode::temperature;
  return {by_t ? T : P, by_t ? P : T, "Hv " + tidy_label(u.HLABEL()), "Zv-Zl", "note"};
}

// Leaves the rows array open for row() to fill and end() to close. The name is tied to the index,
// so a typed fluid, which has no index, gets null for both.
void PointWriter::json_header(const PointFluid& f) {
  const UnitSettings& u = o_.units;
  buf_ += "{\"component\": {\"index\": ";
  if (f.index)
    buf_ += std::to_string(*f.index);
  else
    buf_ += "null";
  buf_ += ", \"name\": ";
  if (f.index)
    append_json_string(buf_, f.name);
  else
    buf_ += "null";
  buf_ += ", \"Tc\": {\"value\": ";
  append_json_number(buf_, f.fluid.critical.TC);
  buf_ += ", \"unit\": \"K\"}, \"Pc\": {\"value\": ";
  append_json_number(buf_, f.fluid.critical.PC);
  buf_ += ", \"unit\": \"torr\"}, \"om\": ";
  append_json_number(buf_, f.fluid.critical.OM);
  buf_ += ", \"Mw\": ";
  if (f.fluid.Mw) {
    buf_ += "{\"value\": ";
    append_json_number(buf_, *f.fluid.Mw);
    buf_ += ", \"unit\": \"g/mol\"}";
  } else {
    buf_ += "null";
  }
  buf_ += ", \"Tm\": ";
  if (f.fluid.Tm) {
    buf_ += "{\"value\": ";
    append_json_number(buf_, *f.fluid.Tm);
    buf_ += ", \"unit\": \"K\"}";
  } else {
    buf_ += "null";
  }
  buf_ += "},\n \"units\": {\"T\": \"";
  buf_ += unit_row(u.TUNIT).word;
  buf_ += "\", \"P\": \"";
  buf_ += unit_row(u.PUNIT).word;
  buf_ += "\", \"Hv\": \"";
  buf_ += unit_row(u.HUNIT).word;
  buf_ += "\"},\n \"rows\": [";
}

// In the text format this must run once before the first row: it fills widths_, which row()
// indexes from 0 to 3 without a check. The other formats leave widths_ empty and do not use it.
void PointWriter::header(const PointFluid& f) {
  const auto cols = names();
  if (o_.format == OutputFormat::csv) {
    append_csv_header(buf_, cols);
    return;
  }
  if (o_.format == OutputFormat::json) {
    json_header(f);
    return;
  }
  const bool by_t = o_.mode == PointMode::temperature;
  constexpr std::size_t t = kTemperatureWidth, v = kValueWidth;
  const std::size_t field[4] = {by_t ? t : v, by_t ? v : t, v, v};
  std::string line;
  for (std::size_t k = 0; k < 4; ++k) {
    // The wider of field and heading wins: a heading of 14 characters over a temperature field of
    // 10 makes the column 14 wide, and screen_field then puts 4 more blanks before each number.
    widths_.push_back(std::max(field[k], cols[k].size()));
    if (k) line += "  ";
    line.append(widths_[k] - cols[k].size(), ' ');
    line += cols[k];
  }
  buf_ += line + "  note\n";
}

void PointWriter::row(const PointRow& r) {
  const bool by_t = o_.mode == PointMode::temperature;
  if (o_.format == OutputFormat::text) {
    const std::size_t start = buf_.size();
    buf_ += screen_field(by_t, r.given, widths_[0], false);
    buf_ += "  ";
    buf_ += screen_field(!by_t, r.second, widths_[1], false);
    buf_ += "  ";
    buf_ += screen_field(false, r.Hv, widths_[2], false);
    buf_ += "  ";
    buf_ += screen_field(false, r.zvzl, widths_[3], true);
    if (!r.note.empty()) {
      buf_ += "  ";
      buf_ += r.note;
    }
    // No line ends in blanks.
    while (buf_.size() > start && buf_.back() == ' ') buf_.pop_back();
    buf_ += '\n';
  } else if (o_.format == OutputFormat::csv) {
    append_round_trip(buf_, r.given);
    // The comma is written even when the value is absent, which keeps five fields in each record.
    // A pressure whose iteration fails gives the value, four commas in a row and then the note.
    for (const auto& v : {r.second, r.Hv, r.zvzl}) {
      buf_ += ',';
      if (v) append_round_trip(buf_, *v);
    }
    buf_ += ',';
    append_csv_text(buf_, r.note);
    buf_ += "\r\n";
  } else {
    const auto cols =
        by_t ? std::array<const char*, 2>{"T", "P"} : std::array<const char*, 2>{"P", "T"};
    // The comma goes before each row but the first, so no row needs to know whether another
    // follows and the array has no trailing comma.
    buf_ += first_row_ ? "\n  {\"" : ",\n  {\"";
    buf_ += cols[0];
    buf_ += "\": ";
    append_json_number(buf_, r.given);
    const std::pair<const char*, const std::optional<double>*> rest[3] = {
        {cols[1], &r.second}, {"Hv", &r.Hv}, {"Zv-Zl", &r.zvzl}};
    for (const auto& [key, v] : rest) {
      buf_ += ", \"";
      buf_ += key;
      buf_ += "\": ";
      if (*v)
        append_json_number(buf_, **v);
      else
        buf_ += "null";
    }
    buf_ += ", \"note\": ";
    if (r.note.empty())
      buf_ += "null";
    else
      append_json_string(buf_, r.note);
    buf_ += '}';
  }
  first_row_ = false;
  if (buf_.size() >= kBlock) flush();
}

bool PointWriter::end() {
  // first_row_ is still true when no row was written, and the array then closes at once as [];
  // otherwise the bracket goes on a line of its own.
  if (o_.format == OutputFormat::json) buf_ += first_row_ ? "]}\n" : "\n ]}\n";
  flush();
  // Pushes the stream's own buffer out as well, so that a write error held back until now is seen
  // in the returned state.
  out_.flush();
  return static_cast<bool>(out_);
}

}  // namespace zelta::commands
