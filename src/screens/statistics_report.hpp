// DEVSTA: the statistics report of a deviation file.
#pragma once

#include <functional>
#include <istream>
#include <string>

#include "console/console.hpp"
#include "files/file_table.hpp"

namespace zelta {

// DEVSTA: reads the deviations of `source` from its first line up to its end or an
// index 0, writes the report to `dest` after what it already holds and the overall
// figures to the screen. `source_name` names the source in a message when a record
// cannot be read. The source is read twice, whatever its size, through `rewind`
// (which throws FileReadError when it fails), so that no set is held in memory.
// Neither file is closed here.
void DEVSTA(Console& con, std::istream& source, const std::function<void()>& rewind,
            const std::string& source_name, OutputFile& dest);

}  // namespace zelta
