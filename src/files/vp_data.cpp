#include "files/vp_data.hpp"

#include <cstdlib>
#include <string_view>

#include "console/fields.hpp"
#include "console/freeform.hpp"

namespace zelta {
namespace {

// The exponent form writes an exponent beyond +-99 without its letter (".1-100");
// the letter goes back in before the usual reader sees it.
std::optional<double> parse_field_real(std::string_view field) {
  if (auto value = freeform::parse_real(field)) return value;
  const auto sign = field.find_last_of("+-");
  if (sign == std::string_view::npos || sign == 0) return std::nullopt;
  std::string text(field.substr(0, sign));
  text += 'E';
  text += field.substr(sign);
  return freeform::parse_real(text);
}

}  // namespace

VpRecord read_vp_record(RecordReader& r) {
  VpRecord rec;
  const auto t = r.value();
  if (!t) return rec;
  const auto tv = freeform::parse_real(*t);
  if (!tv) {
    rec.status = VpRecord::Status::malformed;
    rec.line = r.line_number();
    return rec;
  }
  const auto p = r.value();
  if (!p) return rec;
  const auto pv = freeform::parse_real(*p);
  rec.line = r.line_number();
  if (!pv) {
    rec.status = VpRecord::Status::malformed;
    return rec;
  }
  const auto id = r.value();
  if (!id) return rec;
  const auto iv = freeform::parse_int(*id);
  if (!iv) {
    rec.status = VpRecord::Status::malformed;
    rec.line = r.line_number();
    return rec;
  }
  r.end_record();
  if (*iv == 0) return rec;
  rec.status = VpRecord::Status::record;
  rec.T = *tv;
  rec.P = *pv;
  rec.ID = *iv;
  return rec;
}

void skip_comments(RecordReader& r) {
  for (int i = 0; i < kCommentLines; ++i)
    if (!r.line()) return;
}

PointsRead read_all_points(RecordReader& r, FitData& d) {
  PointsRead out;
  d.M = 0;
  for (int i = 0; i < kMaxFitPoints; ++i) {
    const VpRecord rec = read_vp_record(r);
    if (rec.status == VpRecord::Status::malformed) {
      out.malformed_line = rec.line;
      break;
    }
    if (rec.status == VpRecord::Status::end) break;
    if (!(rec.P > 0)) {
      out.bad_pressure_line = rec.line;
      break;
    }
    d.add(rec.T, rec.P, rec.ID);
  }
  return out;
}

SetsRead select_sets(RecordReader& r, const std::function<bool()>& rewind,
                     std::span<const std::int32_t> sets,
                     const std::function<void(const VpRecord&)>& keep) {
  SetsRead out;
  for (const std::int32_t set : sets) {
    for (;;) {
      const VpRecord rec = read_vp_record(r);
      if (rec.status == VpRecord::Status::malformed) {
        if (out.malformed_line == 0) out.malformed_line = rec.line;
        break;
      }
      if (rec.status == VpRecord::Status::end) break;
      // Without its sign: -k is a zero-weighted point of set k.
      if (std::llabs(static_cast<long long>(rec.ID)) != set) continue;
      if (!(rec.P > 0) && out.total < kMaxFitPoints) {
        out.bad_pressure_line = rec.line;
        return out;
      }
      keep(rec);
      ++out.total;
    }
    if (!rewind()) {
      out.rewind_failed = true;
      return out;
    }
    r.reset();
    skip_comments(r);
  }
  return out;
}

bool read_scratch(std::istream& in, std::int64_t count, FitData& d) {
  d.M = 0;
  std::string text;
  for (std::int64_t i = 0; i < count && d.M < kMaxFitPoints; ++i) {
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
  std::string id = std::to_string(ID);
  if (id.size() < 7) id.insert(0, 7 - id.size(), ' ');
  return " " + fields::expo(T, 16, 9) + " " + fields::expo(P, 16, 9) + " " + id;
}

bool parse_scratch_line(const std::string& line, double& T, double& P, std::int32_t& ID) {
  const auto parts = freeform::split(line);
  if (parts.size() != 3) return false;
  const auto t = parse_field_real(parts[0]);
  const auto p = parse_field_real(parts[1]);
  const auto id = freeform::parse_int(parts[2]);
  if (!t || !p || !id) return false;
  T = *t;
  P = *p;
  ID = *id;
  return true;
}

}  // namespace zelta
