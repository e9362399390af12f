/*
 * Cuts one argument at its commas and turns each part into a stored range: a part with a colon is
 * read as FROM:TO:STEP, and a plain number becomes a range of one. Ranges are appended as they are
 * read, so those before a refused part stay in the caller's list when false comes back.
 */
#include "commands/value_list.hpp"

#include <algorithm>
#include <cmath>

#include "text/freeform.hpp"

namespace zelta::commands {
namespace {

// Every part of the range as a number, or why not.
bool range_of(std::string_view part, const std::string& arg, ValueRange& r, std::string& why) {
  const auto first = part.find(':');
  const auto second = part.find(':', first + 1);
  if (second == std::string_view::npos || part.find(':', second + 1) != std::string_view::npos) {
    why = "'" + std::string(part) + "': a range is FROM:TO:STEP";
    return false;
  }
  const std::string_view texts[3] = {
      part.substr(0, first), part.substr(first + 1, second - first - 1), part.substr(second + 1)};
  double v[3];
  for (int k = 0; k < 3; ++k) {
    const auto n = freeform::parse_real(texts[k]);
    if (!n) {
      why = "'" + std::string(part) + "': '" + std::string(texts[k]) + "' is not a finite number";
      return false;
    }
    v[k] = *n;
  }
  const double from = v[0], to = v[1], step = v[2];
  r = {from, step, 1, arg};
  // Tested before TO equals FROM, so 5:5:0 is refused while 5:5:1 gives the single value 5.
  if (step == 0) {
    why = "'" + std::string(part) + "': the step is 0";
    return false;
  }
  if (to == from) return true;
  // The number of whole steps from FROM to TO; TO itself counts when it lies a whole
  // number of steps away, to within the rounding of the division.
  const double q = (to - from) / step;
  if (!(q > 0)) {
    why = "'" + std::string(part) + "': the step has the wrong sign for FROM to TO";
    return false;
  }
  // This must precede the cast to an integer, which is undefined for a double out of range. An
  // overflowing TO - FROM gives an infinite q and stops here too.
  if (!(q < static_cast<double>(kMaxRangeValues))) {
    why = "'" + std::string(part) + "': more than " + std::to_string(kMaxRangeValues) + " values";
    return false;
  }
  // For 0:0.3:0.1 the division gives just under 3; the slack lifts it over, so the count is 4 and
  // 0.3 is included.
  const double steps = std::floor(q + 1e-9 * std::max(1.0, q));
  r.count = static_cast<std::int64_t>(steps) + 1;
  // The slack can lift a q just under the limit up to it, and the added 1 then exceeds it.
  if (r.count > kMaxRangeValues) {
    why = "'" + std::string(part) + "': more than " + std::to_string(kMaxRangeValues) + " values";
    return false;
  }
  return true;
}

}  // namespace

bool add_values(std::string_view arg, std::vector<ValueRange>& out, std::string& why) {
  const std::string whole(arg);
  std::size_t start = 0;
  for (;;) {
    const auto comma = arg.find(',', start);
    const std::string_view part =
        arg.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    ValueRange r;
    if (part.find(':') != std::string_view::npos) {
      if (!range_of(part, whole, r, why)) return false;
    } else {
      const auto v = freeform::parse_real(part);
      if (!v) {
        why = "'" + std::string(part) + "' is not a finite number";
        return false;
      }
      r = {*v, 0, 1, whole};
    }
    out.push_back(std::move(r));
    if (comma == std::string_view::npos) return true;
    // After a trailing comma, start equals the length, which substr accepts, giving an empty part.
    start = comma + 1;
  }
}

}  // namespace zelta::commands
