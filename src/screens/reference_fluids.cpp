/*
 * Turns ZELTA.DAT lookups into either a reference fluid or a message on the console. Both
 * functions switch on the status of the lookup: success returns the parameters, and each failure
 * status writes its message and gives nullopt, so a caller need test only the optional.
 */
#include "screens/reference_fluids.hpp"

#include <string>

namespace zelta {

std::optional<CriticalParameters> MIXALK(Session& s, const AlkanePair& pair) {
  const AlkaneMix mix = mix_alkane_records(s.dat, pair);
  switch (mix.status) {
    case AlkaneMix::Status::mixed:
      return mix.ref;
    case AlkaneMix::Status::end_of_file:
      s.con.line(kEndOfZeltaDat);
      break;
    case AlkaneMix::Status::out_of_order:
      s.con.line("ZELTA.DAT lists n-alkane " + std::to_string(pair.N2) + " before n-alkane " +
                 std::to_string(pair.N1) + ": the n-alkanes must stand in ascending order.");
      break;
    case AlkaneMix::Status::malformed:
      s.con.line(malformed_record_message(mix.line, s.dat.path(), mix.fault));
      break;
    case AlkaneMix::Status::unusable:
      s.con.line(unusable_record_message(mix.line, s.dat.path(), mix.fault));
      break;
  }
  // Reached by the failures alone, since a successful mix has already returned. GETREF ends its
  // messages without this blank line.
  s.con.line();
  return std::nullopt;
}

std::optional<CriticalParameters> GETREF(Session& s, std::int32_t index) {
  const DatFind found = s.dat.find(index);
  switch (found.status) {
    case DatFind::Status::found:
      s.con.line();
      s.con.line("Component:  " + found.last->NAME);
      // Only the critical parameters of the record are returned. Unlike GETCMP, this leaves the
      // session's current component untouched.
      return *found.last;
    case DatFind::Status::end_of_file:
      s.con.line(kEndOfZeltaDat);
      return std::nullopt;
    case DatFind::Status::malformed:
      s.con.line(malformed_record_message(found.line, s.dat.path(), found.fault));
      return std::nullopt;
    case DatFind::Status::unusable:
      s.con.line(unusable_record_message(found.line, s.dat.path(), found.fault));
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace zelta
