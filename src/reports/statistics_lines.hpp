// The lines of the statistics report of a deviation file, first column included: pure
// builders from the figures; the screens write them through the file layer.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/statistics.hpp"

namespace zelta {

// Overall figures (without RMS, AAD and BIAS when there is no point).
std::vector<std::string> overall_block(const DeviationStatistics& stats);
// The sets in groups of four; nothing when there is one set or none.
std::vector<std::string> set_block(const DeviationStatistics& stats);
inline constexpr std::size_t kSetsPerGroup = 4;
// The title of the set block.
std::vector<std::string> set_block_head();
// One group of one to four sets (an empty line after a full group).
std::vector<std::string> set_group(const std::vector<SetStatistics>& sets);
// The line of two blanks and the definitions of the figures.
std::vector<std::string> definitions_block();

}  // namespace zelta
