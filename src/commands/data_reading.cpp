#include "commands/data_reading.hpp"

#include "files/written_file.hpp"
#include "text/freeform.hpp"

namespace zelta::commands {
namespace {

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string hv_word(HvUnit u) { return std::string(unit_row(u).word); }

}  // namespace

OptionTaken take_reading_option(std::span<const std::string_view> args, std::size_t& i,
                                DataReading& reading, bool with_mw, std::string& why) {
  const std::string_view a = args[i];
  if (a == "--hv") {
    reading.hv = true;
    return OptionTaken::yes;
  }
  const bool takes_value = a == "--t-unit" || a == "--p-unit" || a == "--hv-unit" ||
                           (with_mw && a == "--mw");
  if (!takes_value) return OptionTaken::no;
  if (i + 1 == args.size()) {
    why = quoted(a) + " needs a value";
    return OptionTaken::refused;
  }
  const std::string_view v = args[++i];
  if (a == "--t-unit") {
    const auto u = temperature_unit_named(v);
    if (!u) why = "unknown temperature unit " + quoted(v) + " (" + unit_words(TEMPERATURE_UNITS) + ")";
    else reading.t_unit = *u;
  } else if (a == "--p-unit") {
    const auto u = pressure_unit_named(v);
    if (!u) why = "unknown pressure unit " + quoted(v) + " (" + unit_words(PRESSURE_UNITS) + ")";
    else reading.p_unit = *u, reading.p_unit_given = true;
  } else if (a == "--hv-unit") {
    const auto u = hv_unit_named(v);
    if (!u) why = "unknown Hv unit " + quoted(v) + " (" + unit_words(HV_UNITS) + ")";
    else reading.hv_unit = *u, reading.hv_unit_given = true;
  } else {
    const auto mw = freeform::parse_real(v);
    if (!mw || !(*mw > 0)) why = "--mw takes a molecular weight [g/mol] above 0";
    else reading.mw = *mw;
  }
  return why.empty() ? OptionTaken::yes : OptionTaken::refused;
}

std::string reading_conflict(const DataReading& reading) {
  if (!reading.hv && reading.hv_unit_given) return "--hv-unit is for Hv data: add --hv";
  if (!reading.hv && reading.mw) return "--mw is for Hv data: add --hv";
  return {};
}

std::vector<std::string> data_columns(const DataReading& reading) {
  const std::string value =
      reading.hv ? "Hv " + tidy_label(unit_row(reading.hv_unit).label)
                 : "P " + tidy_label(unit_row(reading.p_unit).label);
  return {"t " + std::string(unit_row(reading.t_unit).label), value, "Index"};
}

std::optional<double> hv_molecular_weight(const DataReading& reading, double component_mw,
                                          std::string& why) {
  if (reading.mw) return reading.mw;
  if (hv_is_molar(reading.hv_unit) || component_mw > 0) return component_mw;
  why = "Hv in " + hv_word(reading.hv_unit) +
        " is per mass: give the molecular weight with --mw [g/mol] (the component has "
        "none), or a molar --hv-unit";
  return std::nullopt;
}

}  // namespace zelta::commands
