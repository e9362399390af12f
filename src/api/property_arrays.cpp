#include "api/property_arrays.hpp"

#include <cmath>

#include "api/point.hpp"
#include "core/properties.hpp"

namespace zelta::api {

PropertyRun vapour_pressures_in_units(const Fluid& f, TemperatureUnit tu, PressureUnit pu,
                                      std::size_t n, const double* t, double* P) {
  const CriticalParameters& c = f.critical;
  // The kernel stops at the first T at or below 0 K and gives NaN where yields_nan does.
  std::size_t refused = zelta::vapour_pressures_in_units(c, tu, pu, n, t, P);
  // 1 - T/Tc rounds to 1 only at the lowest temperatures (both conversions are monotonic):
  // each one is sought only where the lowest of them is such.
  double lowest = INFINITY;
  for (std::size_t i = 0; i < refused; ++i) lowest = t[i] < lowest ? t[i] : lowest;
  if (refused > 0 &&
      property_temperature_fault(c, TUTOK(tu, lowest)) == TemperatureFault::tau_is_one)
    for (std::size_t i = 0; i < refused; ++i)
      if (property_temperature_fault(c, TUTOK(tu, t[i])) == TemperatureFault::tau_is_one) {
        refused = i;
        break;
      }
  PropertyRun run{refused, 0};
  if (f.Tm)
    for (std::size_t i = 0; i < refused; ++i) {
      const double T_K = TUTOK(tu, t[i]);
      if (T_K < c.TC && below_melting_point(f, T_K)) ++run.below_melting;
    }
  return run;
}

}  // namespace zelta::api
