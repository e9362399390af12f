#include "commands/point_command.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_args.hpp"
#include "commands/component_lookup.hpp"
#include "commands/csv_fields.hpp"
#include "commands/json_text.hpp"
#include "commands/value_list.hpp"
#include "core/component.hpp"
#include "core/point.hpp"
#include "core/status.hpp"
#include "files/written_file.hpp"
#include "text/fields.hpp"
#include "text/freeform.hpp"

namespace zelta::commands {
namespace {

constexpr std::string_view kPointUsage =
    "Usage: zelta point [--component N | --tc TC --pc PC --om OM] [--mw MW]\n"
    "                   [--t-unit U] [--p-unit U] [--hv-unit U]\n"
    "                   (-t T... | -p P...) [--csv | --json]\n";

constexpr std::string_view kPointHelp =
    "The point calculations of the menus: with -t the vapour pressure, Hv and Zv-Zl\n"
    "at each temperature; with -p the saturation temperature, Hv and Zv-Zl at each\n"
    "pressure. One row per value, in the order given, on standard output.\n"
    "\n"
    "  --component N      component N of ZELTA.DAT (the n-alkanes are 1 to 100)\n"
    "  --tc TC --pc PC --om OM\n"
    "                     parameters typed in: TC in the --t-unit, PC in the\n"
    "                     --p-unit (as the parameter entry converts them), OM\n"
    "  --mw MW            molecular weight [g/mol], for the Hv units per mass\n"
    "  --t-unit U         @T (C)\n"
    "  --p-unit U         @P (torr)\n"
    "  --hv-unit U        @H (kJ/mol)\n"
    "  -t T...  -p P...   values: separate arguments, comma lists, or ranges\n"
    "                     FROM:TO:STEP, TO included, at most 1000000 values each\n"
    "  --csv              RFC 4180 CSV, units in the header, 17 significant digits\n"
    "  --json             one object: the component and an array of rows\n"
    "\n"
    "The note column says what the screen says: a temperature above Tc is taken at\n"
    "Tc, a pressure above .999 Pc at Pc; below the melting point of a ZELTA.DAT\n"
    "component; a saturation temperature that does not converge (empty fields).\n"
    "Exit status: 0 done; 2 ZELTA.DAT is unusable; 3 it cannot be read; 4 standard\n"
    "output failed; 64 a usage error (refused before any output); 70 out of memory\n"
    "or an internal error; 128+N stopped by signal N. See zelta(1), POINTS AND FITS.\n";

enum class Mode { none, temperature, pressure };
enum class Format { text, csv, json };

struct Options {
  Mode mode = Mode::none;
  Format format = Format::text;
  std::vector<ValueRange> values;
  std::optional<std::int32_t> component;
  std::optional<double> tc, pc, om, mw;
  UnitSettings units;
};

// The fluid of a run: its parameters, and what the notes and the Hv need.
struct Fluid {
  Component c;
  std::optional<std::int32_t> index;
  std::string name;
};

bool parse(std::span<const std::string_view> args, Options& o, std::string& why) {
  ArgWalk w(args);
  auto failed = [&] {
    why = w.why();
    return false;
  };
  while (!w.done()) {
    const std::string_view a = w.next();
    if (a == "-t" || a == "-p") {
      const Mode mode = a == "-t" ? Mode::temperature : Mode::pressure;
      if (o.mode != Mode::none && o.mode != mode) return w.fail("-t or -p, not both"), failed();
      o.mode = mode;
      if (!w.value_follows()) return w.fail(std::string(a) + " needs a value"), failed();
      while (w.value_follows()) {
        std::string bad;
        if (!add_values(w.next(), o.values, bad)) return w.fail(std::string(a) + " " + bad), failed();
      }
    } else if (a == "--csv" || a == "--json") {
      const Format f = a == "--csv" ? Format::csv : Format::json;
      if (o.format != Format::text && o.format != f) return w.fail("--csv or --json, not both"), failed();
      o.format = f;
    } else if (a == "--component") {
      const auto v = w.value_of(a);
      if (!v) return failed();
      const auto n = freeform::parse_int(*v);
      if (!n || *n < 1) return w.fail("--component " + quoted(*v) + ": not a ZELTA.DAT index (1 or more)"), failed();
      o.component = n;
    } else if (a == "--tc" || a == "--pc" || a == "--om" || a == "--mw") {
      const auto v = w.value_of(a);
      if (!v) return failed();
      const auto n = w.number(a, *v);
      if (!n) return failed();
      (a == "--tc" ? o.tc : a == "--pc" ? o.pc : a == "--om" ? o.om : o.mw) = n;
      if (a == "--mw" && !(*n > 0)) return w.fail("--mw " + quoted(*v) + ": must be above 0"), failed();
    } else if (a == "--t-unit" || a == "--p-unit" || a == "--hv-unit") {
      const auto v = w.value_of(a);
      if (!v) return failed();
      if (a == "--t-unit") {
        const auto u = w.t_unit(a, *v);
        if (!u) return failed();
        o.units.TUNIT = *u;
      } else if (a == "--p-unit") {
        const auto u = w.p_unit(a, *v);
        if (!u) return failed();
        o.units.PUNIT = *u;
      } else {
        const auto u = w.hv_unit(a, *v);
        if (!u) return failed();
        o.units.HUNIT = *u;
      }
    } else {
      return w.fail(ArgWalk::is_option(a) ? "unknown option " + quoted(a)
                                          : quoted(a) + ": values follow -t or -p"),
             failed();
    }
  }
  const bool typed = o.tc || o.pc || o.om;
  if (typed && !(o.tc && o.pc && o.om)) return w.fail("--tc, --pc and --om go together"), failed();
  if (typed && o.component) return w.fail("--component or --tc/--pc/--om, not both"), failed();
  if (!typed && !o.component) return w.fail("no fluid: give --component N or --tc, --pc and --om"), failed();
  if (o.mode == Mode::none) return w.fail("nothing to compute: give -t or -p"), failed();
  return true;
}

// The parameters typed in, converted as the parameter entry converts them.
bool typed_fluid(const Options& o, Fluid& f, std::string& why) {
  const double TC = TUTOK(o.units.TUNIT, *o.tc);
  const double PC = PUTOTR(o.units.PUNIT, *o.pc);
  if (!(TC > 0) || TC == HUGE_VAL) {
    why = "--tc " + fields::general(*o.tc) + ": Tc must be above 0 K";
    return false;
  }
  if (!(PC > 0) || PC == HUGE_VAL) {
    why = "--pc " + fields::general(*o.pc) + ": Pc must be above 0";
    return false;
  }
  f.c.TC = TC;
  f.c.PC = PC;
  f.c.OM = *o.om;
  return true;
}

// Every value is checked before the first row is written.
bool check_values(const Options& o, const Fluid& f, std::string& why) {
  const UnitSettings& u = o.units;
  for (const ValueRange& r : o.values)
    for (std::int64_t i = 0; i < r.count; ++i) {
      const double v = r.at(i);
      if (o.mode == Mode::temperature) {
        const double T = TUTOK(u.TUNIT, v);
        if (T > 0 && 1 - T / f.c.TC < 1) continue;
        why = "-t '" + r.arg + "': " + fields::general(v) + " " + std::string(unit_row(u.TUNIT).word) +
              " is at or below 0 K";
      } else {
        if (v > 0 && PUTOTR(u.PUNIT, v) > 0) continue;
        why = "-p '" + r.arg + "': " + fields::general(v) + " " + std::string(unit_row(u.PUNIT).word) +
              " is not a pressure above 0";
      }
      return false;
    }
  return true;
}

// One row, in the user's units: the value given, then the others; nullopt where there is
// no number.
struct Row {
  double given = 0;
  std::optional<double> second;  // P at a temperature, T at a pressure
  std::optional<double> Hv;
  std::optional<double> zvzl;
  std::string note;
};

void add_note(std::string& note, std::string_view text) {
  if (!note.empty()) note += "; ";
  note += text;
}

Row compute(const Options& o, const Fluid& f, double v) {
  const UnitSettings& u = o.units;
  const Component& c = f.c;
  Row row;
  row.given = v;
  std::optional<SaturationPoint> point;
  if (o.mode == Mode::temperature) {
    point = point_at_temperature(c, TUTOK(u.TUNIT, v));
    if (point->at_critical) add_note(row.note, "above Tc: taken at Tc");
    row.second = PTRTOU(u.PUNIT, point->P);
  } else {
    const PressurePointResult r = point_at_pressure(c, PUTOTR(u.PUNIT, v));
    if (!r.point) {
      add_note(row.note, "no saturation temperature: the iteration does not converge");
      return row;
    }
    point = r.point;
    if (point->at_critical) add_note(row.note, "above .999 Pc: taken at Pc");
    row.second = shown_temperature(u.TUNIT, *point);
  }
  if (c.TMFLAG && c.TM > point->T) add_note(row.note, "below the melting point");
  row.Hv = hv_to_unit(u.HUNIT, c.MW.value_or(kMwNotAvailable), point->Hv);
  row.zvzl = point->zvzl;
  if (!row.zvzl) add_note(row.note, "zero slope of ln P: no Zv-Zl");
  return row;
}

// The rows go out a block at a time, as they are computed.
class Writer {
 public:
  Writer(std::ostream& out, const Options& o) : out_(out), o_(o) { buf_.reserve(kBlock + 512); }

