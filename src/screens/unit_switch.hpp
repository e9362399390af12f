// A unit switched for one screen or prompt: the code and label in force before are
// put back however the scope is left, end of input included.
#pragma once

#include <cstdint>
#include <string>

#include "core/units.hpp"

namespace zelta {

class TemperatureUnitSwitch {
 public:
  TemperatureUnitSwitch(UnitSettings& u, std::int32_t code)
      : u_(u), code_(u.TUNIT), label_(u.TLABEL) {
    u.TUNIT = code;
    u.TLABEL = std::string(temperature_label(code));
  }
  ~TemperatureUnitSwitch() {
    u_.TUNIT = code_;
    u_.TLABEL = label_;
  }
  TemperatureUnitSwitch(const TemperatureUnitSwitch&) = delete;
  TemperatureUnitSwitch& operator=(const TemperatureUnitSwitch&) = delete;

 private:
  UnitSettings& u_;
  std::int32_t code_;
  std::string label_;
};

class PressureUnitSwitch {
 public:
  PressureUnitSwitch(UnitSettings& u, std::int32_t code)
      : u_(u), code_(u.PUNIT), label_(u.PLABEL) {
    u.PUNIT = code;
    u.PLABEL = std::string(pressure_label(code));
  }
  ~PressureUnitSwitch() {
    u_.PUNIT = code_;
    u_.PLABEL = label_;
  }
  PressureUnitSwitch(const PressureUnitSwitch&) = delete;
  PressureUnitSwitch& operator=(const PressureUnitSwitch&) = delete;

 private:
  UnitSettings& u_;
  std::int32_t code_;
  std::string label_;
};

// Codes of the units that the parameter screens offer.
inline constexpr std::int32_t CELSIUS = 1;
inline constexpr std::int32_t KELVIN = 2;
inline constexpr std::int32_t BAR = 2;

}  // namespace zelta
