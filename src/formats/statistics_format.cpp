/*
 * Builds a statistics file's opening lines as strings without line ends.
 */
#include "formats/statistics_format.hpp"

namespace zelta {

std::string statistics_first_line() {
  return std::string(kStatisticsIndent, ' ') + std::string(kCaseDescriptionTitle);
}

std::vector<std::string> statistics_header_lines(const std::string& description) {
  // An empty description still gives five entries, the third being 13 blanks.
  return {statistics_first_line(), "", std::string(kCaseDescriptionIndent, ' ') + description, "",
          ""};
}

}  // namespace zelta
