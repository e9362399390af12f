#include "text/lines.hpp"

#include <streambuf>

namespace zelta {

bool LineSource::next(std::string& text) {
  text.clear();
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
    if (text.size() < max_) text.push_back(traits::to_char_type(c));
  }
}

}  // namespace zelta
