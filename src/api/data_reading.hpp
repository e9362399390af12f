// How a data file is read, which names no unit of its own: whether its values are
// vapour pressures or heats of vaporisation, and in which units they and the
// temperatures were written. zelta plot and zelta csv read their files so.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/units.hpp"

namespace zelta::api {

struct DataReading {
  bool hv = false;  // the values are Hv against T, not vapour pressures
  TemperatureUnit t_unit = TemperatureUnit::celsius;
  PressureUnit p_unit = PressureUnit::torr;
  HvUnit hv_unit = HvUnit::kj_per_mol;
  std::optional<double> mw;  // [g/mol] as given with --mw
  bool p_unit_given = false, hv_unit_given = false;
};

// Once every option is in: what does not go together (an Hv unit or Mw without --hv),
// or empty. A pressure unit beside --hv is the command's to judge: plot's curves and
// titles have pressures too.
std::string reading_conflict(const DataReading& reading);

// The columns of a data file read so: "t [C]", "P [torr]" or "Hv [kJ/mol]", "Index".
std::vector<std::string> data_columns(const DataReading& reading);

// The molecular weight [g/mol] that puts the correlation's Hv into the data's unit:
// --mw, else the component's own (Mw -1 where its record has none). nullopt, with `why`,
// when the unit is per mass and neither gives one.
std::optional<double> hv_molecular_weight(const DataReading& reading, double component_mw,
                                          std::string& why);

}  // namespace zelta::api
