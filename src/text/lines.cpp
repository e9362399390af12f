/*
 * Cuts a stream into lines, either byte by byte from the stream buffer or by scanning blocks read
 * ahead. Both ways keep at most max_ characters but consume the line to its end, so the next call
 * starts on a fresh line. The pending CR carries over between calls in after_cr_.
 */
#include "text/lines.hpp"

#include <algorithm>
#include <streambuf>

namespace zelta {

bool LineSource::next(std::string& text) {
  text.clear();
  cut_ = false;
  // Passing true keeps leading blanks, which the sentry would otherwise skip.
  std::istream::sentry ready(in_, true);
  if (!ready) return false;
  std::streambuf& buf = *in_.rdbuf();
  using traits = std::streambuf::traits_type;
  bool any = false;
  for (;;) {
    const int c = buf.sbumpc();
    if (c == traits::eof()) {
      in_.setstate(std::ios::eofbit);
      after_cr_ = false;
      if (!any) in_.setstate(std::ios::failbit);
      return any;
    }
    if (after_cr_) {
      after_cr_ = false;
      if (c == '\n') continue;  // the LF of a CR LF pair
    }
    any = true;
    if (c == '\n') return true;
    if (c == '\r') {
      after_cr_ = true;
      return true;
    }
    if (text.size() < max_)
      text.push_back(traits::to_char_type(c));
    else
      cut_ = true;
  }
}

bool BlockLineSource::fill() {
  pos_ = 0;
  const std::streamsize got =
      in_.rdbuf()->sgetn(buf_.data(), static_cast<std::streamsize>(buf_.size()));
  end_ = got > 0 ? static_cast<std::size_t>(got) : 0;
  return end_ > 0;
}

bool BlockLineSource::next(std::string& text) {
  text.clear();
  cut_ = false;
  bool any = false;
  for (;;) {
    if (pos_ == end_ && !fill()) {
      // Text before the end still makes a line, so failbit waits for a call that finds nothing.
      in_.setstate(any ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
      after_cr_ = false;
      return any;
    }
    if (after_cr_) {
      after_cr_ = false;
      if (buf_[pos_] == '\n') {  // the LF of a CR LF pair
        ++pos_;
        continue;
      }
    }
    const char* start = buf_.data() + pos_;
    const char* stop = buf_.data() + end_;
    const char* end = start;
    while (end < stop && *end != '\n' && *end != '\r') ++end;
    const std::size_t n = static_cast<std::size_t>(end - start);
    // text never exceeds max_, so the subtraction cannot wrap: with max_ 5 and 3 held, a run of 4
    // adds 2 and sets cut_.
    cut_ = cut_ || n > max_ - text.size();
    if (text.size() < max_) text.append(start, std::min(n, max_ - text.size()));
    pos_ += n;
    any = any || n > 0;
    if (end < stop) {
      // The flag outlives the block, so a CR in its last byte still pairs with an LF opening the
      // next.
      after_cr_ = *end == '\r';
      ++pos_;
      return true;
    }
  }
}

}  // namespace zelta
