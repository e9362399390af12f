// The deviation of a correlated value from an experimental one, as the deviation
// files write it and the plots draw it.
#pragma once

namespace zelta {

// Written for an experimental value of exactly 0, whose relative deviation is infinite.
inline constexpr double kInfiniteDeviation = 1.0e6;

// 100 (calc - exp) / exp [%], or kInfiniteDeviation when exp is 0.
inline double relative_deviation(double calc, double exp) {
  return exp == 0 ? kInfiniteDeviation : ((calc - exp) * 100) / exp;
}

}  // namespace zelta
