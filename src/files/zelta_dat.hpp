// ZELTA.DAT, the component parameter file: kept open read-only for the whole run.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "core/boiling.hpp"
#include "core/properties.hpp"
#include "files/descriptor.hpp"
#include "files/record_reader.hpp"

namespace zelta {

inline constexpr const char* kZeltaDatName = "ZELTA.DAT";
inline constexpr int kZeltaDatHeaderLines = 8;

// One record as the file holds it: TC, PC and OM are the parameter set.
struct DatRecord : CriticalParameters {
  std::int32_t index = 0;
  double TM = 0;     // [K]
  double MW = 0;     // [g/mol]; -1 where the file has none
  std::string NAME;  // 65 characters, blank-padded
};

struct DatRead {
  enum class Status { record, end_of_file, malformed } status;
  DatRecord record;
  int line = 0;  // where a malformed record was met
  // At end_of_file: the file ended inside a record (values without their name, a name
  // without its closing apostrophe). A lookup takes that as the end of the file; a
  // listing of every record says it cannot be read.
  bool cut_short = false;
  // For a record read whole: why its values cannot be a fluid's (record_fault), empty
  // when they can. For a malformed one: kLineTooLong at a line over the limit, else
  // empty (kMalformedRecord).
  std::string fault{};
};

// A lookup by index: the record found, or why there is none. Whatever the outcome,
// `last` is the last complete record read, if any (the wanted one when found).
struct DatFind {
  // unusable: the wanted record was read, but its values cannot be a fluid's; `last` is
  // the record before it.
  enum class Status { found, end_of_file, malformed, unusable } status;
  std::optional<DatRecord> last;
  int line = 0;  // where a malformed or unusable record was met, or where the cut record began
  std::string fault{};  // unusable: why; malformed: as DatRead::fault
  // At end_of_file: the file ended inside a record. The menus take that as the end of
  // the file; a command says it cannot be read.
  bool cut_short = false;
};

inline constexpr const char* kEndOfZeltaDat = "End of ZELTA.DAT found.  Enter number again.";

// What is wrong with a record that cannot be read, and the one line that says it for a
// record of `file`, naming its line; `why` (DatRead::fault) in place of kMalformedRecord
// where it is not empty.
inline constexpr const char* kMalformedRecord =
    "the record cannot be read (seven values, the name in apostrophes).";
std::string malformed_record_message(int line, const std::string& file,
                                     const std::string& why = {});

// Why a record read whole cannot be the parameters of a fluid, its numbers spelled as the
// file has them (`text`: the six numbers, as DatRecords::fields): "Pc = 0 torr: not above
// 0", "om = ...: not a finite number"; empty when it can be.
std::string record_fault(const DatRecord& record, const std::array<std::string, 6>& text);
// "FILE, line N: the record cannot be used (FAULT)."
std::string unusable_record_message(int line, const std::string& file, const std::string& fault);

// The records of a ZELTA.DAT on a stream that the caller owns and places.
class DatRecords {
 public:
  explicit DatRecords(std::istream& in) : reader_(in) {}
  // Skips the eight header lines; false when the file has fewer.
  bool skip_header();
  // The next complete record, or why there is none.
  DatRead next();
  // The six numbers of the record last read, spelled as in the file.
  const std::array<std::string, 6>& fields() const { return text_; }
  // After the stream was rewound by its owner.
  void reset() { reader_.reset(); }

 private:
  DatRead read_record();

  RecordReader reader_;
  std::array<std::string, 6> text_;
};

class ZeltaDat {
 public:
  // Opens the file and skips its header. On failure returns nullopt and sets `error`
  // to the reason; anything but a regular file is refused without being read. A read
  // that fails, here or later, throws FileReadError.
  static std::optional<ZeltaDat> open(const std::string& path, std::string& error);

  ZeltaDat(ZeltaDat&& other) noexcept;
  ZeltaDat& operator=(ZeltaDat&&) = delete;

  // REWDAT: back to the first record, just after the header.
  void REWDAT();

  // The next complete record, or why there is none.
  DatRead next() { return records_.next(); }

  // The first record of this index, read forward from the first record; the file stands
  // at its first record again afterwards.
  DatFind find(std::int32_t index);

  // The six numbers of the record last read, spelled as in the file.
  const std::array<std::string, 6>& fields() const { return records_.fields(); }

  const std::string& path() const { return path_; }

 private:
  ZeltaDat(std::string path, Descriptor fd);

  std::string path_;
  Descriptor fd_;
  std::unique_ptr<DescriptorReadBuf> buf_;
  std::unique_ptr<std::istream> in_;
  DatRecords records_;
};

// The reference of carbon number pair.CN mixed from the records of the n-alkanes pair.N1
// and pair.N2, read forward in one pass from where the file stands (the first record
// of a repeated index counts). The file stands at its first record afterwards.
struct AlkaneMix {
  enum class Status {
    mixed,
    end_of_file,   // the file ended before both were found
    out_of_order,  // N2 came before N1
    malformed,
    unusable,  // one of the two has values that cannot be a fluid's
  } status;
  CriticalParameters ref;
  int line = 0;         // where a malformed or unusable record was met
  std::string fault{};  // unusable: why; malformed: as DatRead::fault
};
AlkaneMix mix_alkane_records(ZeltaDat& dat, const AlkanePair& pair);

}  // namespace zelta
