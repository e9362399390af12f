/*
 * Splits CSV text into records in one pass, with a single offset that moves over fields, commas
 * and CRLFs. The first break of the format fails the running test and gives back an empty result,
 * so no half-read table reaches the caller.
 */
#include "csv_reader.hpp"

#include <gtest/gtest.h>

namespace zelta::testing {

Records parse_csv(const std::string& text) {
  Records out;
  std::vector<std::string> record;
  std::string field;
  std::size_t i = 0;
  auto fail = [&](const char* why) {
    ADD_FAILURE() << why << " at offset " << i;
    return Records{};
  };
  while (i < text.size()) {
    if (text[i] == '"') {
      for (++i;; ++i) {
        if (i >= text.size()) return fail("unterminated quoted field");
        if (text[i] == '"') {
          // A doubled quote is one literal quote and a lone one closes the field: "a""b" reads as
          // a"b.
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
          } else {
            ++i;
            break;
          }
        } else {
          field += text[i];
        }
      }
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != '\r') {
        if (text[i] == '"' || text[i] == '\n') return fail("quote or bare LF in a field");
        field += text[i++];
      }
    }
    record.push_back(std::move(field));
    field.clear();
    if (i < text.size() && text[i] == ',') {
      ++i;
      continue;
    }
    if (text.compare(i, 2, "\r\n") != 0) return fail("a record not ended by CRLF");
    i += 2;
    // The first record sets the width for the rest.
    if (!out.empty() && record.size() != out[0].size()) return fail("a ragged record");
    out.push_back(std::move(record));
    record.clear();
  }
  return out;
}

}  // namespace zelta::testing
