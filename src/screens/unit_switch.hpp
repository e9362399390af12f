// A unit switched for one screen or prompt: the unit in force before is put back
// however the scope is left, end of input included. The labels follow the codes.
#pragma once

namespace zelta {

template <typename Unit>
class UnitSwitch {
 public:
  UnitSwitch(Unit& unit, Unit code) : unit_(unit), before_(unit) { unit = code; }
  ~UnitSwitch() { unit_ = before_; }
  UnitSwitch(const UnitSwitch&) = delete;
  UnitSwitch& operator=(const UnitSwitch&) = delete;

 private:
  Unit& unit_;
  Unit before_;
};

}  // namespace zelta
