// The rows of zelta point: one point computed in the user's units with its notes, and
// the writer that streams the rows as a text table, CSV or JSON.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "commands/point_args.hpp"
#include "files/file_table.hpp"

namespace zelta::commands {

// One row in the user's units: the value given, then the others; none where there is
// no number.
struct PointRow {
  double given = 0;
  std::optional<double> second;  // P at a temperature, T at a pressure
  std::optional<double> Hv;
  std::optional<double> zvzl;
  std::string note;
};

// The point at the value `v` of the mode and units of `o`, as the point screens
// compute it.
PointRow compute_point_row(const PointOptions& o, const PointFluid& f, double v);

// The rows go out a block at a time, as they are computed.
class PointWriter {
 public:
  PointWriter(std::ostream& out, const PointOptions& o) : out_(out), o_(o) {
    buf_.reserve(kBlock + 512);
  }

  void header(const PointFluid& f);
  void row(const PointRow& r);
  bool end();  // false when standard output failed

 private:
  static constexpr std::size_t kBlock = kWriteBlock;
  std::vector<std::string> names() const;
  void json_header(const PointFluid& f);
  void flush() {
    out_.write(buf_.data(), static_cast<std::streamsize>(buf_.size()));
    buf_.clear();
  }

  std::ostream& out_;
  const PointOptions& o_;
  std::string buf_;
  std::vector<std::size_t> widths_;
  bool first_row_ = true;
};

}  // namespace zelta::commands
