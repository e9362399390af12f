/*
 * Cuts text into values at blanks, tabs, commas and CRs, and reads names in apostrophes. Both walk
 * one buffered line through pos_, and fill() loads the next line once it is used up, so a value
 * ends with its line while a quoted name runs on. A line that is too long stops both until
 * reset().
 */
#include "files/record_reader.hpp"

namespace zelta {
namespace {

bool is_separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }

}  // namespace

std::optional<std::string> RecordReader::line() {
  std::string text;
  if (!lines_.next(text)) return std::nullopt;
  ++line_no_;
  pos_ = std::string::npos;
  return text;
}

bool RecordReader::fill() {
  if (long_line_ != 0) return false;
  while (pos_ == std::string::npos || pos_ >= buf_.size()) {
    auto next = line();
    if (!next) return false;
    if (lines_.cut()) {
      long_line_ = line_no_;
      return false;
    }
    buf_ = std::move(*next);
    pos_ = 0;
  }
  return true;
}

std::optional<std::string> RecordReader::value() {
  for (;;) {
    if (!fill()) return std::nullopt;
    while (pos_ < buf_.size() && is_separator(buf_[pos_])) ++pos_;
    if (pos_ >= buf_.size()) {
      pos_ = std::string::npos;
      continue;
    }
    // Runs of separators count as one: "1.5,,2" gives "1.5", then "2".
    const std::size_t start = pos_;
    while (pos_ < buf_.size() && !is_separator(buf_[pos_])) ++pos_;
    return buf_.substr(start, pos_ - start);
  }
}

RecordReader::Quoted RecordReader::quoted(std::string& text, std::size_t max_length) {
  text.clear();
  for (;;) {
    if (!fill()) return Quoted::end_of_file;
    while (pos_ < buf_.size() && is_separator(buf_[pos_])) ++pos_;
    if (pos_ < buf_.size()) break;
    pos_ = std::string::npos;
  }
  if (buf_[pos_] != '\'') return Quoted::no_apostrophe;
  ++pos_;
  for (;;) {
    if (pos_ >= buf_.size()) {
      // The name goes on on the next line; the line end is not part of it.
      pos_ = std::string::npos;
      if (!fill()) return Quoted::end_of_file;
      continue;
    }
    const char c = buf_[pos_++];
    if (c != '\'') {
      // Characters past max_length are still consumed, so reading resumes after the closing
      // apostrophe.
      if (text.size() < max_length) text += c;
      continue;
    }
    // 'A''B' gives A'B; an apostrophe that ends its line closes the name.
    if (pos_ < buf_.size() && buf_[pos_] == '\'') {
      if (text.size() < max_length) text += '\'';
      ++pos_;
      continue;
    }
    return Quoted::ok;
  }
}

void RecordReader::reset(int line_number) {
  // Flags left by reaching the end would make reads fail even on a rewound stream.
  in_.clear();
  lines_.reset();
  buf_.clear();
  pos_ = std::string::npos;
  line_no_ = line_number;
  long_line_ = 0;
}

}  // namespace zelta
