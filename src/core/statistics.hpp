// Statistics of deviations grouped into data sets: a set is a run of consecutive
// points with the same index; an index met again later opens a new set with the same
// identifier. No limit on points or sets.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zelta {

struct SetStatistics {
  std::int32_t id = 0;  // the index of the set's points
  std::int64_t NS = 0;  // number of points
  double RMS = 0, AAD = 0, BIAS = 0;
};

struct DeviationStatistics {
  std::int64_t N = 0;  // all points; the figures below are defined only when N > 0
  double RMS = 0, AAD = 0, BIAS = 0;
  std::int64_t set_count = 0;       // every set met
  std::vector<SetStatistics> sets;  // in order of appearance, when they are kept
};

class DeviationSets {
 public:
  // Each set is handed to `on_set` once complete (when the next one begins, or in
  // result()), so that a file of any size takes no memory per set. Without one the
  // sets are kept for result().
  using SetSink = std::function<void(const SetStatistics&)>;
  explicit DeviationSets(SetSink on_set = {}) : on_set_(std::move(on_set)) {}

  // One point, in file order.
  void add(double deviation, std::int32_t index);
  // Completes the last set. The overall figures are pooled over all points (each set
  // weighed by its size, through its own RMS, AAD and BIAS).
  DeviationStatistics result();

 private:
  struct Open {
    std::int32_t id;
    std::int64_t n;
    double ss, sa, sb;  // sums of squares, absolute values, values
  };
  void complete();

  SetSink on_set_;
  std::optional<Open> open_;
  DeviationStatistics done_;
  double sq_ = 0, sat_ = 0, sbt_ = 0;  // the pooled sums of the completed sets
};

}  // namespace zelta
