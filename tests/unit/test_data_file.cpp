// Data files: three comment lines, then records of temperature, value and index.
#include "files/data_file.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include <vector>
#include "text/lines.hpp"

namespace zelta {
namespace {

using End = DataFileReader::End;

// The defaults describe a reader that has not started, so a field that read() fails to set shows
// up in a comparison.
struct Read {
  bool header = false;
  std::vector<DataPoint> points;
  End end = End::not_yet;
  int line = 0;
};

// Drives a reader in the order it needs: the comment lines first, then records until next() gives
// none. end() and line() are asked last because they tell why and where the reading stopped. After
// a short header no record is requested.
Read read(const std::string& text) {
  std::istringstream in(text);
  DataFileReader data(in);
  Read r;
  r.header = data.skip_comments();
  if (r.header)
    while (auto p = data.next()) r.points.push_back(*p);
  r.end = data.end();
  r.line = data.line();
  return r;
}

const std::string kHead = "c1\nc2\nc3\n";

TEST(DataFileReader, HowTheDataEnd) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t points;
    End end;
    int line;
  };
  const Case cases[] = {
      {"end of file", kHead + "25 14 1\n50 49 1\n", 2, End::end_of_file, 5},
      {"index 0", kHead + "25 14 1\n0 0 0\n50 49 1\n", 1, End::index_zero, 5},
      {"index 0 on line 4", kHead + "25 14 0\n", 0, End::index_zero, 4},
      {"no data line", kHead, 0, End::end_of_file, 3},
      {"two lines only", "c1\nc2\n", 0, End::short_header, 2},
      {"empty file", "", 0, End::short_header, 0},
      {"text for a number", kHead + "25 14 1\n50 abc 1\n", 1, End::bad_record, 5},
      {"real index", kHead + "25 14 1.0\n", 0, End::bad_record, 4},
      {"index beyond 32 bits", kHead + "25 14 2147483648\n", 0, End::bad_record, 4},
      {"record cut by the end", kHead + "25 14 1\n50 49\n", 1, End::bad_record, 5},
      // A record line past the limit: its values cannot all be read, so the data end
      // there; a line of the limit's length is read whole.
      {"a line past the limit",
       kHead + "25 14 1\n" + std::string(kMaxLineLength - 6, ' ') + "50 49 1\n75 143 1\n", 1,
       End::long_line, 5},
      {"a line of the limit",
       kHead + "25 14 1\n" + std::string(kMaxLineLength - 7, ' ') + "50 49 1\n75 143 1\n", 3,
       End::end_of_file, 6},
      // A comment line is skipped whatever its length.
      {"a comment line past the limit",
       "c1\n" + std::string(kMaxLineLength + 1, 'c') + "\nc3\n25 14 1\n", 1, End::end_of_file, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Read r = read(c.text);
    EXPECT_EQ(r.points.size(), c.points);
    EXPECT_EQ(r.end, c.end);
    EXPECT_EQ(r.line, c.line);
  }
}

TEST(DataFileReader, FreeFormRecords) {
  // Commas, a record split over two lines, extra numbers ignored, CR LF line ends.
  const Read r = read(
      "c1\r\nc2\r\nc3\r\n  25.0, 1.4E+01,  -3\r\n50\t49.5\r\n 2\r\n"
      "75 143 4 99 98\r\n100 349 5\r\n");
  ASSERT_EQ(r.points.size(), 4u);
  EXPECT_DOUBLE_EQ(r.points[0].T, 25.0);
  EXPECT_DOUBLE_EQ(r.points[0].X, 14.0);
  EXPECT_EQ(r.points[0].index, -3);
  EXPECT_DOUBLE_EQ(r.points[1].X, 49.5);
  EXPECT_EQ(r.points[1].index, 2);
  EXPECT_EQ(r.points[2].index, 4);
  EXPECT_DOUBLE_EQ(r.points[3].T, 100);  // 99 98 did not become a record
  EXPECT_EQ(r.end, End::end_of_file);
}

// What a table or deviation file holds for values beyond 1e+-99 reads back.
TEST(DataFileReader, ExponentsBeyond99WithoutTheirLetter) {
  const Read r = read(kHead +
                      "        4.000,      .104137-117,     90\n"
                      "        5.000,     -.567444+100,     90\n");
  ASSERT_EQ(r.points.size(), 2u);
  EXPECT_DOUBLE_EQ(r.points[0].X, 0.104137e-117);
  EXPECT_DOUBLE_EQ(r.points[1].X, -0.567444e100);
  EXPECT_EQ(r.end, End::end_of_file);
}

TEST(DataFileReader, CommentLinesMayHoldAnything) {
  const Read r = read("1 2 3\n, , ,\n'quote\n25 14 1\n");
  ASSERT_EQ(r.points.size(), 1u);
  EXPECT_DOUBLE_EQ(r.points[0].T, 25);
}

}  // namespace
}  // namespace zelta
