// The user's units: codes, labels and the conversions between the user's units and
// the internal kelvin, torr and kJ/mol. Pure arithmetic; the interactive parts (the
// molecular-weight request and the unit menus) live with the screens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/fp.hpp"

namespace zelta {

// The one record of the current units for the run. Each label is always the label
// of its code.
struct UnitSettings {
  std::int32_t TUNIT = 1;  // temperature, 1 to 4
  std::int32_t PUNIT = 1;  // pressure, 1 to 6
  std::int32_t HUNIT = 1;  // Hv, 1 to 12
  std::string TLABEL = "[C]";         // 3 characters
  std::string PLABEL = "[torr]";      // 6 characters
  std::string HLABEL = "[ kJ/mol ]";  // 10 characters
};

inline constexpr int TEMPERATURE_UNITS = 4;
inline constexpr int PRESSURE_UNITS = 6;
inline constexpr int HV_UNITS = 12;
inline constexpr int LAST_MOLAR_HV_UNIT = 5;

// Labels by code; an empty view for a code out of range.
std::string_view temperature_label(int code);
std::string_view pressure_label(int code);
std::string_view hv_label(int code);

// Factors of the conversions, single-precision literals widened to double.
inline constexpr double KELVIN_AT_0C = sp(273.15f);  // [K]
inline constexpr double RANKINE_PER_KELVIN = sp(1.8f);
inline constexpr double TORR_PER_ATM = 760.0;
inline constexpr double FAHRENHEIT_AT_0C = 32.0;  // [F]

// Temperature: the value t in the unit TUNIT to kelvin, and back. Inputs are taken by
// value, so `x = TUTOK(u, x)` converts in place. A code out of range returns its
// input unchanged. TUTOK is inline: the fit converts every point at every grid Tc.
inline double TUTOK(int TUNIT, double t) {
  switch (TUNIT) {
    case 1: return t + KELVIN_AT_0C;
    case 2: return t;
    case 3: return (t - FAHRENHEIT_AT_0C) / RANKINE_PER_KELVIN + KELVIN_AT_0C;
    case 4: return t / RANKINE_PER_KELVIN;
    default: return t;
  }
}
double TKTOU(int TUNIT, double T);

// Pressure: the value p in the unit PUNIT to torr, and back.
double PUTOTR(int PUNIT, double p);
double PTRTOU(int PUNIT, double P);

// Hv units 1 to 5 are molar; 6 to 12 are per mass and need the molecular weight.
bool hv_is_molar(int HUNIT);

// Hv h in kJ/mol in the unit HUNIT; Mw in g/mol is used by the mass-based units only
// (and used as it stands: guarding -1 or 0 is the caller's part).
double hv_to_unit(int HUNIT, double Mw, double h);

}  // namespace zelta
