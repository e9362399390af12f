/*
 * Deviations accumulate in one open set at a time; closing it folds its figures into running
 * totals, from which result() forms the overall ones.
 */
#include "core/statistics.hpp"

#include <cmath>

namespace zelta {

void DeviationSets::add(double deviation, std::int32_t index) {
  if (!open_ || open_->id != index) {
    complete();
    open_ = Open{index, 0, 0, 0, 0};
  }
  Open& set = *open_;
  ++set.n;
  set.ss += deviation * deviation;
  set.sa += std::fabs(deviation);
  set.sb += deviation;
}

void DeviationSets::complete() {
  if (!open_) return;
  const Open& open = *open_;
  const double np = static_cast<double>(open.n);
  const SetStatistics set{open.id, open.n, std::sqrt(open.ss / np), open.sa / np, open.sb / np};
  // RMS squared times np restores the set's sum of squares, up to rounding: deviations 3 and 4
  // give 12.5 x 2 = 25.
  sq_ += (set.RMS * set.RMS) * np;
  sat_ += set.AAD * np;
  sbt_ += set.BIAS * np;
  done_.N += open.n;
  ++done_.set_count;
  open_.reset();
  if (on_set_)
    on_set_(set);
  else
    done_.sets.push_back(set);
}

DeviationStatistics DeviationSets::result() {
  complete();
  DeviationStatistics stats = done_;
  if (stats.N > 0) {
    const double n = static_cast<double>(stats.N);
    stats.RMS = std::sqrt(sq_ / n);
    stats.AAD = sat_ / n;
    stats.BIAS = sbt_ / n;
  }
  return stats;
}

}  // namespace zelta
