/*
 * Conversions that take their factors from the unit's table row, so no single unit is named in the
 * code here.
 */
#include "core/units.hpp"

namespace zelta {

double TKTOU(TemperatureUnit TUNIT, double T) {
  const TemperatureUnitRow& r = unit_row(TUNIT);
  // For fahrenheit, 373.15 K gives (373.15 - 273.15) x 1.8 + 32 = 212, up to rounding.
  return (T - r.kelvin_offset) * r.per_kelvin + r.unit_offset;
}

double PUTOTR(PressureUnit PUNIT, double p) {
  const PressureUnitRow& r = unit_row(PUNIT);
  return p * r.to_torr_times / r.to_torr_over;
}

double PTRTOU(PressureUnit PUNIT, double P) { return P * unit_row(PUNIT).per_torr; }

bool hv_is_molar(HvUnit HUNIT) { return unit_row(HUNIT).basis == HvBasis::molar; }

double hv_to_unit(HvUnit HUNIT, double Mw, double h) {
  const HvUnitRow& r = unit_row(HUNIT);
  switch (r.basis) {
    case HvBasis::molar: return h * r.per_kj;
    case HvBasis::mass_factor_first: return h * r.per_kj / Mw;
    case HvBasis::mass_divide_first: return h / Mw * r.per_kj;
  }
  return h;
}

}  // namespace zelta
