// The comment line and the parameters line that open the tables and the deviation
// files. Each kind spells its parameters line its own way, and the readers tell the
// kinds apart by that spelling, so the writers and the readers both take it from here.
#pragma once

#include <string>
#include <string_view>

#include "core/component.hpp"
#include "formats/file_kind.hpp"

namespace zelta {

// " Comments: ": the first line of tables and deviation files, before the description.
inline constexpr std::string_view kCommentsStart = " Comments: ";
std::string comments_line(const std::string& description);

// The keys of a parameters line: "Tc [K] =" and the like, each followed by its number.
struct ParameterKeys {
  std::string_view title;  // "V.P. Params:", "Hv Params:", ...
  std::string_view TC, PC, OM;
  std::string_view MW;  // empty where the line has no Mw
};

// For the four kinds that have a parameters line (tables and deviation files).
ParameterKeys parameter_keys(FileKind kind);

// What the parameters line of the kind begins with, up to Tc's number.
std::string parameters_start(FileKind kind);

// The parameters line of a table or deviation file. A relative VP deviation file has
// always shown om with one decimal fewer.
std::string parameters_line(FileKind kind, const Component& c, bool relative = false);

}  // namespace zelta
