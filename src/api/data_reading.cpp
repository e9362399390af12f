#include "api/data_reading.hpp"

#include "files/written_file.hpp"

namespace zelta::api {

std::string reading_conflict(const DataReading& reading) {
  if (!reading.hv && reading.hv_unit_given) return "--hv-unit is for Hv data: add --hv";
  if (!reading.hv && reading.mw) return "--mw is for Hv data: add --hv";
  return {};
}

std::vector<std::string> data_columns(const DataReading& reading) {
  const std::string value = reading.hv ? "Hv " + tidy_label(unit_row(reading.hv_unit).label)
                                       : "P " + tidy_label(unit_row(reading.p_unit).label);
  return {"t " + std::string(unit_row(reading.t_unit).label), value, "Index"};
}

std::optional<double> hv_molecular_weight(const DataReading& reading, double component_mw,
                                          std::string& why) {
  if (reading.mw) return reading.mw;
  if (hv_is_molar(reading.hv_unit) || component_mw > 0) return component_mw;
  why = "Hv in " + std::string(unit_row(reading.hv_unit).word) +
        " is per mass: give the molecular weight with --mw [g/mol] (the component has "
        "none), or a molar --hv-unit";
  return std::nullopt;
}

}  // namespace zelta::api
