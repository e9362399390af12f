/*
 * Parses a JSON text into a tree of Json values for tests to inspect, and records a test failure
 * when the text is malformed or a requested member is absent. parse_json() runs a
 * recursive-descent Parser in which value() looks at the next character and hands over to the
 * matching reader, calling itself for array items and object members. The readers share one offset
 * into the text and return false on an error, which unwinds the recursion.
 */
#include "json_reader.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zelta::testing {
namespace {

// Keeps a reference to the text, which must outlive the parser.
class Parser {
 public:
  explicit Parser(const std::string& t) : t_(t) {}

  bool whole(Json& out) {
    if (!value(out)) return false;
    space();
    return i_ == t_.size() || fail("text after the value");
  }

 private:
  // Only the first error is reported. The callers further out fail in turn as the recursion
  // unwinds, and their vaguer messages are dropped.
  bool fail(const char* why) {
    if (ok_) ADD_FAILURE() << "JSON: " << why << " at offset " << i_;
    ok_ = false;
    return false;
  }
  void space() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t'))
      ++i_;
  }
  bool literal(const char* word) {
    const std::string w(word);
    if (t_.compare(i_, w.size(), w) != 0) return fail("unknown literal");
    i_ += w.size();
    return true;
  }
  // Appends to out, so the caller passes an empty string, and has checked that a character is left
  // to read.
  bool string(std::string& out) {
    if (t_[i_] != '"') return fail("expected a string");
    for (++i_; i_ < t_.size(); ++i_) {
      const char c = t_[i_];
      if (c == '"') {
        ++i_;
        return true;
      }
      // Without the cast, bytes of UTF-8 text from 0x80 up would be negative where char is signed
      // and count as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (++i_ >= t_.size()) break;
      switch (t_[i_]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u': {
          if (i_ + 4 >= t_.size()) return fail("short \\u escape");
          const long cp = std::strtol(t_.substr(i_ + 1, 4).c_str(), nullptr, 16);
          // The tests only need to see that an escape was there.
          out += cp < 0x80 ? static_cast<char>(cp) : '?';
          // Skips the four digits; the loop's own increment steps past the last of them.
          i_ += 4;
          break;
        }
        default: return fail("unknown escape");
      }
    }
    return fail("unterminated string");
  }
  bool number(double& out) {
    const std::size_t start = i_;
    if (t_[i_] == '-') ++i_;
    auto digits = [&] {
      const std::size_t from = i_;
      while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') ++i_;
      return i_ > from;
    };
    // A leading zero stands alone: of 012 only the 0 is taken, and the caller then rejects the 12
    // that follows.
    if (i_ < t_.size() && t_[i_] == '0')
      ++i_;
    else if (!digits())
      return fail("expected a number");
    if (i_ < t_.size() && t_[i_] == '.') {
      ++i_;
      if (!digits()) return fail("no digit after the point");
    }
    if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
      ++i_;
      if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
      if (!digits()) return fail("no digit in the exponent");
    }
    out = std::strtod(t_.substr(start, i_ - start).c_str(), nullptr);
    return true;
  }
  bool value(Json& out) {
    space();
    if (i_ >= t_.size()) return fail("unexpected end");
    const char c = t_[i_];
    // For null, out keeps the state it was created with.
    if (c == 'n') return literal("null");
    if (c == 't' || c == 'f') {
      out.kind = Json::Kind::boolean;
      out.boolean = c == 't';
      return literal(c == 't' ? "true" : "false");
    }
    if (c == '"') {
      out.kind = Json::Kind::string;
      return string(out.text);
    }
    if (c == '[') {
      out.kind = Json::Kind::array;
      ++i_;
      space();
      // The empty array is handled before the loop, so a comma must be followed by a value: [1,]
      // fails as "expected a number".
      if (i_ < t_.size() && t_[i_] == ']') return ++i_, true;
      for (;;) {
        if (!value(out.items.emplace_back())) return false;
        space();
        if (i_ < t_.size() && t_[i_] == ',') {
          ++i_;
          continue;
        }
        if (i_ < t_.size() && t_[i_] == ']') return ++i_, true;
        return fail("expected , or ]");
      }
    }
    if (c == '{') {
      out.kind = Json::Kind::object;
      ++i_;
      space();
      if (i_ < t_.size() && t_[i_] == '}') return ++i_, true;
      for (;;) {
        space();
        std::string key;
        if (i_ >= t_.size() || !string(key)) return fail("expected a member name");
        // Checked before members[key] below, which would create the entry.
        if (out.members.count(key)) return fail("a member named twice");
        space();
        if (i_ >= t_.size() || t_[i_] != ':') return fail("expected :");
        ++i_;
        if (!value(out.members[key])) return false;
        space();
        if (i_ < t_.size() && t_[i_] == ',') {
          ++i_;
          continue;
        }
        if (i_ < t_.size() && t_[i_] == '}') return ++i_, true;
        return fail("expected , or }");
      }
    }
    // Whatever starts no other kind of value ends up here, and number() rejects it if it is not
    // one.
    out.kind = Json::Kind::number;
    return number(out.number);
  }

  const std::string& t_;
  std::size_t i_ = 0;
  bool ok_ = true;
};

}  // namespace

const Json& Json::operator[](const std::string& key) const {
  // Static, so the reference returned for an absent member stays valid and a chained lookup can go
  // on, reporting each missing step.
  static const Json none;
  const auto it = members.find(key);
  if (it != members.end()) return it->second;
  ADD_FAILURE() << "JSON: no member " << key;
  return none;
}

Json parse_json(const std::string& text) {
  Json out;
  // The result can be dropped because fail() has already marked the test; out then holds what was
  // read before the error.
  Parser(text).whole(out);
  return out;
}

}  // namespace zelta::testing
