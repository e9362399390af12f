#include "files/zelta_dat.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "text/fields.hpp"
#include "text/freeform.hpp"
#include "core/component.hpp"

namespace zelta {

ZeltaDat::ZeltaDat(std::string path) : path_(std::move(path)), in_(path_), reader_(in_) {}

ZeltaDat::ZeltaDat(ZeltaDat&& other) noexcept
    : path_(std::move(other.path_)), in_(std::move(other.in_)), reader_(in_) {
  // The new reader knows nothing of how the header's last line ended; start afresh.
  REWDAT();
}

std::optional<ZeltaDat> ZeltaDat::open(const std::string& path, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = "is a directory";
    return std::nullopt;
  }
  errno = 0;
  ZeltaDat dat(path);
  if (!dat.in_.is_open()) {
    error = errno ? std::strerror(errno) : "cannot be opened";
    return std::nullopt;
  }
  if (!dat.skip_header()) {
    error = "fewer than 8 header lines";
    return std::nullopt;
  }
  return std::optional<ZeltaDat>(std::move(dat));
}

bool ZeltaDat::skip_header() {
  for (int i = 0; i < kZeltaDatHeaderLines; ++i)
    if (!reader_.line()) return false;
  return true;
}

std::string malformed_record_message(const DatRead& read) {
  return std::string(kZeltaDatName) + ", line " + std::to_string(read.line) +
         ": the record cannot be read (seven values, the name in apostrophes).";
}

void ZeltaDat::REWDAT() {
  in_.clear();
  in_.seekg(0);
  reader_.reset();
  skip_header();
}

DatRead ZeltaDat::next() {
  DatRead result{DatRead::Status::record, {}, 0};
  std::optional<std::string> text[6];
  for (auto& field : text) {
    field = reader_.value();
    if (!field) return {DatRead::Status::end_of_file, {}, reader_.line_number()};
  }
  const int line = reader_.line_number();
  auto index = freeform::parse_int(*text[0]);
  double numbers[5];
  bool ok = index.has_value();
  for (int i = 0; i < 5 && ok; ++i) {
    auto value = freeform::parse_real(*text[i + 1]);
    ok = value.has_value();
    if (ok) numbers[i] = *value;
  }
  if (!ok) return {DatRead::Status::malformed, {}, line};
  std::string name;
  switch (reader_.quoted(name)) {
    case RecordReader::Quoted::ok:
      break;
    case RecordReader::Quoted::end_of_file:
      return {DatRead::Status::end_of_file, {}, reader_.line_number()};
    case RecordReader::Quoted::no_apostrophe:
      return {DatRead::Status::malformed, {}, reader_.line_number()};
  }
  reader_.end_record();
  result.record = {*index, numbers[0], numbers[1], numbers[2], numbers[3], numbers[4],
                   fields::pad(name, kNameWidth)};
  result.line = line;
  return result;
}

}  // namespace zelta
