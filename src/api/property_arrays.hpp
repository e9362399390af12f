// The vapour pressures of one fluid over many temperatures, the rules of the scalar
// functions (api/point.hpp) kept element by element at the speed of the core's kernel:
// what one call over an array needs, decided here rather than by its caller.
#pragma once

#include <cstddef>

#include "api/fluid.hpp"
#include "core/units.hpp"

namespace zelta::api {

struct PropertyRun {
  std::size_t refused;        // the index of the first refused temperature; n for none
  std::size_t below_melting;  // elements before it computed below the fluid's melting point
};

// P[i] in `pu` at t[i] in `tu` for i before the first temperature property_temperature_fault
// refuses (at or below 0 K, or 1 - T/Tc rounding to 1): the bits of vapour_pressure_at,
// NaN where yields_nan says so. Nothing is written at or after the refused one.
PropertyRun vapour_pressures_in_units(const Fluid& f, TemperatureUnit tu, PressureUnit pu,
                                      std::size_t n, const double* t, double* P);

}  // namespace zelta::api
