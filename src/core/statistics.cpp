#include "core/statistics.hpp"

#include <cmath>

namespace zelta {

void DeviationSets::add(double deviation, std::int32_t index) {
  if (sets_.empty() || sets_.back().id != index) sets_.push_back({index, 0, 0, 0, 0});
  Open& set = sets_.back();
  ++set.n;
  set.ss += deviation * deviation;
  set.sa += std::fabs(deviation);
  set.sb += deviation;
}

DeviationStatistics DeviationSets::result() const {
  DeviationStatistics stats;
  double sq = 0, sat = 0, sbt = 0;
  for (const Open& open : sets_) {
    const double np = static_cast<double>(open.n);
    SetStatistics set{open.id, open.n, std::sqrt(open.ss / np), open.sa / np, open.sb / np};
    sq += (set.RMS * set.RMS) * np;
    sat += set.AAD * np;
    sbt += set.BIAS * np;
    stats.N += open.n;
    stats.sets.push_back(set);
  }
  if (stats.N > 0) {
    const double n = static_cast<double>(stats.N);
    stats.RMS = std::sqrt(sq / n);
    stats.AAD = sat / n;
    stats.BIAS = sbt / n;
  }
  return stats;
}

}  // namespace zelta
