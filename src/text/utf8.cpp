#include "text/utf8.hpp"

#include <cstdint>

namespace zelta::utf8 {
namespace {

// The length of the well-formed sequence at text[i] and its code point, or 0 where the
// byte starts none (overlong forms, surrogates and values past U+10FFFF are not UTF-8).
std::size_t sequence(std::string_view text, std::size_t i, char32_t& code) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = byte(i);
  if (b < 0x80) {
    code = b;
    return 1;
  }
  std::size_t n;
  // The smallest code point that needs n bytes; a smaller result means an overlong form.
  char32_t min;
  if ((b & 0xe0) == 0xc0) {
    n = 2, min = 0x80, code = b & 0x1f;
  } else if ((b & 0xf0) == 0xe0) {
    n = 3, min = 0x800, code = b & 0x0f;
  } else if ((b & 0xf8) == 0xf0) {
    n = 4, min = 0x10000, code = b & 0x07;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xc0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3f);
  }
  // The bytes C0 80 decode to 0, below the minimum 0x80 for two bytes, so they are refused.
  if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return n;
}

}  // namespace

void append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xe0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
}

namespace {

// Calls f(c, i, n) for each character of text: c the code point of the n bytes at i,
// a byte that starts no well-formed sequence taken as the Latin-1 character of its code.
template <class F>
void for_each_character(std::string_view text, F f) {
  for (std::size_t i = 0; i < text.size();) {
    char32_t c;
    std::size_t n = sequence(text, i, c);
    if (n == 0) {
      c = static_cast<unsigned char>(text[i]);  // Latin-1
      n = 1;
    }
    f(c, i, n);
    i += n;
  }
}

// Appends character c, found as the n bytes at text[i], in UTF-8.
void append_character(std::string& out, std::string_view text, char32_t c, std::size_t i,
                      std::size_t n) {
  if (n > 1 || c < 0x80)
    out.append(text, i, n);
  else
    append(out, c);
}

}  // namespace

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

std::string printable(std::string_view text, bool keep_line_ends) {
  std::string out;
  out.reserve(text.size());
  for_each_character(text, [&](char32_t c, std::size_t i, std::size_t n) {
    if (!is_control(c) || (keep_line_ends && c == '\n')) append_character(out, text, c, i, n);
  });
  return out;
}

std::string decoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for_each_character(text, [&](char32_t c, std::size_t i, std::size_t n) {
    append_character(out, text, c, i, n);
  });
  return out;
}

std::size_t length(std::string_view text) {
  std::size_t n = 0;
  // Continuation bytes look like 10xxxxxx; counting the others counts one lead byte per character.
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  return n;
}

}  // namespace zelta::utf8
