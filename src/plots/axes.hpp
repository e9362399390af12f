// The ranges and ticks of a figure's axes, worked out from what the data span.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace zelta::plots {

inline constexpr double kBig = std::numeric_limits<double>::max();

// What values span; empty until a finite one is added.
struct Extent {
  double lo = INFINITY, hi = -INFINITY;
  void add(double v) {
    if (!std::isfinite(v)) return;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  void add(const Extent& e) {
    add(e.lo);
    add(e.hi);
  }
  bool empty() const { return !(lo <= hi); }
};

// A linear axis: the data and a margin of `margin` times their span on each side (1 %
// of the value, at least 1, for a single value), short of the largest double.
std::pair<double, double> linear_range(Extent e, double margin = 0.04);

// A logarithmic axis (positive values): the decades the data occupy with a margin of
// 5 %, rounded out to 1, 2 or 5 times a power of ten.
std::pair<double, double> log_range(Extent e);

struct Tick {
  std::string label;  // empty for a minor tick
  double at;
  bool minor;
};

// The ticks of a logarithmic axis over [lo, hi], every label in one form: the powers of
// ten when two or more fall inside (one in two or three labelled when there are many),
// else 1, 2 and 5 times a power of ten; the other whole multiples as minor ticks.
// Labels as 10⁴ and 2×10³, or with `text` as 1e4 and 2e3 (no superscripts there).
std::vector<Tick> log_ticks(double lo, double hi, bool text);

}  // namespace zelta::plots
