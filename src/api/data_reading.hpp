// How a file's values are read and shown. A data file names no unit of its own: the
// command line says whether its values are vapour pressures or heats of vaporisation
// and in which units it was written (--data-t-unit, --data-p-unit, --hv-unit; C, torr
// and kJ/mol by default). Apart from that, --t-unit and --p-unit choose the units shown,
// and a data file's temperatures and pressures are converted into them (without them,
// a data file is shown in its own units). Every other kind of file names its units in
// its header; it is shown in those, and a unit named on the command line that is not
// the file's is refused, never a label put on values of another unit.
// zelta plot and zelta csv read their files so.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/units.hpp"
#include "files/written_file.hpp"

namespace zelta::api {

struct DataReading {
  bool hv = false;  // the values are Hv against T, not vapour pressures
  // The data file's units.
  TemperatureUnit t_unit = TemperatureUnit::celsius;
  PressureUnit p_unit = PressureUnit::torr;
  HvUnit hv_unit = HvUnit::kj_per_mol;
  std::optional<double> mw;  // [g/mol] as given with --mw
  bool t_unit_given = false, p_unit_given = false, hv_unit_given = false;
  // The units shown, where they are asked for.
  std::optional<TemperatureUnit> shown_t;
  std::optional<PressureUnit> shown_p;

  TemperatureUnit t_shown() const { return shown_t.value_or(t_unit); }
  PressureUnit p_shown() const { return shown_p.value_or(p_unit); }
  bool converts_t() const { return t_shown() != t_unit; }
  bool converts_p() const { return p_shown() != p_unit; }
  // A data file's temperature or pressure in the unit shown; the value itself where
  // the units are the same, so that nothing is rounded on the way.
  double shown_temperature(double t) const;
  double shown_pressure(double p) const;
};

// Once every option is in: what does not go together (an Hv unit or Mw without --hv),
// or empty. A pressure unit beside --hv is the command's to judge: plot's curves and
// titles have pressures too.
std::string reading_conflict(const DataReading& reading);

// How a refusal names what was asked: as the command line's options ("--t-unit K: ...")
// or as the Python module's keywords ("t_unit = 'K': ...").
enum class ArgumentStyle { options, keywords };

// What is wrong with the units asked for beside `file` of this kind, or empty: a
// data file's units given for a file that names its own, or a unit to show that is not
// the one the file names (or for a quantity it does not hold).
std::string named_units_conflict(const DataReading& reading, const FileInfo& info,
                                 const std::string& file,
                                 ArgumentStyle style = ArgumentStyle::options);

// A value converted for display by the exact definitions of the units (0 C = 273.15 K,
// 1 F = 1/1.8 K, 1 atm = 760 torr = 101325 Pa, 1 psi = 6894.757293168361 Pa), not the
// single-precision factors of the unit table, whose last digits a listing would show.
double converted_temperature(TemperatureUnit from, TemperatureUnit to, double t);
double converted_pressure(PressureUnit from, PressureUnit to, double p);

// A converted value as a listing shows it: 15 significant digits at most, so that a
// conversion's last bit does not show ("182.57", not "182.57000000000002").
std::string shown_number(double value);
// That text read back: the value a listing holds, the same double whoever reads it.
double shown_value(double value);

// The columns of a data file read so, in the units shown: "t [C]", "P [torr]" or
// "Hv [kJ/mol]", "Index".
std::vector<std::string> data_columns(const DataReading& reading);

// The columns of a fit report's grid lines as they are listed: "Grid", the number of the
// report's grid from 1, then the file's own.
std::vector<std::string> grid_columns(const FileInfo& info);

// The molecular weight [g/mol] that puts the correlation's Hv into the data's unit:
// --mw, else the component's own; none when the unit is molar and neither gives one.
// Error{bad_value} when the unit is per mass and neither gives one.
std::optional<double> hv_molecular_weight(const DataReading& reading,
                                          const std::optional<double>& component_mw);

// Why a data file's point, as the file holds it (its temperature and value in the
// file's units, `t_text` as printed), is one no fluid has, or empty: a temperature at
// or below 0 K once in kelvin, a vapour pressure of 0 or less (as zelta fit refuses
// it), a value that is not a finite number. Such a point looks like data but would
// draw or list numbers that mean nothing. An Hv of 0 or less is left to the reader, as
// every other reader of Hv data leaves it.
std::string impossible_data_point(const DataReading& reading, std::string_view t_text, double t,
                                  double value);

// read_written_file, with a data file's points judged by impossible_data_point as they
// come: the first impossible one ends the reading at its line, as a malformed line
// does, and reaches no sink. Other kinds of file are read as they are.
ReadResult read_judged_file(const std::string& path, RowSink& sink, const DataReading& reading,
                            FileVersion* version = nullptr);

}  // namespace zelta::api