  void header(const Fluid& f);
  void row(const Row& r);
  bool end();  // false when standard output failed

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  std::vector<std::string> names() const;
  void flush() {
    out_.write(buf_.data(), static_cast<std::streamsize>(buf_.size()));
    buf_.clear();
  }
  void maybe_flush() {
    if (buf_.size() >= kBlock) flush();
  }

  std::ostream& out_;
  const Options& o_;
  std::string buf_;
  std::vector<std::size_t> widths_;
  bool first_row_ = true;
};

std::vector<std::string> Writer::names() const {
  const UnitSettings& u = o_.units;
  const std::string T = "T " + tidy_label(u.TLABEL()), P = "P " + tidy_label(u.PLABEL());
  const bool by_t = o_.mode == Mode::temperature;
  return {by_t ? T : P, by_t ? P : T, "Hv " + tidy_label(u.HLABEL()), "Zv-Zl", "note"};
}

// The digits of the screen: a temperature with 3 decimals (two columns wider than the
// screen's 8, so that a temperature typed in R or F above 9999 is shown, not starred), a
// pressure and an Hv in exponent form with 6 digits, Zv-Zl with 6 decimals, 12 wide.
constexpr int kTemperatureWidth = 10, kValueWidth = 12;

std::string screen_field(bool temperature, std::optional<double> v, std::size_t width, bool zvzl) {
  std::string text;
  if (v) text = temperature ? fields::fixed(*v, kTemperatureWidth, 3)
                : zvzl      ? fields::fixed(*v, kValueWidth, 6)
                            : fields::expo(*v, kValueWidth, 6);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

void Writer::header(const Fluid& f) {
  const auto cols = names();
  if (o_.format == Format::csv) {
    append_csv_header(buf_, cols);
    return;
  }
  if (o_.format == Format::json) {
    const UnitSettings& u = o_.units;
    buf_ += "{\"component\": {\"index\": ";
    if (f.index) buf_ += std::to_string(*f.index);
    else buf_ += "null";
    buf_ += ", \"name\": ";
    if (f.index) append_json_string(buf_, f.name);
    else buf_ += "null";
    buf_ += ", \"Tc\": {\"value\": ";
    append_round_trip(buf_, f.c.TC);
    buf_ += ", \"unit\": \"K\"}, \"Pc\": {\"value\": ";
    append_round_trip(buf_, f.c.PC);
    buf_ += ", \"unit\": \"torr\"}, \"om\": ";
    append_round_trip(buf_, f.c.OM);
    buf_ += ", \"Mw\": ";
    if (f.c.MW) {
      buf_ += "{\"value\": ";
      append_round_trip(buf_, *f.c.MW);
      buf_ += ", \"unit\": \"g/mol\"}";
    } else {
      buf_ += "null";
    }
    buf_ += ", \"Tm\": ";
    if (f.c.TMFLAG) {
      buf_ += "{\"value\": ";
      append_round_trip(buf_, f.c.TM);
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
    return;
  }
  const bool by_t = o_.mode == Mode::temperature;
  constexpr std::size_t t = kTemperatureWidth, v = kValueWidth;
  const std::size_t field[4] = {by_t ? t : v, by_t ? v : t, v, v};
  std::string line;
  for (std::size_t k = 0; k < 4; ++k) {
    widths_.push_back(std::max(field[k], cols[k].size()));
    if (k) line += "  ";
    line.append(widths_[k] - cols[k].size(), ' ');
    line += cols[k];
  }
  buf_ += line + "  note\n";
}

void Writer::row(const Row& r) {
  const bool by_t = o_.mode == Mode::temperature;
  if (o_.format == Format::text) {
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
  } else if (o_.format == Format::csv) {
    append_round_trip(buf_, r.given);
    for (const auto& v : {r.second, r.Hv, r.zvzl}) {
      buf_ += ',';
      if (v) append_round_trip(buf_, *v);
    }
    buf_ += ',';
    append_csv_text(buf_, r.note);
    buf_ += "\r\n";
  } else {
    const auto cols = by_t ? std::array<const char*, 2>{"T", "P"} : std::array<const char*, 2>{"P", "T"};
    buf_ += first_row_ ? "\n  {\"" : ",\n  {\"";
    buf_ += cols[0];
    buf_ += "\": ";
    append_round_trip(buf_, r.given);
    const std::pair<const char*, const std::optional<double>*> rest[3] = {
        {cols[1], &r.second}, {"Hv", &r.Hv}, {"Zv-Zl", &r.zvzl}};
    for (const auto& [key, v] : rest) {
      buf_ += ", \"";
      buf_ += key;
      buf_ += "\": ";
      if (*v) append_round_trip(buf_, **v);
      else buf_ += "null";
    }
    buf_ += ", \"note\": ";
    if (r.note.empty()) buf_ += "null";
    else append_json_string(buf_, r.note);
    buf_ += '}';
  }
  first_row_ = false;
  maybe_flush();
}

bool Writer::end() {
  if (o_.format == Format::json) buf_ += first_row_ ? "]}\n" : "\n ]}\n";
  flush();
  out_.flush();
  return static_cast<bool>(out_);
}

}  // namespace

int point_command(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  auto usage = [&](const std::string& why) {
    err << "zelta point: " << why << '\n' << kPointUsage;
    return kStatusUsage;
  };
  for (const std::string_view a : args)
    if (a == "--help") {
      out << kPointUsage << '\n' << with_unit_words(kPointHelp);
      out.flush();
      return out ? kStatusOk : kStatusStream;
    }
  Options o;
  std::string why;
  if (!parse(args, o, why)) return usage(why);

  Fluid f;
  if (o.component) {
    DatRecord r;
    if (const int status = look_up_component("point", *o.component, r, err)) {
      if (status == kStatusUsage) err << kPointUsage;
      return status;
    }
    static_cast<CriticalParameters&>(f.c) = r;
    f.c.TM = r.TM;
    f.c.TMFLAG = true;
    // A molecular weight of 0 or less cannot divide: missing, as the screens take it.
    if (r.MW > 0) f.c.MW = r.MW;
    f.index = r.index;
    f.name = fields::rtrim(r.NAME);
  } else if (!typed_fluid(o, f, why)) {
    return usage(why);
  }
  if (o.mw) f.c.MW = o.mw;
  if (!hv_is_molar(o.units.HUNIT) && !f.c.MW)
    return usage("--hv-unit " + std::string(unit_row(o.units.HUNIT).word) +
                 " is per mass and needs a molecular weight: give --mw");
  if (!check_values(o, f, why)) return usage(why);

  Writer w(out, o);
  w.header(f);
  for (const ValueRange& r : o.values)
    for (std::int64_t i = 0; i < r.count; ++i) {
      w.row(compute(o, f, r.at(i)));
      if (!out) break;
    }
  if (!w.end()) {
    err << "zelta point: standard output could not be written\n";
    return kStatusStream;
  }
  return kStatusOk;
}

}  // namespace zelta::commands
