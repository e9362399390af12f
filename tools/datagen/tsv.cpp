/*
 * Reads a tab-separated text file into memory and hands out its cells by row number and column
 * name. read() gives the rows the width of the header, so a column index found there is valid in
 * each row. text() does the lookup, number() parses its result and required() adds the check for
 * an empty cell.
 */
#include "datagen/tsv.hpp"

#include <cstdlib>
#include <fstream>

namespace zelta::datagen {
namespace {

std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    // Empty cells are kept: two tabs in a row give an empty cell between them, and a trailing tab
    // adds an empty last one.
    cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return cells;
    start = tab + 1;
  }
}

}  // namespace

Tsv Tsv::read(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw TsvError(path + ": cannot be read");
  Tsv table;
  table.path_ = path;
  std::string line;
  int line_no = 0;
  while (std::getline(in, line)) {
    ++line_no;
    // getline strips only the line feed, so a CRLF file can leave a carriage return in the last
    // cell.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    auto cells = split_tabs(line);
    if (table.header_.empty()) {
      table.header_ = std::move(cells);
      continue;
    }
    if (cells.size() > table.header_.size())
      throw TsvError(path + ":" + std::to_string(line_no) + ": more cells than columns");
    // A short row is padded with empty cells, so trailing tabs may be left out.
    cells.resize(table.header_.size());
    table.rows_.push_back(std::move(cells));
    // Kept in step with rows_, so that errors can name the line in the file despite skipped
    // remarks.
    table.line_of_row_.push_back(line_no);
  }
  if (table.header_.empty()) throw TsvError(path + ": no header line");
  return table;
}

bool Tsv::has(const std::string& column) const {
  for (const auto& name : header_)
    if (name == column) return true;
  return false;
}

std::size_t Tsv::column_index(const std::string& column) const {
  for (std::size_t i = 0; i < header_.size(); ++i)
    if (header_[i] == column) return i;
  throw TsvError(path_ + ": no column '" + column + "'");
}

const std::string& Tsv::text(std::size_t row, const std::string& column) const {
  return rows_.at(row)[column_index(column)];
}

std::optional<double> Tsv::number(std::size_t row, const std::string& column) const {
  const std::string& cell = text(row, column);
  if (cell.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(cell.c_str(), &end);
  // The number must use up the whole cell: "12 K" stops at the blank and is refused.
  if (end == cell.c_str() || *end != '\0')
    throw TsvError(path_ + ":" + std::to_string(line_of_row_[row]) + ": column '" + column +
                   "' holds '" + cell + "', not a number");
  return value;
}

double Tsv::required(std::size_t row, const std::string& column) const {
  auto value = number(row, column);
  if (!value)
    throw TsvError(path_ + ":" + std::to_string(line_of_row_[row]) + ": column '" + column +
                   "' is empty");
  return *value;
}

}  // namespace zelta::datagen
