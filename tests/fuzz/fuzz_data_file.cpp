// Data and deviation files on arbitrary bytes: the record reader of tables, deviation
// and fit inputs ends at every input with one of its documented reasons, and the
// deviation statistics count exactly the points it read.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "console/console.hpp"
#include "core/statistics.hpp"
#include "files/data_file.hpp"
#include "files/file_table.hpp"
#include "fuzz_support.hpp"
#include "screens/statistics_report.hpp"
#include "system/signals.hpp"

namespace {

using zelta::DataFileReader;
using zelta::fuzz::check;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zelta::fuzz::enter_work_folder(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  // The file table tells the signal handler's table of its outputs, as in the program.
  static const bool outputs_watched = (zelta::watch_outputs_for_signals(), true);
  (void)outputs_watched;
  const std::string data(reinterpret_cast<const char*>(bytes), size);
  std::int64_t points = 0;
  zelta::DeviationSets sets;
  {
    std::istringstream in(data);
    DataFileReader reader(in);
    if (reader.skip_comments()) {
      int last_line = reader.line();
      while (auto p = reader.next()) {
        check(std::isfinite(p->T) && std::isfinite(p->X), "a value that is not finite");
        check(p->index != 0, "index 0 taken as a point");
        check(reader.line() > last_line, "two records on one line");
        last_line = reader.line();
        sets.add(p->X, p->index);
        ++points;
      }
      check(reader.end() != DataFileReader::End::not_yet &&
                reader.end() != DataFileReader::End::short_header,
            "the data ended without a reason");
    } else {
      check(reader.end() == DataFileReader::End::short_header, "short header not reported");
    }
  }
  const zelta::DeviationStatistics stats = sets.result();
  check(stats.N == points, "statistics lost or invented points");
  std::int64_t in_sets = 0;
  for (const auto& set : stats.sets) {
    check(set.NS > 0, "an empty set");
    in_sets += set.NS;
  }
  check(in_sets == points, "sets do not add up to all points");

  // DEVSTA on the same bytes into a real report file, which is then dropped unfinished.
  const int descriptors = zelta::fuzz::open_descriptors();
  {
    zelta::FileTable files;
    zelta::OpenResult result;
    const auto out = files.create_output("REPORT.TXT", result);
    check(out != nullptr, "report not created");
    std::istringstream in(data), typed;
    std::ostringstream screen;
    zelta::Console con(typed, screen);
    auto rewind = [&in] {
      in.clear();
      in.seekg(0);
    };
    zelta::DEVSTA(con, in, rewind, "DATA.TXT", *out);
    check(out->ok(), "report write failed");
    const std::string n_line = "            N          = ";
    const auto at = screen.str().find(n_line);
    check(at != std::string::npos, "no overall N on the screen");
    if (points < 1000)
      check(std::stoll(screen.str().substr(at + n_line.size())) == points, "N on screen differs");
  }
  check(zelta::fuzz::open_descriptors() == descriptors, "a file left open");
  check(zelta::recorded_unfinished() == 0, "an output still recorded as unfinished");
  return 0;
}
