// The file kinds: every header the writers build is recognised as the kind that wrote
// it, and the two Hv parameter lines stay apart by the one blank that tells them apart.
#include "formats/file_kind.hpp"

#include <gtest/gtest.h>

#include "formats/deviation_format.hpp"
#include "formats/fit_report_format.hpp"
#include "formats/parameter_lines.hpp"
#include "formats/statistics_format.hpp"
#include "formats/table_format.hpp"

namespace zelta {
namespace {

// The cast assigns Tc, Pc and om through the base class in one step and leaves the other members
// of the component at their defaults; MW is then set on its own.
Component heptane() {
  Component c;
  static_cast<CriticalParameters&>(c) = {540.2, 20551.69, 0.35};
  c.MW = 100.2;
  return c;
}

// Looks at no more than three lines. A shorter header leaves the remaining strings empty, as the
// one-line cases need.
std::optional<FileKind> kind_of(const std::vector<std::string>& lines) {
  std::string first[3];
  for (std::size_t i = 0; i < 3 && i < lines.size(); ++i) first[i] = lines[i];
  return kind_of_first_lines(first);
}

TEST(Formats, EveryHeaderIsRecognisedAsTheKindThatWroteIt) {
  const Component c = heptane();
  const UnitSettings u;
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::optional<FileKind> kind;
  };
  // The last two cases must give no kind. The very last has a plausible comment line and a Pc,
  // which shows that these alone do not make a file one of ours.
  const Case cases[] = {
      {"VP table", table_header_lines(FileKind::vp_table, "d", c, u), FileKind::vp_table},
      {"Hv table", table_header_lines(FileKind::hv_table, "d", c, u), FileKind::hv_table},
      {"VP residuals", deviation_header_lines(FileKind::vp_deviation, false, "d", c, u),
       FileKind::vp_deviation},
      {"VP relative", deviation_header_lines(FileKind::vp_deviation, true, "d", c, u),
       FileKind::vp_deviation},
      {"Hv residuals", deviation_header_lines(FileKind::hv_deviation, false, "d", c, u),
       FileKind::hv_deviation},
      {"Hv relative", deviation_header_lines(FileKind::hv_deviation, true, "d", c, u),
       FileKind::hv_deviation},
      {"statistics", statistics_header_lines("d"), FileKind::statistics},
      {"fit report", {std::string(kFitReportComments), "", " d"}, FileKind::fit_report},
      {"a data file", {"n-heptane", "from a handbook", "t P set"}, std::nullopt},
      {"comments without parameters", {" Comments: d", " Pc = 1", ""}, std::nullopt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(kind_of(k.lines), k.kind);
  }
}

TEST(Formats, TheHvParameterLinesDifferByTheBlankInTcAlone) {
  std::string table = parameters_line(FileKind::hv_table, heptane());
  const std::string deviation = parameters_line(FileKind::hv_deviation, heptane());
  // Pins the column first: with "Tc[K]" at 12, position 14 lies between "Tc" and "[K]", so the
  // insertion yields "Tc [K]". If the line's start were reworded, the blank would land elsewhere
  // and the comparison would mislead.
  ASSERT_EQ(table.find("Tc[K]"), 12u);
  table.insert(14, " ");
  EXPECT_EQ(table, deviation);
}

TEST(Formats, AByteOrderMarkIsDroppedOnlyAtTheStart) {
  std::string line = std::string(kByteOrderMark) + " Comments: d";
  // The line is changed in place and the result tells whether a mark was removed, so a second call
  // on the same line finds nothing.
  EXPECT_TRUE(drop_byte_order_mark(line));
  EXPECT_EQ(line, " Comments: d");
  EXPECT_FALSE(drop_byte_order_mark(line));
  // A mark further along is part of the user's comment and does not count as a byte order mark.
  std::string inside = " Comments: " + std::string(kByteOrderMark);
  EXPECT_FALSE(drop_byte_order_mark(inside));
}

}  // namespace
}  // namespace zelta
