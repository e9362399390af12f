/*
 * Lays out the statistics that follow the points of a deviation file: the overall figures, the
 * figures of each set side by side in groups, and the definitions. set_block cuts the sets into
 * groups of at most kSetsPerGroup and set_group writes each as five lines, one quantity a line.
 * The blocks carry their own empty lines, so they can be written one after another.
 */
#include "reports/statistics_lines.hpp"

#include <algorithm>

#include "formats/statistics_format.hpp"
#include "text/fields.hpp"

namespace zelta {
namespace {

using fields::dexpo;
using fields::integer;

const std::string kIndent(kStatisticsIndent, ' ');

// One line of a group: the label, then one column per set, nothing after the last.
template <class Field>
std::string group_line(const std::string& label, const std::vector<SetStatistics>& sets,
                       const std::string& gap, Field field) {
  // The gap makes up for the width of the field, so that columns repeat every 12 characters on
  // each line: 7 + 5 for the id, 3 + 9 for NS, 11 + 1 for the others. A change of one width needs
  // the opposite change of its gap.
  std::string text = kIndent + label;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    if (i > 0) text += gap;
    text += field(sets[i]);
  }
  return text;
}

}  // namespace

std::vector<std::string> overall_block(const DeviationStatistics& stats) {
  std::vector<std::string> lines = {kIndent + std::string(kOverallTitle), "",
                                    kIndent + "  N          = " + integer(stats.N, 4)};
  // No point: nothing to divide by, so no figures.
  if (stats.N > 0) {
    lines.push_back(kIndent + "  RMS        = " + dexpo(stats.RMS, 11, 4));
    lines.push_back(kIndent + "  AAD        = " + dexpo(stats.AAD, 11, 4));
    lines.push_back(kIndent + "  BIAS       = " + dexpo(stats.BIAS, 11, 4));
  }
  lines.push_back("");
  lines.push_back("");
  return lines;
}

std::vector<std::string> set_block_head() { return {kIndent + std::string(kSetsTitle), "", ""}; }

std::vector<std::string> set_group(const std::vector<SetStatistics>& sets) {
  std::vector<std::string> lines;
  lines.push_back(group_line("  SET ID :     ", sets, std::string(5, ' '),
                             [](const SetStatistics& s) { return integer(s.id, 7); }));
  lines.push_back(group_line("  NS         = " + std::string(4, ' '), sets, std::string(9, ' '),
                             [](const SetStatistics& s) { return integer(s.NS, 3); }));
  lines.push_back(group_line("  RMS        = ", sets, " ",
                             [](const SetStatistics& s) { return dexpo(s.RMS, 11, 4); }));
  lines.push_back(group_line("  AAD        = ", sets, " ",
                             [](const SetStatistics& s) { return dexpo(s.AAD, 11, 4); }));
  lines.push_back(group_line("  BIAS       = ", sets, " ",
                             [](const SetStatistics& s) { return dexpo(s.BIAS, 11, 4); }));
  // Only a full group ends with an empty line, which parts it from the next; a shorter one can
  // only be the last.
  if (sets.size() == kSetsPerGroup) lines.push_back("");
  return lines;
}

std::vector<std::string> set_block(const DeviationStatistics& stats) {
  std::vector<std::string> lines;
  const auto& sets = stats.sets;
  // With fewer than two sets nothing is written, not even the title.
  if (sets.size() <= 1) return lines;
  lines = set_block_head();
  for (std::size_t first = 0; first < sets.size(); first += kSetsPerGroup) {
    // The last group takes what is left: one set more than two full groups gives a third group of
    // one.
    const std::size_t last = std::min(first + kSetsPerGroup, sets.size());
    const auto group = set_group({sets.begin() + first, sets.begin() + last});
    lines.insert(lines.end(), group.begin(), group.end());
  }
  return lines;
}

std::vector<std::string> definitions_block() {
  std::vector<std::string> lines = {std::string(kStatisticsSpacer), "",
                                    kIndent + std::string(kDefinitionsTitle), ""};
  lines.insert(lines.end(), kStatisticsDefinitions.begin(), kStatisticsDefinitions.end());
  return lines;
}

}  // namespace zelta
