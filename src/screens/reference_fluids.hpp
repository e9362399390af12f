// The reference fluids that the boiling-point screens read from ZELTA.DAT.
#pragma once

#include <cstdint>
#include <optional>

#include "core/boiling.hpp"
#include "screens/session.hpp"

namespace zelta {

// MIXALK: the reference of carbon number pair.CN mixed from the n-alkanes pair.N1 and
// pair.N2 of ZELTA.DAT. nullopt, with a message, when the file ends before both are
// found, lists N2 before N1, or holds a record that cannot be read. The file stands
// at its first record afterwards in every case.
std::optional<CriticalParameters> MIXALK(Session& s, const AlkanePair& pair);
// The message half of MIXALK, for a reference already mixed (by the api's estimates).
std::optional<CriticalParameters> report_alkane_mix(Session& s, const AlkanePair& pair,
                                                    const AlkaneMix& mix);

// GETREF: Tc [K], Pc [torr] and om of the ZELTA.DAT record with that index, after its
// "Component:" line; nullopt, with a message, when there is none. The file stands at
// its first record afterwards.
std::optional<CriticalParameters> GETREF(Session& s, std::int32_t index);

}  // namespace zelta
