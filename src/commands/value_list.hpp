// The values a command takes after -t or -p: numbers, comma lists and inclusive ranges
// FROM:TO:STEP, kept as ranges so that a million values take no memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "api/limits.hpp"

namespace zelta::commands {

inline constexpr std::int64_t kMaxRangeValues = api::kMaxValuesPerArgument;

// count values from + i*step, i = 0 .. count-1; one number is a range of one.
struct ValueRange {
  double from = 0;
  double step = 0;
  std::int64_t count = 1;
  std::string arg;  // the argument it came from, for messages
  double at(std::int64_t i) const { return static_cast<double>(i) * step + from; }
};

// Adds the values of one argument ("98.4", "20,40,60", "0:100:0.5"). False with `why`
// set for a part that is not a finite number, a step of 0 or of the wrong sign, or a
// range of more than 10^6 values.
bool add_values(std::string_view arg, std::vector<ValueRange>& out, std::string& why);

}  // namespace zelta::commands
