// A strict little JSON reader for the tests that parse what the commands write.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zelta::testing {

struct Json {
  enum class Kind { null, boolean, number, string, array, object } kind = Kind::null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::map<std::string, Json> members;

  // A member of an object; fails the test (and gives null) when there is none.
  const Json& operator[](const std::string& key) const;
  bool is_null() const { return kind == Kind::null; }
};

// The whole text as one JSON value (RFC 8259); fails the test on anything else.
Json parse_json(const std::string& text);

}  // namespace zelta::testing
