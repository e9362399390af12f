#include "commands/list.hpp"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "api/components.hpp"
#include "core/component.hpp"
#include "core/status.hpp"
#include "files/descriptor.hpp"
#include "files/input_open.hpp"
#include "text/fields.hpp"

namespace zelta {
namespace {

constexpr std::size_t kWidth = 80;
constexpr std::size_t kGap = 2;  // between the index and the name

// The numbers after the name, as the record holds them [K, torr, -, K, g/mol].
struct NumberColumn {
  const char* heading;
  int w, d;
};
// The order here is the order of the `values` array in list_components, which is walked by the
// same index; a column added or moved must change in both.
constexpr NumberColumn kNumbers[] = {
    {"Tc [K]", 9, 3}, {"Pc [torr]", 11, 2}, {"om", 8, 5}, {"Tm [K]", 9, 3}, {"Mw", 9, 3}};
// With the widths above this is 9 + 11 + 8 + 9 + 9 = 46 columns.
constexpr std::size_t kNumbersWidth = [] {
  std::size_t w = 0;
  for (const auto& column : kNumbers) w += static_cast<std::size_t>(column.w);
  return w;
}();

std::string right(std::string_view text, std::size_t w) {
  return std::string(w > text.size() ? w - text.size() : 0, ' ') + std::string(text);
}

// The name in pieces of at most `w` characters, broken after a blank where there is one.
std::vector<std::string> name_lines(const std::string& name, std::size_t w) {
  std::vector<std::string> pieces;
  std::string_view rest = name;
  while (rest.size() > w) {
    // The search starts at position `w` itself, so a word that ends exactly at the width stays
    // whole. With no blank to break at, or only a leading one, the name is cut hard at `w`, so
    // every round shortens `rest`.
    std::size_t cut = rest.rfind(' ', w);
    if (cut == std::string_view::npos || cut == 0) cut = w;
    pieces.emplace_back(fields::rtrim(rest.substr(0, cut)));
    rest = rest.substr(cut);
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  }
  // Pushed even when empty, so a blank name still gives one piece and `name.front()` is valid.
  pieces.emplace_back(rest);
  return pieces;
}

}  // namespace

std::string zelta_dat_read_error(const ZeltaDatSource& source, const FileReadError& e) {
  return source.label + ": cannot be read (" + system_reason(e.error()) + ")";
}

int list_components(const ZeltaDatSource& source, std::ostream& out, std::ostream& err) {
  std::vector<DatRecord> records;
  try {
    auto dat = open_zelta_dat(source, err);
    if (!dat) return kStatusZeltaDat;
    api::ComponentFile file = api::read_component_file(*dat, source.label);
    if (!file.stop.empty()) {
      err << "zelta: " << file.stop << '\n';
      return kStatusZeltaDat;
    }
    // Listed as the file holds them; a record that a lookup refuses is said so.
    for (api::ComponentRecord& c : file.records) {
      if (!c.refusal.empty()) err << "zelta: warning: " << c.refusal << '\n';
      records.push_back(std::move(c.record));
    }
  } catch (const FileReadError& e) {
    err << "zelta: " << zelta_dat_read_error(source, e) << '\n';
    return kStatusFile;
  }

  // The name column is as wide as the longest name, as far as 80 columns allow; a
  // longer name goes on over the next lines, in its column.
  std::size_t index_width = 5, longest = 4;
  for (const auto& r : records) {
    index_width = std::max(index_width, std::to_string(r.index).size());
    longest = std::max(longest, r.NAME.size());
  }
  const std::size_t name_width = std::min(longest, kWidth - index_width - kGap - kNumbersWidth);
  const std::string indent(index_width + kGap, ' ');

  std::string heading =
      right("Index", index_width) + std::string(kGap, ' ') + fields::pad("Name", name_width);
  for (const auto& column : kNumbers) heading += right(column.heading, column.w);
  out << heading << '\n';
  for (const auto& r : records) {
    const auto name = name_lines(r.NAME, name_width);
    std::string line = fields::integer(r.index, static_cast<int>(index_width)) +
                       std::string(kGap, ' ') + fields::pad(name.front(), name_width);
    const std::optional<double> values[] = {r.TC, r.PC, r.OM, r.TM, mw_from_shown(r.MW)};
    for (std::size_t i = 0; i < std::size(kNumbers); ++i) {
      const auto& column = kNumbers[i];
      line +=
          values[i] ? fields::fixed(*values[i], column.w, column.d) : right("missing", column.w);
    }
    out << line << '\n';
    for (std::size_t i = 1; i < name.size(); ++i) out << indent << name[i] << '\n';
  }
  out << '\n'
      << records.size() << (records.size() == 1 ? " record" : " records") << " in " << source.label
      << '\n';
  return 0;
}

}  // namespace zelta
