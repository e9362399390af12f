// The rows of a written file as a drawing takes them: read again whenever they are
// wanted, never held.
#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "files/written_file.hpp"

namespace zelta::plots {

using Row = std::array<double, 7>;  // the values of a point row; NaN past its last field

// A file as its first reading found it.
struct Source {
  std::string path;
  FileVersion version;
};

// Hands the values of each point row of a file to `row`, in one reading of it; false
// when it can no longer be read, or when another file stands under its name than at
// its first reading (replaced or rewritten meanwhile: its rows are no longer those the
// figure was made for).
bool each_row(const Source& file, const std::function<void(const Row&)>& row);

// The first reading of a file: what it is, its sets in order of first appearance (the
// series they become), the range of its temperatures, and the rows of a fit report's
// grids, which are few. The points themselves are not kept: the drawing reads them
// again. A fit report's point gives its set in its last column, negative where it is
// weighted zero: its set is the integer's size.
class Survey : public RowSink {
 public:
  struct GridRow {
    int grid;
    double Tc, RMS1P;
  };
  void begin_points(const FileInfo& info) override;
  void point(std::span<const Cell> cells, int) override;
  void grid_line(int grid, std::span<const Cell> cells, int) override;
  // The series number of a set identifier ("set 90"), a new one for one not met before.
  std::size_t set_of(double id);

  std::vector<std::string> sets;
  std::map<std::string, std::size_t> where;
  std::vector<GridRow> grids;
  double t_lo = HUGE_VAL, t_hi = -HUGE_VAL;  // as the file gives them

 private:
  bool report_ = false;
};

// The set of a fit report's point row: the size of its ID, whatever its weight.
inline double report_set(const Row& v) { return std::fabs(v[6]); }

}  // namespace zelta::plots
