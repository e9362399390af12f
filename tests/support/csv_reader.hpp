// A strict reader of the CSV the commands write, for the tests that read it back.
#pragma once

#include <string>
#include <vector>

namespace zelta::testing {

using Records = std::vector<std::vector<std::string>>;

// RFC 4180, strictly: CRLF after every record, fields quoted or free of quotes, commas
// and line ends, the same number of fields in every record. Fails the test otherwise.
Records parse_csv(const std::string& text);

}  // namespace zelta::testing
