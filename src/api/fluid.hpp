// A fluid as every way in gives it: Tc, Pc and om, with a melting point and a molecular
// weight where they are known, and the checks each value passes on its way into the
// core's units (K, torr, kJ/mol). A refusal is Error{bad_value} "NAME = VALUE UNIT: why",
// with the value as it was given, in the unit it was given in.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "core/component.hpp"
#include "core/properties.hpp"
#include "core/units.hpp"

namespace zelta::api {

// An om outside this range belongs to no fluid the correlation was made for. It is
// computed all the same, with a note (the commands) or a warning (Python).
inline constexpr double kLowestPlausibleOm = -0.5;
inline constexpr double kHighestPlausibleOm = 2.5;

// One value as the user gave it, for messages: its argument's name ("--tc", "Tc"), the
// value and the short name of its unit ("" for om and other pure numbers). A surface
// that writes numbers its own way (Python's repr) gives its `format`.
struct Given {
  std::string_view name;
  double value = 0;
  std::string_view unit = {};
  std::string (*format)(double) = nullptr;
};

// "VALUE UNIT" (six significant digits, or g.format's text), or "VALUE" without a unit.
std::string given_text(const Given& g);
// Throws Error{bad_value} "NAME = VALUE UNIT: why".
[[noreturn]] void refuse(const Given& g, std::string_view why);

// What keeps one value out, as a classification: the functions below refuse each with
// their text, the screens map each to their own fixed message.
enum class ValueFault {
  none,
  not_finite,      // as given
  too_large,       // finite as given, not once converted (1e308 bar in torr)
  not_above_zero,  // at or below 0, as given or once converted
  underflows,      // above 0 as given, 0 once converted (4.9e-324 Pa in torr)
};

// How a pressure finite and above 0 as given is taken where conversion leaves it out.
// The api refuses both; the parameter screens keep what they have always done: a VP
// point's pressure that overflows is taken as the infinity it is (it lies above any Pc,
// which the screen then says), and a further pressure of the boiling points that
// underflows is taken as 0 torr (the saturation temperature then says there is none).
struct PressureRule {
  bool take_overflow = false;
  bool take_underflow = false;
};

// A temperature given as `given`, `T_K` once in kelvin: finite, above 0 K.
ValueFault temperature_fault(double given, double T_K);
// A pressure given as `given`, `P_torr` once in torr: finite and above 0 both ways.
ValueFault pressure_fault(double given, double P_torr, PressureRule rule = {});

// A molecular weight [g/mol]: finite and above 0.
ValueFault molecular_weight_fault(double Mw);

// The checks of single values, each returning the value in the core's unit.
// A critical temperature: finite and above 0 K once in kelvin.
double critical_temperature_K(const Given& tc, TemperatureUnit unit);
// A critical pressure: finite and above 0 once in torr.
double critical_pressure_torr(const Given& pc, PressureUnit unit);
// om: finite (a plausible om is om_is_plausible's question, not a refusal).
double acentric_factor(const Given& om);
// A molecular weight [g/mol]: finite and above 0.
double molecular_weight(const Given& mw);
// A temperature of a point: finite and above 0 K once in kelvin.
double temperature_K(const Given& t, TemperatureUnit unit);
// A pressure of a point: finite and above 0, also once in torr.
double pressure_torr(const Given& p, PressureUnit unit);
// A melting point [K]: finite and above 0 K once in kelvin.
double melting_point_K(const Given& tm, TemperatureUnit unit);

inline bool om_is_plausible(double om) {
  return om >= kLowestPlausibleOm && om <= kHighestPlausibleOm;
}

// Below one atmosphere no fluid has its critical point (helium's is at 2.2 atm): a Pc
// that small was most likely given in another unit than the one it is read in.
inline constexpr double kLowestPlausiblePcTorr = 760.0;
bool pc_is_plausible(double Pc_torr);
// "Pc = 27.36 torr is below any fluid's critical pressure (1 atm); computed all the same"
std::string pc_note(const Given& pc);
// "om = 34.9 is outside the plausible range -0.5 to 2.5 of the correlation's fluids;
// computed all the same", for the note or the warning.
std::string om_note(double om);

// The fluid of a calculation, in K, torr and g/mol.
struct Fluid {
  CriticalParameters critical;  // TC [K], PC [torr], OM
  std::optional<double> Tm;     // [K] the melting point of a ZELTA.DAT component
  std::optional<double> Mw;     // [g/mol]
};

// The fluid of a component as the screens hold it: its melting point only when it came
// from the ZELTA.DAT selection (TMFLAG).
Fluid fluid_of(const Component& c);

// A fluid typed in: Tc, Pc and om checked as above (Mw, when given, too).
Fluid typed_fluid(const Given& tc, TemperatureUnit tc_unit, const Given& pc, PressureUnit pc_unit,
                  const Given& om, const std::optional<Given>& mw = std::nullopt);

// What the readers above take: a value finite as given and once converted (`converted`,
// in the core's unit), and above 0 there.
inline bool is_finite_and_positive(double given, double converted) {
  return std::isfinite(given) && std::isfinite(converted) && converted > 0;
}

// Tc [K], Pc [torr] and om as typed_fluid reads them, without the words: none where it
// would refuse them, for loops over many fluids (which ask typed_fluid for the refusal
// then). Without a pc, PC is 0 and only Tc and om are checked. Inline for those loops.
inline std::optional<CriticalParameters> typed_critical(double tc, TemperatureUnit tc_unit,
                                                        std::optional<double> pc,
                                                        PressureUnit pc_unit, double om) {
  CriticalParameters c;
  c.TC = TUTOK(tc_unit, tc);
  if (!is_finite_and_positive(tc, c.TC)) return std::nullopt;
  if (pc) {
    c.PC = PUTOTR(pc_unit, *pc);
    if (!is_finite_and_positive(*pc, c.PC)) return std::nullopt;
  }
  if (!std::isfinite(om)) return std::nullopt;
  c.OM = om;
  return c;
}

}  // namespace zelta::api
