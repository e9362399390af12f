// The components of ZELTA.DAT as the commands and the module read them: records checked
// as they are read, and one lookup by index or by a name as people type it.
#include "api/components.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "session_harness.hpp"

namespace zelta::api {
namespace {

using testing::kDatHeader;
using testing::WorkDir;

// Writes the given records behind the standard header to ZELTA.DAT in the current directory and
// reads them back through ZeltaDat, so the tests exercise the real parser and then find_component
// on its result. Each test creates its WorkDir before calling this. A record that parses but
// cannot be a fluid stays in the list with a refusal text, while one that cannot be parsed ends
// the list and leaves its message in stop.
ComponentFile file_of(const std::string& records) {
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before it is opened for reading.
  std::ofstream("ZELTA.DAT") << kDatHeader << records;
  std::string error;
  auto dat = ZeltaDat::open("ZELTA.DAT", error);
  if (!dat) throw std::runtime_error("the fixture ZELTA.DAT cannot be opened: " + error);
  return read_component_file(*dat, "ZELTA.DAT");
}

const std::string kRecords =
    "   1   190.564   34762.47  0.01374   90.693    16.043  'Methane'\n"        // line 9
    "   7   540.200   20522.46  0.34891  182.601   100.205  'n-Heptane'\n"      // 10
    "   8   568.700   18539.95  0.39598  216.420   114.232  'n-Octane'\n"       // 11
    "  17   736.000   10097.12  0.77103  295.120   240.475  'n-Heptadecane'\n"  // 12
    " 107   572.100   26221.16  0.24065  146.550    98.189  'Methylcyclohexane'\n"
    " 113   543.800   19214.67  0.30248  165.790   114.232  'Isooctane (2,2,4-Trimethylpentane)'\n"
    " 120   500       0         0.3      100        50      'No pressure'\n"  // 15
    " 150   600       20000     0.5      250       120      'First'\n"        // 16
    " 150   610       21000     0.6      260       130      'Second'\n";      // 17

TEST(ApiComponents, RecordsThatCannotBeAFluidAreRefusedWithTheirLine) {
  WorkDir work(false);
  const ComponentFile file = file_of(kRecords);
  ASSERT_EQ(file.records.size(), 9u);
  EXPECT_EQ(file.stop, "");
  std::vector<std::string> refusals;
  for (const auto& c : file.records)
    if (!c.refusal.empty()) refusals.push_back(c.refusal);
  // Both records of a duplicated index are refused, each naming the other's line; neither wins by
  // coming first.
  EXPECT_EQ(refusals,
            (std::vector<std::string>{
                "ZELTA.DAT, line 15: the record cannot be used (Pc = 0 torr: not above 0).",
                "ZELTA.DAT, line 16: the record cannot be used (index 150 is also on line 17).",
                "ZELTA.DAT, line 17: the record cannot be used (index 150 is also on line 16)."}));
}

TEST(ApiComponents, FoundByIndexOrByANameAsPeopleTypeIt) {
  WorkDir work(false);
  const ComponentFile file = file_of(kRecords);
  struct Case {
    const char* key;
    std::int32_t index;
  };
  // Case and blanks do not count, the leading "n-" may be left out, and C7 stands for the n-alkane
  // of seven carbons. A beginning is enough if only one name has it. "octane" gives 8 and not 113,
  // since Isooctane merely ends with it.
  const Case cases[] = {
      {"7", 7},
      {" +7 ", 7},
      {"n-Heptane", 7},
      {"N-HEPTANE", 7},
      {" n - heptane ", 7},
      {"heptane", 7},
      {"n-C7", 7},
      {"C7", 7},
      {"nc7", 7},
      {"isooctane", 113},
      {"2,2,4-trimethylpentane", 113},
      {"Isooctane (2,2,4-Trimethylpentane)", 113},
      {"methylc", 107},
      {"octane", 8},
      {"heptad", 17},
      {"Methane", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(find_component(file, c.key).record.index, c.index);
  }
  // An integer key is an index as well, and the record found keeps its full name, parentheses
  // included.
  EXPECT_EQ(find_component(file, std::int64_t{113}).record.NAME,
            "Isooctane (2,2,4-Trimethylpentane)");
}

TEST(ApiComponents, NoneSeveralOrAnUnusableOneIsRefusedByKind) {
  WorkDir work(false);
  const ComponentFile file = file_of(kRecords);
  struct Case {
    const char* key;
    ErrorKind kind;
    const char* message;
  };
  // No match is not_found, several matches are usage, and a match on an unusable record is
  // malformed with that record's own refusal. Twenty nines do not fit in 64 bits, so that key is
  // reported as a name, while -3 is still an index. An empty key matches nothing, although every
  // name begins with it.
  const Case cases[] = {
      {"999", ErrorKind::not_found, "no component 999 in ZELTA.DAT"},
      {"-3", ErrorKind::not_found, "no component -3 in ZELTA.DAT"},
      {"99999999999999999999", ErrorKind::not_found,
       "no component named '99999999999999999999' in ZELTA.DAT"},
      {"benzene", ErrorKind::not_found, "no component named 'benzene' in ZELTA.DAT"},
      {"", ErrorKind::not_found, "no component named '' in ZELTA.DAT"},
      {"meth", ErrorKind::usage,
       "ZELTA.DAT: 'meth' names 2 components: 1 Methane, 107 Methylcyclohexane; give more "
       "of the name, or the index"},
      {"hept", ErrorKind::usage,
       "ZELTA.DAT: 'hept' names 2 components: 7 n-Heptane, 17 n-Heptadecane; give more of "
       "the name, or the index"},
      {"120", ErrorKind::malformed,
       "ZELTA.DAT, line 15: the record cannot be used (Pc = 0 torr: not above 0)."},
      {"no pressure", ErrorKind::malformed,
       "ZELTA.DAT, line 15: the record cannot be used (Pc = 0 torr: not above 0)."},
      {"150", ErrorKind::malformed,
       "ZELTA.DAT, line 16: the record cannot be used (index 150 is also on line 17)."},
      {"second", ErrorKind::malformed,
       "ZELTA.DAT, line 17: the record cannot be used (index 150 is also on line 16)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    try {
      (void)find_component(file, c.key);
      // Reached only when no Error was thrown. The failure is not fatal, so the remaining keys are
      // still tried.
      ADD_FAILURE() << "found";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), c.kind);
      // Made a string so that the texts are compared; two char pointers would be compared by
      // address.
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// A record that cannot be read ends the reading: an index before it is found, anything
// else is refused with that record's line, since a name past it is not known.
TEST(ApiComponents, ARecordThatCannotBeReadStopsWhatItHides) {
  WorkDir work(false);
  const ComponentFile file = file_of(
      "   7   540.200   20522.46  0.34891  182.601   100.205  'n-Heptane'\n"
      "   8   568.700   x  0.39598  216.420   114.232  'n-Octane'\n");
  ASSERT_EQ(file.records.size(), 1u);
  EXPECT_EQ(find_component(file, "7").record.index, 7);
  const std::string stop =
      "ZELTA.DAT, line 10: the record cannot be read (seven values, the name in apostrophes).";
  EXPECT_EQ(file.stop, stop);
  // "heptane" is refused although n-Heptane was read, because an unread record might match it too;
  // index 7 above is still answered.
  for (const char* key : {"8", "heptane", "n-octane"}) {
    SCOPED_TRACE(key);
    try {
      (void)find_component(file, key);
      ADD_FAILURE() << "found";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::malformed);
      EXPECT_EQ(std::string(e.what()), stop);
    }
  }
}

}  // namespace
}  // namespace zelta::api
