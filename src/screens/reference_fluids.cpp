#include "screens/reference_fluids.hpp"

#include <string>

namespace zelta {

std::optional<CriticalParameters> MIXALK(Session& s, const AlkanePair& pair) {
  std::optional<CriticalParameters> first, second;
  for (;;) {
    const DatRead read = s.dat.next();
    if (read.status == DatRead::Status::end_of_file) {
      s.con.line(kEndOfZeltaDat);
      break;
    }
    if (read.status == DatRead::Status::malformed) {
      s.con.line(malformed_record_message(read.line, s.dat.path()));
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
      first = read.record;
    } else if (index == pair.N2 && !second) {
      second = read.record;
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

std::optional<CriticalParameters> GETREF(Session& s, std::int32_t index) {
  const DatFind found = s.dat.find(index);
  switch (found.status) {
    case DatFind::Status::found:
      s.con.line();
      s.con.line("Component:  " + found.last->NAME);
      return *found.last;
    case DatFind::Status::end_of_file:
      s.con.line(kEndOfZeltaDat);
      return std::nullopt;
    case DatFind::Status::malformed:
      s.con.line(malformed_record_message(found.line, s.dat.path()));
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace zelta
