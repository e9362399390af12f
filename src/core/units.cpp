#include "core/units.hpp"

#include <array>

namespace zelta {
namespace {

constexpr std::array<std::string_view, TEMPERATURE_UNITS> kTemperatureLabels = {
    "[C]", "[K]", "[F]", "[R]"};
constexpr std::array<std::string_view, PRESSURE_UNITS> kPressureLabels = {
    "[torr]", "[bar ]", "[atm ]", "[kPa ]", "[ Pa ]", "[psia]"};
constexpr std::array<std::string_view, HV_UNITS> kHvLabels = {
    "[ kJ/mol ]", "[  J/mol ]", "[kcal/mol]", "[cal/mol ]", "[BTU/mol ]", "[ kJ/gm  ]",
    "[  J/gm  ]", "[ cal/gm ]", "[kcal/lbm]", "[BTU/lbm ]", "[ BTU/kg ]", "[ BTU/gm ]"};

template <std::size_t N>
std::string_view label_of(const std::array<std::string_view, N>& labels, int code) {
  if (code < 1 || code > static_cast<int>(N)) return {};
  return labels[static_cast<std::size_t>(code - 1)];
}

// Units per standard atmosphere; torr itself converts as the identity.
constexpr double kBarPerAtm = sp(1.01325f);
constexpr double kKpaPerAtm = sp(101.325f);
constexpr double kPaPerAtm = 101325.0;
constexpr double kPsiaPerAtm = sp(14.696f);

// Torr to the unit: one quotient each, formed once in double.
constexpr double kBarPerTorr = kBarPerAtm / TORR_PER_ATM;
constexpr double kAtmPerTorr = 1.0 / TORR_PER_ATM;
constexpr double kKpaPerTorr = kKpaPerAtm / TORR_PER_ATM;
constexpr double kPaPerTorr = kPaPerAtm / TORR_PER_ATM;
constexpr double kPsiaPerTorr = kPsiaPerAtm / TORR_PER_ATM;

constexpr double kJPerKj = 1000.0;
constexpr double kKcalPerKj = sp(0.2388459f);
constexpr double kCalPerKj = sp(238.8459f);
constexpr double kBtuPerKj = sp(0.9477775f);
constexpr double kBtuPerKgPerKjPerG = sp(947.7775f);
// Per-pound factors from kJ/g, double values as they stand.
constexpr double kKcalPerLbmPerKjPerG = 108.3397882599326;
constexpr double kBtuPerLbmPerKjPerG = 429.9090536859131;

}  // namespace

std::string_view temperature_label(int code) { return label_of(kTemperatureLabels, code); }
std::string_view pressure_label(int code) { return label_of(kPressureLabels, code); }
std::string_view hv_label(int code) { return label_of(kHvLabels, code); }

double TKTOU(int TUNIT, double T) {
  switch (TUNIT) {
    case 1: return T - KELVIN_AT_0C;
    case 2: return T;
    case 3: return (T - KELVIN_AT_0C) * RANKINE_PER_KELVIN + FAHRENHEIT_AT_0C;
    case 4: return T * RANKINE_PER_KELVIN;
    default: return T;
  }
}

double PUTOTR(int PUNIT, double p) {
  switch (PUNIT) {
    case 1: return p;
    case 2: return p * TORR_PER_ATM / kBarPerAtm;
    case 3: return p * TORR_PER_ATM;
    case 4: return p * TORR_PER_ATM / kKpaPerAtm;
    case 5: return p * TORR_PER_ATM / kPaPerAtm;
    case 6: return p * TORR_PER_ATM / kPsiaPerAtm;
    default: return p;
  }
}

double PTRTOU(int PUNIT, double P) {
  switch (PUNIT) {
    case 1: return P;
    case 2: return P * kBarPerTorr;
    case 3: return P * kAtmPerTorr;
    case 4: return P * kKpaPerTorr;
    case 5: return P * kPaPerTorr;
    case 6: return P * kPsiaPerTorr;
    default: return P;
  }
}

bool hv_is_molar(int HUNIT) { return HUNIT >= 1 && HUNIT <= LAST_MOLAR_HV_UNIT; }

double hv_to_unit(int HUNIT, double Mw, double h) {
  switch (HUNIT) {
    case 1: return h;
    case 2: return h * kJPerKj;
    case 3: return h * kKcalPerKj;
    case 4: return h * kCalPerKj;
    case 5: return h * kBtuPerKj;
    case 6: return h / Mw;
    case 7: return h * kJPerKj / Mw;
    case 8: return h * kCalPerKj / Mw;
    case 9: return h / Mw * kKcalPerLbmPerKjPerG;
    case 10: return h / Mw * kBtuPerLbmPerKjPerG;
    case 11: return h * kBtuPerKgPerKjPerG / Mw;
    case 12: return h * kBtuPerKj / Mw;
    default: return h;
  }
}

}  // namespace zelta
