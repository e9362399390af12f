/*
 * Brings records from a data file into FitPoints, either directly or by way of a scratch file. For
 * selected sets, select_sets makes one pass over the input per set and hands each match to a
 * callback, which writes it with scratch_line. Once the passes are done, the scratch file is
 * rewound and read_scratch parses the lines back into the points. scratch_line and
 * parse_scratch_line must therefore agree on the format.
 */
#include "files/vp_data.hpp"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "text/fields.hpp"
#include "text/freeform.hpp"

namespace zelta {
int read_all_points(DataFileReader& r, FitPoints& d) {
  d.clear();
  while (!d.full()) {
    const auto point = r.next();
    if (!point) break;
    // Written as a negation so that a NaN is refused as well.
    if (!(point->X > 0)) return r.line();
    d.add(point->T, point->X, point->index);
  }
  return 0;
}

SetsRead select_sets(DataFileReader& first, std::istream& in, const std::function<bool()>& rewind,
                     std::span<const std::int32_t> sets,
                     const std::function<void(const VpRecord&)>& keep, std::size_t limit) {
  SetsRead out;
  // With a limit of 300 and sets of 250 and 80 records, the second set contributes 50, and a third
  // is not looked for. A set named twice is delivered twice.
  const auto room = [&] { return static_cast<std::uint64_t>(out.total) < limit; };
  std::optional<DataFileReader> again;
  for (std::size_t entry = 0; entry < sets.size(); ++entry) {
    // The fit takes no more points: no further pass, nothing more copied.
    if (entry > 0 && !room()) break;
    if (entry > 0) {
      if (!rewind()) {
        out.rewind_failed = true;
        return out;
      }
      again.emplace(in);
      again->skip_comments();
    }
    DataFileReader& r = entry == 0 ? first : *again;
    while (const auto point = r.next()) {
      // Without its sign: -k is a zero-weighted point of set k.
      if (std::llabs(static_cast<long long>(point->index)) != sets[entry]) continue;
      // A bad pressure beyond the limit is passed over, as that point would not be stored.
      if (!(point->X > 0) && room()) {
        out.bad_pressure_line = r.line();
        return out;
      }
      // The first pass still reads on, so that how the data end is known.
      if (!room()) {
        if (entry > 0) break;
        continue;
      }
      keep({point->T, point->X, point->index, r.line()});
      ++out.total;
    }
  }
  return out;
}

SelectedPoints read_selected_points(DataFileReader& data, InputFile& in, ScratchFile& scratch,
                                    std::span<const std::int32_t> sets, FitPoints& d) {
  using Status = SelectedPoints::Status;
  d.clear();
  int rewind_error = 0;
  const SetsRead read = select_sets(
      data, in.stream(),
      [&] {
        if (in.rewind()) return true;
        // Saved at once, before a later call can change errno.
        rewind_error = errno;
        return false;
      },
      sets, [&](const VpRecord& rec) { scratch.line(scratch_line(rec.T, rec.P, rec.ID)); },
      d.capacity());
  if (read.bad_pressure_line != 0) return {Status::bad_pressure, read.bad_pressure_line, 0};
  if (read.rewind_failed) return {Status::rewind_failed, 0, rewind_error};
  // The callback cannot report a failed write, so the scratch file is asked once after all the
  // lines.
  if (!scratch.ok()) return {Status::scratch_failed, 0, scratch.error()};
  if (!scratch.rewind()) return {Status::scratch_failed, 0, scratch.error()};
  if (!read_scratch(scratch.stream(), read.total, d)) return {Status::scratch_failed, 0, EIO};
  return {};
}

bool read_scratch(std::istream& in, std::int64_t count, FitPoints& d) {
  d.clear();
  std::string text;
  for (std::int64_t i = 0; i < count && !d.full(); ++i) {
    if (!std::getline(in, text)) return false;
    double T = 0, P = 0;
    std::int32_t ID = 0;
    if (!parse_scratch_line(text, T, P, ID)) return false;
    d.add(T, P, ID);
  }
  return true;
}

std::string scratch_line(double T, double P, std::int32_t ID) {
  // The integer keeps all its digits should it be wider than its 7 columns.
  const std::string id = std::to_string(ID);
  std::string line = " ";
  line += fields::expo(T, 16, 9);
  line += ' ';
  line += fields::expo(P, 16, 9);
  line += ' ';
  // Short ids are padded on the left: 12 gets five blanks. The size test keeps the unsigned
  // subtraction from wrapping for longer ones.
  line.append(id.size() < 7 ? 7 - id.size() : 0, ' ');
  line += id;
  return line;
}

bool parse_scratch_line(const std::string& line, double& T, double& P, std::int32_t& ID) {
  const auto parts = freeform::split(line);
  if (parts.size() != 3) return false;
  const auto t = freeform::parse_file_real(parts[0]);
  const auto p = freeform::parse_file_real(parts[1]);
  const auto id = freeform::parse_int(parts[2]);
  if (!t || !p || !id) return false;
  // Assigned only after all three fields have parsed, so a failure leaves the caller's values
  // untouched.
  T = *t;
  P = *p;
  ID = *id;
  return true;
}

}  // namespace zelta
