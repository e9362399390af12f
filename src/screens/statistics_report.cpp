#include "screens/statistics_report.hpp"

#include <vector>

#include "core/statistics.hpp"
#include "files/data_file.hpp"
#include "reports/statistics_lines.hpp"
#include "screens/file_prompts.hpp"

namespace zelta {
namespace {

// Every deviation of the file into `sets`, from its first record up to its end or an
// index 0.
void add_deviations(DataFileReader& data, DeviationSets& sets) {
  if (data.skip_comments())
    while (auto point = data.next()) sets.add(point->X, point->index);
}

}  // namespace

void DEVSTA(Console& con, std::istream& source, const std::function<void()>& rewind,
            const std::string& source_name, OutputFile& dest) {
  // First pass: the overall figures, which the report shows before the sets.
  DeviationStatistics stats;
  {
    DataFileReader data(source);
    DeviationSets sets([](const SetStatistics&) {});
    add_deviations(data, sets);
    report_data_end(con, data, source_name);
    stats = sets.result();
  }
  const auto overall = overall_block(stats);
  for (const auto& text : overall) dest.line(text);
  // The screen does not show a file's first column.
  for (const auto& text : overall) con.line(text.empty() ? text : text.substr(1));
  // Second pass: the sets, four at a time, as they come.
  if (stats.set_count > 1) {
    rewind();
    for (const auto& text : set_block_head()) dest.line(text);
    std::vector<SetStatistics> group;
    auto write_group = [&] {
      for (const auto& text : set_group(group)) dest.line(text);
      group.clear();
    };
    DataFileReader data(source);
    DeviationSets sets([&](const SetStatistics& set) {
      group.push_back(set);
      if (group.size() == kSetsPerGroup) write_group();
    });
    add_deviations(data, sets);
    sets.result();
    if (!group.empty()) write_group();
  }
  for (const auto& text : definitions_block()) dest.line(text);
}

}  // namespace zelta
