#include "commands/component_lookup.hpp"

#include <optional>

#include "api/components.hpp"
#include "commands/list.hpp"
#include "core/status.hpp"
#include "files/zelta_dat_location.hpp"

namespace zelta::commands {
namespace {

// The exit status of a refused lookup, by its kind.
int status_of(api::ErrorKind kind) {
  switch (kind) {
    case api::ErrorKind::not_found:
    case api::ErrorKind::usage:
    case api::ErrorKind::bad_value: return kStatusUsage;
    case api::ErrorKind::malformed: return kStatusZeltaDat;
    default: return kStatusFile;
  }
}

}  // namespace

int look_up_component(std::string_view command, std::string_view key, DatRecord& record,
                      std::ostream& err) {
  const ZeltaDatSource source = find_zelta_dat(ZeltaDatPlaces::of_this_process());
  try {
    auto dat = open_zelta_dat(source, err);
    if (!dat) return kStatusZeltaDat;
    const api::ComponentFile file = api::read_component_file(*dat, source.label);
    record = api::find_component(file, key).record;
  } catch (const FileReadError& e) {
    err << "zelta " << command << ": " << zelta_dat_read_error(source, e) << '\n';
    return kStatusFile;
  } catch (const api::Error& e) {
    err << "zelta " << command << ": " << e.what() << '\n';
    return status_of(e.kind());
  }
  return kStatusOk;
}

}  // namespace zelta::commands
