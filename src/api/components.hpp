// The components of ZELTA.DAT for the commands and the Python module: every record read
// and checked, and one lookup by what a person types, an index or a name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/error.hpp"

#include "files/zelta_dat.hpp"

namespace zelta::api {

// A record as read, the line it stands on, and why it cannot be used (empty when it can):
// its values cannot be a fluid's, or its index was held by an earlier record.
struct ComponentRecord {
  DatRecord record;  // NAME without its padding
  int line = 0;
  std::string refusal;  // "FILE, line N: the record cannot be used (...)."
};

// The records of a ZELTA.DAT up to its end, or up to a record that cannot be read.
struct ComponentFile {
  std::string label;  // how messages name the file
  std::vector<ComponentRecord> records;
  // A record that cannot be read (or the file ending inside one) ended the reading:
  // "FILE, line N: the record cannot be read (...)"; empty when the file was read whole.
  std::string stop;
};

// The records of `dat` from its first one, the file rewound afterwards. A failed read
// throws FileReadError.
ComponentFile read_component_file(ZeltaDat& dat, const std::string& label);

// The one component `key` names: an index (a whole number, "7"), else a name with letter
// case and blanks aside, a common form of it (the name without its "n-", either part of
// "Isooctane (2,2,4-Trimethylpentane)", "C7" and "n-C7" for the n-alkanes 1 to 100), or
// the leading part of such names that only one component has. Throws Error{not_found}
// for none, Error{usage} for several (naming them), Error{malformed} for a record that
// cannot be used or a file that cannot be read far enough to tell.
const ComponentRecord& find_component(const ComponentFile& file, std::string_view key);
const ComponentRecord& find_component(const ComponentFile& file, std::int64_t index);

// A record's molecular weight [g/mol]; none where the file has none (its -1), or has
// one that cannot divide (0 or less), as the screens take it.
std::optional<double> molecular_weight_of(const DatRecord& record);

}  // namespace zelta::api
