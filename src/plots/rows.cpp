/*
 * Turns the file reader's callbacks into what a drawing needs: a survey gathers sets, temperature
 * range and grid rows, and a later pass replays the points as fixed-width rows.
 */
#include "plots/rows.hpp"

#include <algorithm>

#include "plots/script.hpp"

namespace zelta::plots {

bool each_row(const Source& file, const std::function<void(const Row&)>& row) {
  class Sink : public RowSink {
   public:
    explicit Sink(const std::function<void(const Row&)>& row) : row_(row) {}
    void point(std::span<const Cell> cells, int) override {
      Row v;
      v.fill(kMissing);
      for (std::size_t i = 0; i < cells.size() && i < v.size(); ++i) v[i] = cells[i].value;
      row_(v);
    }

   private:
    const std::function<void(const Row&)>& row_;
  } sink(row);
  FileVersion now;
  // The version is compared only after the reading, so rows may already have reached the callback
  // when this returns false.
  return read_written_file(file.path, sink, &now).info.has_value() && now == file.version;
}

void Survey::begin_points(const FileInfo& info) { report_ = info.kind == FileKind::fit_report; }

void Survey::point(std::span<const Cell> cells, int) {
  if (report_) {
    // IDs 90 and -90 both land in "set 90".
    if (cells.size() > 6) set_of(std::fabs(cells[6].value));
  } else if (cells.size() > 2) {
    set_of(cells[2].value);
  }
  // Without a finite temperature, t_lo stays above t_hi.
  if (!cells.empty() && std::isfinite(cells[0].value)) {
    t_lo = std::min(t_lo, cells[0].value);
    t_hi = std::max(t_hi, cells[0].value);
  }
}

void Survey::grid_line(int grid, std::span<const Cell> cells, int) {
  if (cells.size() > 3) grids.push_back({grid, cells[0].value, cells[3].value});
}

std::size_t Survey::set_of(double id) {
  const std::string name = std::isfinite(id) ? "set " + number_text(id) : "set ?";
  // The candidate number is the next index into sets; emplace ignores it for a known name, keeping
  // the first number.
  const auto [it, fresh] = where.emplace(name, sets.size());
  if (fresh) sets.push_back(name);
  return it->second;
}

}  // namespace zelta::plots
