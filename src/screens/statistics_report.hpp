// DEVSTA: the statistics report of a deviation file.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "core/statistics.hpp"
#include "files/file_table.hpp"

namespace zelta {

// The report blocks as written to the file, first column included.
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

// DEVSTA: reads the deviations of `source` from its first line up to its end or an
// index 0, writes the report to `dest` after what it already holds and the overall
// figures to the screen. `source_name` names the source in a message when a record
// cannot be read. The source is read twice, whatever its size, through `rewind`
// (which throws FileReadError when it fails), so that no set is held in memory.
// Neither file is closed here.
void DEVSTA(Console& con, std::istream& source, const std::function<void()>& rewind,
            const std::string& source_name, OutputFile& dest);

}  // namespace zelta
