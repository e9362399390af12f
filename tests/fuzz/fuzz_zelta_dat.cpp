// ZELTA.DAT and its record reader on arbitrary bytes: opening either works or gives a
// reason, every record has its documented shape, a lookup always ends, and after
// REWDAT the same records come again.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "files/record_reader.hpp"
#include "files/zelta_dat.hpp"
#include "fuzz_support.hpp"

namespace {

using zelta::DatRead;
using zelta::fuzz::check;

// What two walks are compared by; the record's numeric properties are left out and only checked
// for being finite in walk.
struct Seen {
  DatRead::Status status;
  std::int32_t index;
  int line;
  std::string name;
  bool operator==(const Seen&) const = default;
};

// Reads until next gives a status other than record and keeps that last read too, so two equal
// walks also end with the same status on the same line.
std::vector<Seen> walk(zelta::ZeltaDat& dat, std::size_t size) {
  std::vector<Seen> seen;
  int last_line = 0;
  for (;;) {
    const DatRead read = dat.next();
    seen.push_back({read.status, read.record.index, read.line, read.record.NAME});
    // Every record needs at least one byte and the ending read adds one entry, so 10 bytes allow
    // 11.
    check(seen.size() <= size + 1, "more records than bytes");
    if (read.status != DatRead::Status::record) return seen;
    check(read.line > last_line, "a record that does not start on a later line");
    last_line = read.line;
    check(read.record.NAME.size() == 65, "name width");
    for (double v :
         {read.record.TC, read.record.PC, read.record.OM, read.record.TM, read.record.MW})
      check(std::isfinite(v), "a value that is not finite");
  }
}

// The reader's own calls in an order the bytes choose, on a stream.
void drive_reader(const std::string& data) {
  std::istringstream in(data);
  zelta::RecordReader reader(in);
  std::string name;
  for (std::size_t step = 0;; ++step) {
    check(step <= 2 * data.size() + 2, "a reader call that consumed nothing");
    // Each byte is both text to read and the choice of a call: 'a' is 97, and 97 % 4 = 1 calls
    // quoted. Once the steps outnumber the bytes, value is called until it returns nothing.
    const unsigned choice = step < data.size() ? static_cast<unsigned char>(data[step]) % 4 : 0;
    const int before = reader.line_number();
    bool more = true;
    switch (choice) {
      case 0: more = reader.value().has_value(); break;
      case 1: more = reader.quoted(name) != zelta::RecordReader::Quoted::end_of_file; break;
      case 2: more = reader.line().has_value(); break;
      case 3:
        // This call gives the loop no sign of the end of the input, so a value call follows to
        // supply one.
        reader.end_record();
        more = reader.value().has_value();
        break;
    }
    check(reader.line_number() >= before, "line number went back");
    if (!more) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zelta::fuzz::enter_work_folder(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string data(reinterpret_cast<const char*>(bytes), size);
  drive_reader(data);
  zelta::fuzz::write_file(zelta::kZeltaDatName, data);
  const int descriptors = zelta::fuzz::open_descriptors();
  {
    std::string error;
    // dat lives only in this block, so it is destroyed before the descriptors are counted again
    // below.
    auto dat = zelta::ZeltaDat::open(zelta::kZeltaDatName, error);
    check(dat.has_value() || !error.empty(), "open failed without a reason");
    if (dat) {
      // Runs to its end before the rewind, so REWDAT is tried from wherever reading stopped,
      // whatever status ended it.
      const auto first = walk(*dat, size);
      dat->REWDAT();
      check(walk(*dat, size) == first, "REWDAT does not give the same records again");
    }
  }
  check(zelta::fuzz::open_descriptors() == descriptors, "ZELTA.DAT left open");
  return 0;
}
