// zelta --list: the components of the ZELTA.DAT that a run would read.
#pragma once

#include <ostream>

#include <string>

#include "files/descriptor.hpp"
#include "files/zelta_dat_location.hpp"

namespace zelta {

// Writes one line per record (index, name, Tc [K], Pc [torr], om, Tm [K], Mw), then
// the file read. A record that cannot be read lists nothing: its file, line and what
// was expected go to `err`. A record that a lookup refuses (values that cannot be a
// fluid's, a repeated index) is listed, with a warning naming its line on `err`. Returns the exit
// status: 0; kStatusZeltaDat when there is no file, it is unusable or a record cannot be read; 3 on
// a read error.
int list_components(const ZeltaDatSource& source, std::ostream& out, std::ostream& err);

// "LABEL: cannot be read (REASON)": a read of the run's ZELTA.DAT that failed, as the
// commands say it.
std::string zelta_dat_read_error(const ZeltaDatSource& source, const FileReadError& e);

}  // namespace zelta
