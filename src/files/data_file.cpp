/*
 * Turns free-form text into data points, three fields at a time, and keeps the reason for stopping
 * in end_. Call skip_comments once, then next until it returns nullopt; once end_ is set, next
 * reads nothing more.
 */
#include "files/data_file.hpp"

#include "formats/data_format.hpp"
#include "text/freeform.hpp"

namespace zelta {

bool DataFileReader::skip_comments() {
  for (int i = 0; i < kDataCommentLines; ++i) {
    if (!reader_.line()) {
      end_ = End::short_header;
      return false;
    }
  }
  return true;
}

std::optional<DataPoint> DataFileReader::next() {
  if (end_ != End::not_yet) return std::nullopt;
  for (int i = 0; i < 3; ++i) {
    auto field = reader_.value();
    if (!field) {
      // Nothing of a new record: the normal end; part of one: an incomplete record.
      end_ = reader_.long_line() ? End::long_line : i == 0 ? End::end_of_file : End::bad_record;
      return std::nullopt;
    }
    text_[i] = std::move(*field);
  }
  reader_.end_record();
  const auto T = freeform::parse_file_real(text_[0]);
  const auto X = freeform::parse_file_real(text_[1]);
  const auto index = freeform::parse_int(text_[2]);
  if (!T || !X || !index) {
    end_ = End::bad_record;
    return std::nullopt;
  }
  // Tested after all three fields have parsed, so the closing record also needs two readable
  // numbers before its 0.
  if (*index == 0) {
    end_ = End::index_zero;
    return std::nullopt;
  }
  return DataPoint{*T, *X, *index};
}

}  // namespace zelta
