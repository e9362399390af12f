// The texts of the figures: numbers as a file prints them, parameters in the figure's
// units, axis labels.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/properties.hpp"
#include "core/units.hpp"
#include "files/written_file.hpp"

namespace zelta::plots {

// " torr" for "[torr]": the unit of a label, after a blank; empty for none.
std::string unit_word(std::string_view label);

// A number of a file as it prints it, made plain: "545.000" stays, ".33040" becomes
// "0.33040", and ".21449E+05" or ".2259D+01" is written out to its mantissa's digits
// ("21449", "2.259"). A field of asterisks stays as it is.
std::string shown(const Number& n);

// The temperature unit a label such as "[C]" names.
std::optional<TemperatureUnit> temperature_unit_of(std::string_view label);

// The pressure unit a label such as "[bar ]" or "[bar]" names.
std::optional<PressureUnit> pressure_unit_of(std::string_view label);

// "Tc = 540.2 K (267.05 C)": Tc [K] as given, and in the figure's temperature unit
// where that is another.
std::string tc_text(const std::string& tc_K, double TC, std::optional<TemperatureUnit> t_unit);

// The correlation's parameters in the figure's units.
std::string params_text(const CriticalParameters& p, TemperatureUnit t_unit, PressureUnit p_unit);

// "t [C]", "P [kPa]": the axes of data and curves in the figure's units.
std::string t_axis(TemperatureUnit t_unit);
std::string p_axis(PressureUnit p_unit);

// "Pres [torr]" of the name and a file's unit label ("[torr]"); the name alone without one.
std::string axis_label(std::string_view name, const std::string& label);

// The unit of a deviation file's deviations and statistics: "[%]" for relative ones,
// the file's own ("[torr]", "[kJ/mol]") for residuals.
std::string deviation_unit(const FileInfo& info);

// What a deviation file's second column is.
std::string deviation_label(const FileInfo& info);

}  // namespace zelta::plots
