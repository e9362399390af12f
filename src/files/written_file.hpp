// Every file kind that ZELTA writes or reads, recognised by its layout and read into
// plain structs: the numbers keep the text they were printed with, so that a listing
// loses no digit against the file, and their values, so that a drawing needs no
// parsing of its own. The long tables are handed over row by row, never held.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_kind.hpp"

namespace zelta {

inline constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

// One field of a row: the number as the file prints it (a field of asterisks where it
// overflowed, whose value is NaN), or a text such as a component name (value NaN).
struct Cell {
  std::string_view text;
  double value = kMissing;
};

// A number of a header or statistics line, kept with its text; empty when absent.
struct Number {
  std::string text;
  double value = kMissing;
  bool present() const { return !text.empty(); }
};

// The overall figures of a statistics report and those of each set (the per-set block
// is written only for more than one set).
struct Statistics {
  Number N, RMS, AAD, BIAS;
  struct Set {
    Number id, NS, RMS, AAD, BIAS;
  };
  std::vector<Set> sets;
};

// The final pass of a fit report: results and fit statistics.
struct FitResults {
  bool present = false;
  Number C1, C2, INFO, Tc, Pc, om;
  Number N, RMSY, RMS1Y, RMSP, RMS1P, AAD1P, BIAS1P;
};

// Everything but the long tables.
struct FileInfo {
  FileKind kind = FileKind::data_file;
  std::string description;  // the comment or description line, trailing blanks dropped
  Number TC, PC, OM, MW;    // the parameters a table or deviation header names
  std::string t_label;      // "[C]", as printed; empty where the file names no unit
  std::string value_label;  // "[torr]", "[ kJ/mol ]", ...; empty for relative deviations
  bool relative = false;    // deviation files: 100(Calc-Exp)/Exp rather than a residual
  std::optional<Statistics> statistics;  // deviation files with statistics, statistics files
  FitResults fit;
  int grids = 0;                          // fit reports: iteration-history tables
  std::vector<std::string> columns;       // of the point rows, each with its unit
  std::vector<std::string> grid_columns;  // fit reports: of the grid rows
};

// Where the rows go as they are read, so that no reader holds a file's rows. `grid`
// counts the fit report's iteration-history tables from 0; `line` is the row's line in
// the file. begin_points (begin_grid) comes once, before the first point (grid) row,
// with what is known of the file by then, its columns (grid columns) among it; a table
// calls it even when no row follows. The info handed over at the end is complete.
class RowSink {
 public:
  virtual ~RowSink() = default;
  virtual void begin_points(const FileInfo& info) { (void)info; }
  virtual void begin_grid(const FileInfo& info) { (void)info; }
  virtual void point(std::span<const Cell> cells, int line) = 0;
  virtual void grid_line(int grid, std::span<const Cell> cells, int line) {
    (void)grid, (void)cells, (void)line;
  }
};

struct ReadFailure {
  int line = 0;  // 0: the file as a whole (it could not be opened or read)
  std::string what;
  // For the file as a whole, the system's errno (ENOENT where there is none, EISDIR for
  // a folder); 0 for a file that is no regular file, and at a line.
  int error = 0;
};

struct ReadResult {
  std::optional<FileInfo> info;
  ReadFailure failure;  // when info is empty
};

// The file a reading found under its name: its identity, size and time of change, so
// that a later reading by the name can tell whether it reads the same file as before.
struct FileVersion {
  std::uint64_t dev = 0, ino = 0, size = 0;
  std::int64_t modified_ns = 0;
  bool operator==(const FileVersion&) const = default;
};

// Opens `path` once (a regular file, checked on the open descriptor, never waited on),
// recognises it by its layout (a byte-order mark before its first line skipped) and
// reads it whole, the rows into `sink` as they come (so a failure may follow rows
// already handed over). A file that is none of the kinds and no data file is refused
// with the line where it goes wrong. `version`, when given, is set to the file's as it
// was opened (left as it is when it could not be).
ReadResult read_written_file(const std::string& path, RowSink& sink,
                             FileVersion* version = nullptr);

// True for a field of asterisks: a number that did not fit its field when written.
bool all_stars(std::string_view text);

// "NAME, line N: what" (or "NAME: what" for the file as a whole).
std::string failure_message(const std::string& name, const ReadFailure& failure);

// A unit label without its inner blanks: "[ kJ/mol ]" -> "[kJ/mol]", "[bar ]" -> "[bar]".
std::string tidy_label(std::string_view label);

}  // namespace zelta
