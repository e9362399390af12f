#include "screens/reference_fluids.hpp"

#include <string>

namespace zelta {
namespace {

CriticalSet critical_set(const DatRecord& r) { return {r.TC, r.PC, r.OM}; }

}  // namespace

std::optional<CriticalSet> MIXALK(Session& s, const AlkanePair& pair) {
  std::optional<CriticalSet> first, second;
  for (;;) {
    const DatRead read = s.dat.next();
    if (read.status == DatRead::Status::end_of_file) {
      s.con.line(kEndOfZeltaDat);
      break;
    }
    if (read.status == DatRead::Status::malformed) {
      s.con.line(malformed_record_message(read, s.dat.path()));
      break;
    }
    // With a repeated index the first record is the one that counts.
    const std::int32_t index = read.record.index;
    if (index == pair.N1 && !first) {
      if (second) {
        // Mixing needs both in one forward pass; the lighter one must come first.
        s.con.line("ZELTA.DAT lists n-alkane " + std::to_string(pair.N2) +
                   " before n-alkane " + std::to_string(pair.N1) +
                   ": the n-alkanes must stand in ascending order.");
        break;
      }
      first = critical_set(read.record);
    } else if (index == pair.N2 && !second) {
      second = critical_set(read.record);
      if (first) {
        s.dat.REWDAT();
        return mix_alkanes(*first, *second, pair.CN, pair.N1);
      }
    }
  }
  s.dat.REWDAT();
  s.con.line();
  return std::nullopt;
}

std::optional<CriticalSet> GETREF(Session& s, std::int32_t index) {
  for (;;) {
    const DatRead read = s.dat.next();
    switch (read.status) {
      case DatRead::Status::record:
        if (read.record.index == index) {
          s.dat.REWDAT();
          s.con.line();
          s.con.line("Component:  " + read.record.NAME);
          return critical_set(read.record);
        }
        break;
      case DatRead::Status::end_of_file:
        s.con.line(kEndOfZeltaDat);
        s.dat.REWDAT();
        return std::nullopt;
      case DatRead::Status::malformed:
        s.con.line(malformed_record_message(read, s.dat.path()));
        s.dat.REWDAT();
        return std::nullopt;
    }
  }
}

}  // namespace zelta
