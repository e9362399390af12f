#include "plots/labels.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "formats/deviation_format.hpp"
#include "plots/script.hpp"

namespace zelta::plots {

namespace {

// Five significant digits, for titles.
std::string short_number(double value) {
  if (!std::isfinite(value)) return "?";
  char buf[32];
  const auto [end, error] =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 5);
  return error == std::errc() ? std::string(buf, end) : "?";
}

}  // namespace

// " torr" for "[torr]": the unit of a label, after a blank; empty for none.
std::string unit_word(std::string_view label) {
  std::string unit = tidy_label(label);
  if (unit.size() >= 2 && unit.front() == '[' && unit.back() == ']')
    unit = unit.substr(1, unit.size() - 2);
  return unit.empty() ? unit : " " + unit;
}

// A number of a file as it prints it, made plain: "545.000" stays, ".33040" becomes
// "0.33040", and ".21449E+05" or ".2259D+01" is written out to its mantissa's digits
// ("21449", "2.259"). A field of asterisks stays as it is.
std::string shown(const Number& n) {
  std::string text = n.text;
  if (!std::isfinite(n.value)) return text.empty() ? "?" : text;
  const auto e = text.find_first_of("EeDd");
  if (e == std::string::npos) {
    const std::size_t sign = text.starts_with('-') || text.starts_with('+');
    if (text.compare(sign, 1, ".") == 0) text.insert(sign, "0");
    return text;
  }
  int digits = 0;
  for (std::size_t i = 0; i < e; ++i) digits += text[i] >= '0' && text[i] <= '9';
  char buf[40];
  const auto [end, error] = std::to_chars(buf, buf + sizeof buf, n.value,
                                          std::chars_format::general, std::max(digits, 1));
  return error == std::errc() ? std::string(buf, end) : text;
}

// The temperature unit a label such as "[C]" names.
std::optional<TemperatureUnit> temperature_unit_of(std::string_view label) {
  const std::string tidy = tidy_label(label);
  for (const auto& row : TEMPERATURE_UNITS)
    if (tidy_label(row.label) == tidy) return row.code;
  return std::nullopt;
}

std::optional<PressureUnit> pressure_unit_of(std::string_view label) {
  const std::string tidy = tidy_label(label);
  for (const auto& row : PRESSURE_UNITS)
    if (tidy_label(row.label) == tidy) return row.code;
  return std::nullopt;
}

// "Tc = 540.2 K (267.05 C)": Tc [K] as given, and in the figure's temperature unit
// where that is another.
std::string tc_text(const std::string& tc_K, double TC, std::optional<TemperatureUnit> t_unit) {
  std::string out = "Tc = " + tc_K + " K";
  if (t_unit && *t_unit != TemperatureUnit::kelvin && std::isfinite(TC))
    out += " (" + short_number(TKTOU(*t_unit, TC)) + unit_word(unit_row(*t_unit).label) + ")";
  return out;
}

// The correlation's parameters in the figure's units.
std::string params_text(const CriticalParameters& p, TemperatureUnit t_unit, PressureUnit p_unit) {
  return tc_text(short_number(p.TC), p.TC, t_unit) +
         ", Pc = " + short_number(PTRTOU(p_unit, p.PC)) + unit_word(unit_row(p_unit).label) +
         ", om = " + short_number(p.OM);
}

std::string t_axis(TemperatureUnit t_unit) { return "t " + std::string(unit_row(t_unit).label); }
std::string p_axis(PressureUnit p_unit) { return "P " + tidy_label(unit_row(p_unit).label); }

std::string axis_label(std::string_view name, const std::string& label) {
  return label.empty() ? std::string(name) : std::string(name) + " " + tidy_label(label);
}

// What a deviation file's second column is.
std::string deviation_unit(const FileInfo& info) {
  return info.relative ? "[%]" : tidy_label(info.value_label);
}

std::string deviation_label(const FileInfo& info) {
  if (info.relative) return std::string(kRelativeColumn) + " [%]";
  return axis_label(deviation_value_name(info.kind), info.value_label);
}

}  // namespace zelta::plots
