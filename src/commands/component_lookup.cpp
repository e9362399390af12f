/*
 * Finds the ZELTA.DAT to use, reads it whole into a component file and copies out the record that
 * the key names, turning each failure into a message and a status.
 */
#include "commands/component_lookup.hpp"

#include <optional>

#include "api/components.hpp"
#include "commands/exit_status.hpp"
#include "commands/list.hpp"
#include "core/status.hpp"
#include "files/zelta_dat_location.hpp"

namespace zelta::commands {
int look_up_component(std::string_view command, std::string_view key, DatRecord& record,
                      std::ostream& err) {
  const ZeltaDatSource source = find_zelta_dat(ZeltaDatPlaces::of_this_process());
  try {
    auto dat = open_zelta_dat(source, err);
    // The line on `err` is open_zelta_dat's own, so none is added.
    if (!dat) return kStatusZeltaDat;
    const api::ComponentFile file = api::read_component_file(*dat, source.label);
    // Assigned last: when reading or finding throws, `record` keeps its old value.
    record = api::find_component(file, key).record;
  } catch (const FileReadError& e) {
    err << "zelta " << command << ": " << zelta_dat_read_error(source, e) << '\n';
    return kStatusFile;
  } catch (const api::Error& e) {
    err << "zelta " << command << ": " << e.what() << '\n';
    return exit_status_of(e.kind(), ErrorSource::zelta_dat);
  }
  return kStatusOk;
}

}  // namespace zelta::commands
