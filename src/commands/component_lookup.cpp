#include "commands/component_lookup.hpp"

#include "core/status.hpp"
#include "files/zelta_dat_location.hpp"

namespace zelta::commands {

int look_up_component(std::string_view command, std::int32_t index, DatRecord& record,
                      std::ostream& err) {
  const ZeltaDatSource source = find_zelta_dat(ZeltaDatPlaces::of_this_process());
  auto dat = open_zelta_dat(source, err);
  if (!dat) return kStatusZeltaDat;
  const DatFind found = dat->find(index);
  switch (found.status) {
    case DatFind::Status::found:
      record = *found.last;
      return kStatusOk;
    case DatFind::Status::malformed:
      err << "zelta " << command << ": " << malformed_record_message(found.line, dat->path())
          << '\n';
      return kStatusZeltaDat;
    case DatFind::Status::end_of_file:
      break;
  }
  err << "zelta " << command << ": no component " << index << " in " << dat->path() << '\n';
  return kStatusUsage;
}

}  // namespace zelta::commands
