/*
 * Locates ZELTA.DAT, opens it, searches it for one index and maps each outcome to a status.
 * `record` is written only on success; on failure it keeps what the caller had. Exceptions other
 * than FileReadError pass to the caller.
 */
#include "commands/component_lookup.hpp"

#include <optional>

#include "commands/list.hpp"
#include "core/status.hpp"
#include "files/zelta_dat_location.hpp"

namespace zelta::commands {

int look_up_component(std::string_view command, std::int32_t index, DatRecord& record,
                      std::ostream& err) {
  const ZeltaDatSource source = find_zelta_dat(ZeltaDatPlaces::of_this_process());
  // Declared outside the try so that the result outlives `dat`; the handler returns, so it holds a
  // value below.
  std::optional<DatFind> look;
  try {
    auto dat = open_zelta_dat(source, err);
    if (!dat) return kStatusZeltaDat;
    look = dat->find(index);
  } catch (const FileReadError& e) {
    err << "zelta " << command << ": " << zelta_dat_read_error(source, e) << '\n';
    return kStatusFile;
  }
  const DatFind& found = *look;
  // A file cut inside a record is no shorter file: the component may be the one cut.
  if (found.status == DatFind::Status::malformed || found.cut_short) {
    err << "zelta " << command << ": " << malformed_record_message(found.line, source.label)
        << '\n';
    return kStatusZeltaDat;
  }
  if (found.status == DatFind::Status::end_of_file) {
    err << "zelta " << command << ": no component " << index << " in " << source.label << '\n';
    return kStatusUsage;
  }
  record = *found.last;
  return kStatusOk;
}

}  // namespace zelta::commands
