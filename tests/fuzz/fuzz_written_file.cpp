// Every file kind's reader, and zelta csv and zelta plot --script over it, on arbitrary
// bytes: a file is read or refused with a line number, every number kept is finite or an
// overflowed field, a script is written only for a file that was read, and a listing of a
// refused file holds only whole records of the rows read before the refusal.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "api/data_reading.hpp"
#include "commands/csv_command.hpp"
#include "commands/plot_command.hpp"
#include "files/written_file.hpp"
#include "fuzz_support.hpp"

namespace {

using zelta::fuzz::check;

class Checks : public zelta::RowSink {
 public:
  void point(std::span<const zelta::Cell> cells, int line) override { row(cells, line); }
  void grid_line(int grid, std::span<const zelta::Cell> cells, int line) override {
    check(grid >= 0, "a grid line before any grid");
    row(cells, line);
  }
  int rows = 0;

 private:
  void row(std::span<const zelta::Cell> cells, int line) {
    check(line > 0, "a row without its line");
    for (const zelta::Cell& c : cells) {
      const bool stars = !c.text.empty() && c.text.find_first_not_of('*') == std::string_view::npos;
      check(std::isfinite(c.value) || std::isnan(c.value), "an infinite value");
      if (stars) check(std::isnan(c.value), "a value for an overflowed field");
    }
    ++rows;
  }
};

int run(int (*command)(std::span<const std::string_view>, std::ostream&, std::ostream&),
        std::vector<std::string_view> args, std::string& out) {
  std::ostringstream o, e;
  const int status = command(args, o, e);
  out = o.str();
  check(status == 0 || !e.str().empty(), "a failure without a message");
  return status;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zelta::fuzz::enter_work_folder(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  zelta::fuzz::write_file("F.TXT", std::string(reinterpret_cast<const char*>(bytes), size));
  const int descriptors = zelta::fuzz::open_descriptors();
  Checks rows;
  // As csv reads it: a data file's points judged too (no temperature at or below 0 K, no
  // vapour pressure at or below 0), with csv's default units.
  const zelta::ReadResult read =
      zelta::api::read_judged_file("F.TXT", rows, zelta::api::DataReading{});
  check(read.info.has_value() || !read.failure.what.empty(), "a refusal without a reason");

  std::string out;
  const int csv = run(zelta::commands::csv_command, {"F.TXT"}, out);
  check((csv == 0) == read.info.has_value(), "csv and the reader disagree");
  if (csv == 0) {
    check(out.size() >= 2 && out.compare(out.size() - 2, 2, "\r\n") == 0, "a listing cut short");
  } else {
    // csv streams: the rows before the wrong line stay on standard output, each whole,
    // and none that the reader did not deliver.
    check(out.empty() || out.compare(out.size() - 2, 2, "\r\n") == 0,
          "a refused listing cut inside a record");
    std::size_t records = 0;
    for (std::size_t at = 0; (at = out.find("\r\n", at)) != std::string::npos; at += 2) ++records;
    check(records <= static_cast<std::size_t>(rows.rows) + 1, "rows listed that were not read");
  }
  const int plot = run(zelta::commands::plot_command, {"--script", "F.TXT"}, out);
  if (plot == 0) {
    std::size_t opened = 0, closed = 0;
    for (std::size_t at = 0; (at = out.find(" << EOD\n", at)) != std::string::npos; ++at) ++opened;
    for (std::size_t at = 0; (at = out.find("\nEOD\n", at)) != std::string::npos; ++at) ++closed;
    check(opened == closed, "a data block left open");
    // Every value of a data block is a finite number.
    std::istringstream lines(out);
    bool in_block = false;
    for (std::string line; std::getline(lines, line);) {
      if (line.ends_with(" << EOD")) {
        in_block = true;
      } else if (line == "EOD") {
        in_block = false;
      } else if (in_block) {
        std::istringstream fields(line);
        for (std::string field; fields >> field;) {
          if (field.front() == '"') continue;  // a label
          char* end = nullptr;
          const double value = std::strtod(field.c_str(), &end);
          check(*end == 0 && std::isfinite(value), "a data value that is not a finite number");
        }
      }
    }
    for (const char c : out)
      check(c == '\n' || static_cast<unsigned char>(c) >= 0x20, "a control character in a script");
  } else {
    check(out.empty(), "a script of a file that was not drawn");
  }
  check(zelta::fuzz::open_descriptors() == descriptors, "a file left open");
  return 0;
}
