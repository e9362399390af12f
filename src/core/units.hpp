// The user's units: one table per quantity (code, label, factors, short name), the
// current units of the run, and the conversions between the user's units and the
// internal kelvin, torr and kJ/mol. Pure arithmetic; the interactive parts (the
// molecular-weight request and the unit menus, with their texts) live with the screens.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/fp.hpp"

namespace zelta {

// The codes are the numbers the unit menus show and take.
enum class TemperatureUnit : std::int32_t { celsius = 1, kelvin, fahrenheit, rankine };
enum class PressureUnit : std::int32_t { torr = 1, bar, atm, kpa, pa, psia };
enum class HvUnit : std::int32_t {
  kj_per_mol = 1,
  j_per_mol,
  kcal_per_mol,
  cal_per_mol,
  btu_per_mol,
  kj_per_g,
  j_per_g,
  cal_per_g,
  kcal_per_lbm,
  btu_per_lbm,
  btu_per_kg,
  btu_per_g,
};

// The number a menu shows for a unit.
template <typename Unit>
constexpr std::int32_t code_of(Unit u) {
  return static_cast<std::int32_t>(u);
}

// Factors of the conversions, single-precision literals widened to double.
inline constexpr double KELVIN_AT_0C = sp(273.15f);  // [K]
// Where a Celsius temperature has always been formed with 273.15 in double: at Tc, and
// from a saturation temperature.
inline constexpr double KELVIN_AT_0C_EXACT = 273.15;  // [K]
inline constexpr double RANKINE_AT_0F = sp(459.67f);  // [R]
inline constexpr double RANKINE_PER_KELVIN = sp(1.8f);
inline constexpr double TORR_PER_ATM = 760.0;
inline constexpr double FAHRENHEIT_AT_0C = 32.0;  // [F]

// t [unit] = (T [K] - kelvin_offset) x per_kelvin + unit_offset, and back.
struct TemperatureUnitRow {
  TemperatureUnit code;
  std::string_view label;  // 3 characters
  double per_kelvin;
  double kelvin_offset;   // [K] at the unit's offset
  double unit_offset;     // [unit]
  std::string_view word;  // the short name the commands and the Python module take
};

inline constexpr std::array<TemperatureUnitRow, 4> TEMPERATURE_UNITS = {{
    {TemperatureUnit::celsius, "[C]", 1.0, KELVIN_AT_0C, 0.0, "C"},
    {TemperatureUnit::kelvin, "[K]", 1.0, 0.0, 0.0, "K"},
    {TemperatureUnit::fahrenheit, "[F]", RANKINE_PER_KELVIN, KELVIN_AT_0C, FAHRENHEIT_AT_0C, "F"},
    {TemperatureUnit::rankine, "[R]", RANKINE_PER_KELVIN, 0.0, 0.0, "R"},
}};

// Units per standard atmosphere; torr itself converts as the identity.
inline constexpr double BAR_PER_ATM = sp(1.01325f);
inline constexpr double KPA_PER_ATM = sp(101.325f);
inline constexpr double PA_PER_ATM = 101325.0;
inline constexpr double PSIA_PER_ATM = sp(14.696f);

// P [torr] = p [unit] x to_torr_times / to_torr_over, and p = P x per_torr, the
// quotient formed once in double.
struct PressureUnitRow {
  PressureUnit code;
  std::string_view label;  // 6 characters
  double to_torr_times;
  double to_torr_over;
  double per_torr;
  std::string_view word;  // the short name the commands and the Python module take
};

inline constexpr std::array<PressureUnitRow, 6> PRESSURE_UNITS = {{
    {PressureUnit::torr, "[torr]", 1.0, 1.0, 1.0, "torr"},
    {PressureUnit::bar, "[bar ]", TORR_PER_ATM, BAR_PER_ATM, BAR_PER_ATM / TORR_PER_ATM, "bar"},
    {PressureUnit::atm, "[atm ]", TORR_PER_ATM, 1.0, 1.0 / TORR_PER_ATM, "atm"},
    {PressureUnit::kpa, "[kPa ]", TORR_PER_ATM, KPA_PER_ATM, KPA_PER_ATM / TORR_PER_ATM, "kPa"},
    {PressureUnit::pa, "[ Pa ]", TORR_PER_ATM, PA_PER_ATM, PA_PER_ATM / TORR_PER_ATM, "Pa"},
    {PressureUnit::psia, "[psia]", TORR_PER_ATM, PSIA_PER_ATM, PSIA_PER_ATM / TORR_PER_ATM, "psia"},
}};

// How an Hv unit is formed from kJ/mol: h x factor for the molar units; for the ones per
// mass either (h x factor) / Mw or (h / Mw) x factor, as each has always been rounded.
enum class HvBasis { molar, mass_factor_first, mass_divide_first };

struct HvUnitRow {
  HvUnit code;
  std::string_view label;  // 10 characters
  double per_kj;           // [unit] per kJ/mol, or per kJ/g for the mass units
  HvBasis basis;
  std::string_view word;  // the short name the commands and the Python module take
};

inline constexpr double J_PER_KJ = 1000.0;
inline constexpr double KCAL_PER_KJ = sp(0.2388459f);
inline constexpr double CAL_PER_KJ = sp(238.8459f);
inline constexpr double BTU_PER_KJ = sp(0.9477775f);
inline constexpr double BTU_PER_KG_PER_KJ_PER_G = sp(947.7775f);
// Per-pound factors from kJ/g, double values as they stand.
inline constexpr double KCAL_PER_LBM_PER_KJ_PER_G = 108.3397882599326;
inline constexpr double BTU_PER_LBM_PER_KJ_PER_G = 429.9090536859131;

inline constexpr std::array<HvUnitRow, 12> HV_UNITS = {{
    {HvUnit::kj_per_mol, "[ kJ/mol ]", 1.0, HvBasis::molar, "kJ/mol"},
    {HvUnit::j_per_mol, "[  J/mol ]", J_PER_KJ, HvBasis::molar, "J/mol"},
    {HvUnit::kcal_per_mol, "[kcal/mol]", KCAL_PER_KJ, HvBasis::molar, "kcal/mol"},
    {HvUnit::cal_per_mol, "[cal/mol ]", CAL_PER_KJ, HvBasis::molar, "cal/mol"},
    {HvUnit::btu_per_mol, "[BTU/mol ]", BTU_PER_KJ, HvBasis::molar, "BTU/mol"},
    {HvUnit::kj_per_g, "[ kJ/gm  ]", 1.0, HvBasis::mass_factor_first, "kJ/g"},
    {HvUnit::j_per_g, "[  J/gm  ]", J_PER_KJ, HvBasis::mass_factor_first, "J/g"},
    {HvUnit::cal_per_g, "[ cal/gm ]", CAL_PER_KJ, HvBasis::mass_factor_first, "cal/g"},
    {HvUnit::kcal_per_lbm, "[kcal/lbm]", KCAL_PER_LBM_PER_KJ_PER_G, HvBasis::mass_divide_first,
     "kcal/lbm"},
    {HvUnit::btu_per_lbm, "[BTU/lbm ]", BTU_PER_LBM_PER_KJ_PER_G, HvBasis::mass_divide_first,
     "BTU/lbm"},
    {HvUnit::btu_per_kg, "[ BTU/kg ]", BTU_PER_KG_PER_KJ_PER_G, HvBasis::mass_factor_first,
     "BTU/kg"},
    {HvUnit::btu_per_g, "[ BTU/gm ]", BTU_PER_KJ, HvBasis::mass_factor_first, "BTU/g"},
}};

// The row of a unit in its table: the tables are in code order from 1.
template <typename Row, std::size_t N, typename Unit>
constexpr const Row& row_of(const std::array<Row, N>& table, Unit u) {
  return table[static_cast<std::size_t>(code_of(u) - 1)];
}
inline const TemperatureUnitRow& unit_row(TemperatureUnit u) {
  return row_of(TEMPERATURE_UNITS, u);
}
inline const PressureUnitRow& unit_row(PressureUnit u) { return row_of(PRESSURE_UNITS, u); }
inline const HvUnitRow& unit_row(HvUnit u) { return row_of(HV_UNITS, u); }

// The unit of a typed menu code; nullopt outside the table.
template <typename Unit, typename Row, std::size_t N>
constexpr std::optional<Unit> unit_of_code(const std::array<Row, N>& table, std::int32_t code) {
  if (code < 1 || code > static_cast<std::int32_t>(N)) return std::nullopt;
  return table[static_cast<std::size_t>(code - 1)].code;
}
inline std::optional<TemperatureUnit> temperature_unit(std::int32_t code) {
  return unit_of_code<TemperatureUnit>(TEMPERATURE_UNITS, code);
}
inline std::optional<PressureUnit> pressure_unit(std::int32_t code) {
  return unit_of_code<PressureUnit>(PRESSURE_UNITS, code);
}
inline std::optional<HvUnit> hv_unit(std::int32_t code) {
  return unit_of_code<HvUnit>(HV_UNITS, code);
}

// The unit of a short name ("C", "kPa", "kJ/mol", ...), matched exactly; nullopt when
// the table has no such name.
template <typename Unit, typename Row, std::size_t N>
constexpr std::optional<Unit> unit_of_word(const std::array<Row, N>& table, std::string_view word) {
  for (const Row& r : table)
    if (r.word == word) return r.code;
  return std::nullopt;
}
inline std::optional<TemperatureUnit> temperature_unit_named(std::string_view word) {
  return unit_of_word<TemperatureUnit>(TEMPERATURE_UNITS, word);
}
inline std::optional<PressureUnit> pressure_unit_named(std::string_view word) {
  return unit_of_word<PressureUnit>(PRESSURE_UNITS, word);
}
inline std::optional<HvUnit> hv_unit_named(std::string_view word) {
  return unit_of_word<HvUnit>(HV_UNITS, word);
}

// The short names of a table in code order, separated by `separator`, for messages that
// list the known units.
template <typename Row, std::size_t N>
std::string unit_words(const std::array<Row, N>& table, std::string_view separator = ", ") {
  std::string words;
  for (const Row& r : table) {
    if (!words.empty()) words += separator;
    words += r.word;
  }
  return words;
}

// The one record of the current units for the run; each label is its code's.
struct UnitSettings {
  TemperatureUnit TUNIT = TemperatureUnit::celsius;
  PressureUnit PUNIT = PressureUnit::torr;
  HvUnit HUNIT = HvUnit::kj_per_mol;
  std::string TLABEL() const { return std::string(unit_row(TUNIT).label); }
  std::string PLABEL() const { return std::string(unit_row(PUNIT).label); }
  std::string HLABEL() const { return std::string(unit_row(HUNIT).label); }
};

// Temperature: the value t in the unit TUNIT to kelvin, and back. Inputs are taken by
// value, so `x = TUTOK(u, x)` converts in place. TUTOK is inline: the fit converts every
// point at every grid Tc.
inline double TUTOK(TemperatureUnit TUNIT, double t) {
  const TemperatureUnitRow& r = unit_row(TUNIT);
  return (t - r.unit_offset) / r.per_kelvin + r.kelvin_offset;
}
double TKTOU(TemperatureUnit TUNIT, double T);

// Pressure: the value p in the unit PUNIT to torr, and back.
double PUTOTR(PressureUnit PUNIT, double p);
double PTRTOU(PressureUnit PUNIT, double P);

// Whether the Hv unit is per mole, so needs no molecular weight.
bool hv_is_molar(HvUnit HUNIT);

// Hv h in kJ/mol in the unit HUNIT; Mw in g/mol is used by the mass-based units only
// (and used as it stands: guarding a missing or zero Mw is the caller's part).
double hv_to_unit(HvUnit HUNIT, double Mw, double h);

}  // namespace zelta
