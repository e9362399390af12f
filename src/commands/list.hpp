// zelta --list: the components of the ZELTA.DAT that a run would read.
#pragma once

#include <ostream>

#include "files/zelta_dat_location.hpp"

namespace zelta {

// Writes one line per record (index, name, Tc [K], Pc [torr], om, Tm [K], Mw), then
// the file read. A record that cannot be read lists nothing: its file, line and what
// was expected go to `err`. Returns the exit status: 0; kStatusZeltaDat when there is
// no file, it is unusable or a record cannot be read; 3 on a read error.
int list_components(const ZeltaDatSource& source, std::ostream& out, std::ostream& err);

}  // namespace zelta
