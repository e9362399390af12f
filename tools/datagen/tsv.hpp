// Tab-separated source tables: one header line of column names, then one row a line.
// Lines starting with '#' are remarks and are skipped.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelta::datagen {

class TsvError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Tsv {
 public:
  // Reads the whole file; throws TsvError when it cannot be read, has no header or a
  // row has more cells than the header.
  static Tsv read(const std::string& path);

  std::size_t rows() const { return rows_.size(); }
  bool has(const std::string& column) const;

  // The cell as text ("" when empty); throws TsvError for an unknown column.
  const std::string& text(std::size_t row, const std::string& column) const;
  // The cell as a number; nullopt when empty, TsvError when not a number.
  std::optional<double> number(std::size_t row, const std::string& column) const;
  // A cell that must hold a number.
  double required(std::size_t row, const std::string& column) const;

  const std::string& path() const { return path_; }

 private:
  std::size_t column_index(const std::string& column) const;

  std::string path_;
  std::vector<std::string> header_;
  std::vector<std::vector<std::string>> rows_;
  std::vector<int> line_of_row_;
};

}  // namespace zelta::datagen
