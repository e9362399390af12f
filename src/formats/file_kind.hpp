// The kinds of file that zelta writes or reads, and how a file says which it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelta {

enum class FileKind {
  vp_table,
  hv_table,
  vp_deviation,
  hv_deviation,
  statistics,
  fit_report,
  data_file,
  zelta_dat,
};

// "VP table", "fit report", ... for messages.
std::string_view kind_name(FileKind kind);

// The kind that the first three lines of a file name (fewer lines are empty strings):
// tables, deviation files, statistics files and fit reports say what they are there.
// nullopt for the kinds that do not (a data file, ZELTA.DAT).
std::optional<FileKind> kind_of_first_lines(const std::string (&first)[3]);

// True when the first line begins like a table's or a deviation file's, whatever its
// parameters line: such a file is one of those or is refused, never read as data.
bool starts_like_table(std::string_view line1);

// True when the second line is the parameters line of a table or a deviation file: such
// a file is refused when its first line is not the comment line, never read as data.
bool has_parameters_line(std::string_view line2);

// The UTF-8 byte-order mark that some editors put at the start of a text file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Drops a byte-order mark from the start of the first line; true when there was one.
bool drop_byte_order_mark(std::string& line1);

}  // namespace zelta
