// Statistics of deviations grouped into data sets: a set is a run of consecutive
// points with the same index; an index met again later opens a new set with the same
// identifier. No limit on points or sets.
#pragma once

#include <cstdint>
#include <vector>

namespace zelta {

struct SetStatistics {
  std::int32_t id = 0;   // the index of the set's points
  std::int64_t NS = 0;   // number of points
  double RMS = 0, AAD = 0, BIAS = 0;
};

struct DeviationStatistics {
  std::int64_t N = 0;  // all points; the figures below are defined only when N > 0
  double RMS = 0, AAD = 0, BIAS = 0;
  std::vector<SetStatistics> sets;  // in order of appearance
};

class DeviationSets {
 public:
  // One point, in file order.
  void add(double deviation, std::int32_t index);
  // The figures of every set and the overall ones pooled over all points (each set
  // weighed by its size, through its own RMS, AAD and BIAS).
  DeviationStatistics result() const;

 private:
  struct Open {
    std::int32_t id;
    std::int64_t n;
    double ss, sa, sb;  // sums of squares, absolute values, values
  };
  std::vector<Open> sets_;
};

}  // namespace zelta
