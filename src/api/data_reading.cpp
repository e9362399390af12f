/*
 * Converts, labels and judges the values of a data file as the options in DataReading describe
 * them. The options are checked against each other by reading_conflict, then against a file's kind
 * and header by named_units_conflict; both return a text, empty when nothing is wrong. While a
 * file is read, JudgedRows stands between the reader and the caller's sink and tests each data
 * point before passing it on. An impossible point leaves the reader as an exception, which
 * read_judged_file turns back into an ordinary failed result.
 */
#include "api/data_reading.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "api/error.hpp"
#include "files/written_file.hpp"

namespace zelta::api {

double converted_temperature(TemperatureUnit from, TemperatureUnit to, double t) {
  if (from == to) return t;
  // Every conversion goes through kelvin: 212 F becomes (212 + 459.67) / 1.8 = 373.15 K, and then
  // 373.15 - 273.15 = 100 C.
  double K = t;
  switch (from) {
    case TemperatureUnit::celsius: K = t + 273.15; break;
    case TemperatureUnit::kelvin: break;
    case TemperatureUnit::fahrenheit: K = (t + 459.67) / 1.8; break;
    case TemperatureUnit::rankine: K = t / 1.8; break;
  }
  switch (to) {
    case TemperatureUnit::celsius: return K - 273.15;
    case TemperatureUnit::kelvin: return K;
    case TemperatureUnit::fahrenheit: return K * 1.8 - 459.67;
    case TemperatureUnit::rankine: return K * 1.8;
  }
  return K;
}

namespace {

// Pa of one unit, by definition.
double pascals_per(PressureUnit u) {
  switch (u) {
    case PressureUnit::torr: return 101325.0 / 760.0;
    case PressureUnit::bar: return 1e5;
    case PressureUnit::atm: return 101325.0;
    case PressureUnit::kpa: return 1e3;
    case PressureUnit::pa: return 1.0;
    case PressureUnit::psia: return 6894.757293168361;
  }
  return 1.0;
}

}  // namespace

double converted_pressure(PressureUnit from, PressureUnit to, double p) {
  // The value goes to pascals and back out: 1 atm in torr is 101325 / (101325 / 760) = 760. Equal
  // units skip the arithmetic, which could change the last bit.
  return from == to ? p : p * pascals_per(from) / pascals_per(to);
}

std::string shown_number(double value) {
  char buf[40];
  const int n = std::snprintf(buf, sizeof buf, "%.15g", value);
  // snprintf returns a negative count on failure, which gives an empty text here.
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// strtod and snprintf follow the same locale, so the decimal sign written is the one read back.
double shown_value(double value) { return std::strtod(shown_number(value).c_str(), nullptr); }

double DataReading::shown_temperature(double t) const {
  return converted_temperature(t_unit, t_shown(), t);
}

double DataReading::shown_pressure(double p) const {
  return converted_pressure(p_unit, p_shown(), p);
}

std::string reading_conflict(const DataReading& reading) {
  if (!reading.hv && reading.hv_unit_given) return "--hv-unit is for Hv data: add --hv";
  if (!reading.hv && reading.mw) return "--mw is for Hv data: add --hv";
  return {};
}

std::vector<std::string> data_columns(const DataReading& reading) {
  // An Hv value has no separate unit to be shown in, so the column carries the unit the file was
  // written in.
  const std::string value = reading.hv ? "Hv " + tidy_label(unit_row(reading.hv_unit).label)
                                       : "P " + tidy_label(unit_row(reading.p_shown()).label);
  return {"t " + std::string(unit_row(reading.t_shown()).label), value, "Index"};
}

std::vector<std::string> grid_columns(const FileInfo& info) {
  std::vector<std::string> names = info.grid_columns;
  // Done on a copy: the FileInfo keeps the file's own columns without "Grid".
  names.insert(names.begin(), "Grid");
  return names;
}

namespace {

// The unit a file's label names ("[C]", "[ kPa ]"), if any of the table's.
std::optional<TemperatureUnit> temperature_of(const std::string& label) {
  // Both labels are tidied before they are compared, so spacing inside the brackets does not
  // matter. An empty label gives no unit, which named_units_conflict reports as a quantity the
  // file does not hold.
  for (const auto& row : TEMPERATURE_UNITS)
    if (!label.empty() && tidy_label(row.label) == tidy_label(label)) return row.code;
  return std::nullopt;
}
std::optional<PressureUnit> pressure_of(const std::string& label) {
  for (const auto& row : PRESSURE_UNITS)
    if (!label.empty() && tidy_label(row.label) == tidy_label(label)) return row.code;
  return std::nullopt;
}

}  // namespace

std::string named_units_conflict(const DataReading& reading, const FileInfo& info,
                                 const std::string& file, ArgumentStyle style) {
  // A data file names no unit, so no choice of units can contradict it.
  if (info.kind == FileKind::data_file) return {};
  const bool keywords = style == ArgumentStyle::keywords;
  const std::string is_a = file + " is a " + std::string(kind_name(info.kind));
  // "KEYWORD = 'WORD': why" where the module asks.
  auto keyword = [](const char* name, std::string_view word, const std::string& why) {
    return argument_message(name, "'" + std::string(word) + "'", why);
  };
  if (reading.t_unit_given || reading.p_unit_given) {
    const std::string why = "for data files, which name no unit; " + is_a + ", which names its own";
    if (!keywords) return "--data-t-unit and --data-p-unit are " + why;
    // With both units given, the keyword form names only the temperature's, since its message has
    // room for one argument.
    return reading.t_unit_given ? keyword("data_t_unit", unit_row(reading.t_unit).word, why)
                                : keyword("data_p_unit", unit_row(reading.p_unit).word, why);
  }
  // The pressures of a VP table, a residual VP deviation file and a fit report.
  const bool has_p = info.kind == FileKind::vp_table || info.kind == FileKind::fit_report ||
                     (info.kind == FileKind::vp_deviation && !info.relative);
  const auto t = temperature_of(info.t_label);
  const auto p = has_p ? pressure_of(info.value_label) : std::nullopt;
  auto refused = [&](const char* option, const char* name, std::string_view asked,
                     const std::string& label) {
    const std::string why = is_a +
                            (label.empty() ? " and holds no such values"
                                           : " in " + tidy_label(label) + ", as its header says") +
                            "; it is shown in the units it names";
    if (keywords) return keyword(name, asked, why);
    return std::string(option) + " " + std::string(asked) + ": " + why;
  };
  // A unit asked for also differs from an empty optional, so a file without temperatures is
  // refused here too. The empty label passed then selects the wording "holds no such values".
  if (reading.shown_t && reading.shown_t != t)
    return refused("--t-unit", "t_unit", unit_row(*reading.shown_t).word, t ? info.t_label : "");
  if (reading.shown_p && reading.shown_p != p)
    return refused("--p-unit", "p_unit", unit_row(*reading.shown_p).word,
                   p ? info.value_label : "");
  return {};
}

std::optional<double> hv_molecular_weight(const DataReading& reading,
                                          const std::optional<double>& component_mw) {
  if (reading.mw) return reading.mw;
  // A molar unit needs no molecular weight, so whatever the component has, even none, is passed
  // on. A unit per mass needs one above 0, or the error below is thrown.
  if (hv_is_molar(reading.hv_unit) || (component_mw && *component_mw > 0)) return component_mw;
  throw Error(ErrorKind::bad_value,
              "Hv in " + std::string(unit_row(reading.hv_unit).word) +
                  " is per mass: give the molecular weight with --mw [g/mol] (the component "
                  "has none), or a molar --hv-unit");
}

std::string impossible_data_point(const DataReading& reading, std::string_view t_text, double t,
                                  double value) {
  const std::string t_unit(unit_row(reading.t_unit).word);
  if (!std::isfinite(t)) return "a temperature that is not a finite number";
  // The sign of the number alone does not decide: -300 C is -26.85 K and is refused, while -200 C
  // is 73.15 K and passes. The limit is tested in the file's unit, not the one shown.
  if (!(converted_temperature(reading.t_unit, TemperatureUnit::kelvin, t) > 0))
    return "a temperature of " + std::string(t_text) + " " + t_unit + ", at or below 0 K";
  if (reading.hv) {
    if (!std::isfinite(value)) return "an Hv that is not a finite number";
  } else {
    if (!std::isfinite(value)) return "a vapour pressure that is not a finite number";
    if (!(value > 0)) return "a vapour pressure of 0 or less";
  }
  return {};
}

namespace {

// The first impossible point, out through the reader to read_judged_file.
struct Impossible {
  int line;
  std::string why;
};

// Forwards each call to the sink it wraps and holds only references, so the sink and the reading
// must outlive it. begin_points has to come before the points: until it has seen a data file, rows
// pass unjudged.
class JudgedRows : public RowSink {
 public:
  JudgedRows(RowSink& sink, const DataReading& reading) : sink_(sink), reading_(reading) {}
  void begin_points(const FileInfo& info) override {
    data_ = info.kind == FileKind::data_file;
    sink_.begin_points(info);
  }
  void begin_grid(const FileInfo& info) override { sink_.begin_grid(info); }
  void point(std::span<const Cell> cells, int line) override {
    // The judgement needs a temperature and a value; a shorter row goes to the sink as it is.
    if (data_ && cells.size() >= 2) {
      std::string why =
          impossible_data_point(reading_, cells[0].text, cells[0].value, cells[1].value);
      // Thrown before the row is forwarded, so the sink has received just the rows ahead of it.
      if (!why.empty()) throw Impossible{line, std::move(why)};
    }
    sink_.point(cells, line);
  }
  void grid_line(int grid, std::span<const Cell> cells, int line) override {
    sink_.grid_line(grid, cells, line);
  }

 private:
  RowSink& sink_;
  const DataReading& reading_;
  bool data_ = false;
};

}  // namespace

ReadResult read_judged_file(const std::string& path, RowSink& sink, const DataReading& reading,
                            FileVersion* version) {
  JudgedRows judged(sink, reading);
  try {
    return read_written_file(path, judged, version);
  } catch (const Impossible& e) {
    // Rows before the impossible one have already reached the sink; a caller that must not use a
    // partial file has to check the failure before using them.
    ReadResult failed;
    failed.failure.line = e.line;
    failed.failure.what = e.why;
    return failed;
  }
}

}  // namespace zelta::api
