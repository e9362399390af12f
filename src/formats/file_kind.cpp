#include "formats/file_kind.hpp"

#include "formats/fit_report_format.hpp"
#include "formats/parameter_lines.hpp"
#include "formats/statistics_format.hpp"

namespace zelta {

std::string_view kind_name(FileKind kind) {
  switch (kind) {
    case FileKind::vp_table: return "VP table";
    case FileKind::hv_table: return "Hv table";
    case FileKind::vp_deviation: return "VP deviation file";
    case FileKind::hv_deviation: return "Hv deviation file";
    case FileKind::statistics: return "statistics file";
    case FileKind::fit_report: return "fit report";
    case FileKind::data_file: return "data file";
    case FileKind::zelta_dat: return "ZELTA.DAT";
  }
  // Reached only by a value outside the enumerators, as each of them returns above.
  return "file";
}

bool starts_like_table(std::string_view line1) { return line1.starts_with(kCommentsStart); }

namespace {

// The table or deviation file whose parameters line `line2` begins, if any.
std::optional<FileKind> kind_of_parameters(std::string_view line2) {
  // The Hv table and the Hv deviation file differ by the blank in "Tc [K]" alone.
  for (const FileKind kind :
       {FileKind::vp_table, FileKind::hv_table, FileKind::vp_deviation, FileKind::hv_deviation})
    if (line2.starts_with(parameters_start(kind))) return kind;
  return std::nullopt;
}

}  // namespace

bool has_parameters_line(std::string_view line2) { return kind_of_parameters(line2).has_value(); }

std::optional<FileKind> kind_of_first_lines(const std::string (&first)[3]) {
  if (starts_like_table(first[0])) return kind_of_parameters(first[1]);
  if (first[0] == statistics_first_line()) return FileKind::statistics;
  if (first[0] == kFitReportComments) return FileKind::fit_report;
  return std::nullopt;
}

bool drop_byte_order_mark(std::string& line1) {
  // The mark has to go before kind_of_first_lines() sees the line, because its tests compare from
  // the first byte.
  if (!line1.starts_with(kByteOrderMark)) return false;
  line1.erase(0, kByteOrderMark.size());
  return true;
}

}  // namespace zelta
