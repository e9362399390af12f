/*
 * Loads small data files held in memory and checks the points that come out. read_all_points fills
 * FitPoints straight from a reader, while select_sets goes over the data in one or more passes,
 * hands each kept record to a callback, and the test helper writes those as scratch lines that
 * read_scratch turns into points. Both paths share the stream and reader of a MemoryFile, whose
 * line count and end state the tests look at afterwards. The last test takes the scratch line
 * format by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "files/vp_data.hpp"

namespace zelta {
namespace {

// Three lines, so line k of a test's body is line k + 3 of the file; the line numbers expected
// below count this way.
const char* kComments = "c1\nc2\nc3\n";

// A data file in memory with a reader after its comment lines.
struct MemoryFile {
  // The stream is declared before the reader and so is built first, as the reader is constructed
  // from it.
  explicit MemoryFile(const std::string& body) : in(kComments + body), reader(in) {
    reader.skip_comments();
  }
  bool rewind() {
    // A pass that ran into the end leaves the stream in a failed state, in which seekg would do
    // nothing; clear has to come first. Position 0 lies before the comment lines, so they stand
    // ahead of the next pass again.
    in.clear();
    in.seekg(0);
    return true;
  }
  std::istringstream in;
  DataFileReader reader;
};

// Selects the sets through a scratch file in memory and reads them back.
FitPoints select(MemoryFile& f, const std::vector<std::int32_t>& sets, SetsRead* out = nullptr) {
  std::stringstream scratch;
  const SetsRead read = select_sets(
      f.reader, f.in, [&] { return f.rewind(); }, sets,
      [&](const VpRecord& r) { scratch << scratch_line(r.T, r.P, r.ID) << '\n'; });
  if (out) *out = read;
  FitPoints d;
  // An EXPECT, since a gtest ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(read_scratch(scratch, read.total, d));
  return d;
}

// The signs are kept, so a test can tell a point of set 1 from one marked -1.
std::vector<std::int32_t> ids(const FitPoints& d) {
  std::vector<std::int32_t> out;
  for (std::size_t j = 0; j < d.size(); ++j) out.push_back(d[j].ID);
  return out;
}

// Line i holds T = 100 + i and P = 10 + i, so T tells which line a point came from and no pressure
// is at or below zero.
std::string lines_of(int n, int id = 1) {
  std::string body;
  for (int i = 0; i < n; ++i)
    body +=
        std::to_string(100 + i) + " " + std::to_string(10 + i) + " " + std::to_string(id) + "\n";
  return body;
}

// Commas, blanks and leading blanks all separate, and words after the third value are passed over.
// A negative integer keeps its sign in ID and gives weight 0.
TEST(ReadAllPoints, StoresRecordsWithWeightsAndLogs) {
  MemoryFile f("300 760 3\n310, 800 , -3\n  320 900 2 trailing words\n");
  FitPoints d;
  EXPECT_EQ(read_all_points(f.reader, d), 0);
  EXPECT_EQ(f.reader.end(), DataFileReader::End::end_of_file);
  ASSERT_EQ(static_cast<int>(d.size()), 3);
  EXPECT_EQ(ids(d), (std::vector<std::int32_t>{3, -3, 2}));
  EXPECT_EQ(d.weight(1), 0.0);
  EXPECT_EQ(d.weight(2), 1.0);
  EXPECT_EQ(d[2].T, 320.0);
  EXPECT_EQ(d[0].P, 760.0);
}

TEST(ReadAllPoints, EndsAtZeroEndOfFileOrAnUnreadableRecord) {
  using End = DataFileReader::End;
  struct Case {
    const char* what;
    std::string body;
    int M;
    End end;
    int line;  // where the data ended
  };
  const Case cases[] = {
      {"zero on the fourth line", "300 760 0\n310 800 1\n320 900 1\n", 0, End::index_zero, 4},
      {"zero later", "300 760 1\n310 800 1\n320 900 0\n330 1000 1\n", 2, End::index_zero, 6},
      {"empty body", "", 0, End::end_of_file, 3},
      {"record split over two lines", "300 760\n3\n310 800 1\n", 2, End::end_of_file, 6},
      {"empty lines among the data", "300 760 1\n\n\n310 800 1\n", 2, End::end_of_file, 7},
      {"a record cut by the end", "300 760 1\n310 800\n", 1, End::bad_record, 5},
      {"text for a number", "300 760 1\n310 abc 1\n320 900 1\n", 1, End::bad_record, 5},
      {"a real for the integer", "300 760 1\n310 800 1.5\n", 1, End::bad_record, 5},
      {"a bad temperature", "300 760 1\n310 800 1\nx 900 1\n", 2, End::bad_record, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFile f(c.body);
    FitPoints d;
    // 0 means no bad pressure was met; an unreadable record shows only in the reader's end state.
    EXPECT_EQ(read_all_points(f.reader, d), 0);
    EXPECT_EQ(static_cast<int>(d.size()), c.M);
    EXPECT_EQ(f.reader.end(), c.end);
    EXPECT_EQ(f.reader.line(), c.line);
  }
}

TEST(ReadAllPoints, ASplitRecordTakesTheIntegerFromTheNextLine) {
  MemoryFile f("300 760\n3\n");
  FitPoints d;
  read_all_points(f.reader, d);
  ASSERT_EQ(static_cast<int>(d.size()), 1);
  EXPECT_EQ(d[0].T, 300.0);
  EXPECT_EQ(d[0].P, 760.0);
  EXPECT_EQ(d[0].ID, 3);
}

TEST(ReadAllPoints, NamesTheLineOfAPressureAtOrBelowZero) {
  for (const char* p : {"0", "-5", "0.0"}) {
    SCOPED_TRACE(p);
    MemoryFile f(std::string("300 760 1\n310 ") + p + " 1\n");
    FitPoints d;
    EXPECT_EQ(read_all_points(f.reader, d), 5);
    EXPECT_EQ(static_cast<int>(d.size()), 1);
  }
}

TEST(ReadPoints, BothChoicesStoreTheFirst300Of301) {
  {
    MemoryFile f(lines_of(301));
    FitPoints d;
    read_all_points(f.reader, d);
    EXPECT_EQ(static_cast<int>(d.size()), 300);
    EXPECT_EQ(d[299].T, 399.0);
  }
  {
    MemoryFile f(lines_of(301));
    SetsRead r;
    const FitPoints d = select(f, {1}, &r);
    // The scratch copy stops at the points the fit uses.
    EXPECT_EQ(r.total, 300);
    EXPECT_EQ(static_cast<int>(d.size()), 300);
    EXPECT_EQ(d[299].T, 399.0);
  }
}

TEST(SelectSets, GroupsInTheOrderTypedAndKeepsFileOrderWithinASet) {
  // Integers 1, 2, -1, 2, 1 selected as 2, 1: points 2, 2, 1, -1, 1.
  MemoryFile f("301 11 1\n302 12 2\n303 13 -1\n304 14 2\n305 15 1\n");
  // Set 1 also takes the records marked -1. The first set typed gives 302 and 304, the second 301,
  // 303 and 305, with 303 the point of weight 0 at index 3.
  const FitPoints d = select(f, {2, 1});
  EXPECT_EQ(ids(d), (std::vector<std::int32_t>{2, 2, 1, -1, 1}));
  std::vector<double> T;
  for (std::size_t j = 0; j < d.size(); ++j) T.push_back(d[j].T);
  EXPECT_EQ(T, (std::vector<double>{302, 304, 301, 303, 305}));
  EXPECT_EQ(d.weight(3), 0.0);
  EXPECT_EQ(d.weight(2), 1.0);
}

TEST(SelectSets, TakesASetTwiceAndNothingForUnknownZeroOrNegativeSets) {
  {
    MemoryFile f("301 11 1\n302 12 2\n303 13 1\n");
    // Two records of set 1, taken once for each time it is typed, make four points.
    EXPECT_EQ(ids(select(f, {1, 1})), (std::vector<std::int32_t>{1, 1, 1, 1}));
  }
  {
    MemoryFile f("301 11 1\n302 12 -2\n");
    // Typing -2 selects nothing even though the file holds a -2; such a record comes only with set
    // 2.
    EXPECT_EQ(select(f, {7, 0, -2, -1}).size(), 0u);
  }
  {
    // The integer 0 ends the data, so the record at 303 is never reached.
    MemoryFile f("301 11 1\n302 12 0\n303 13 1\n");
    EXPECT_EQ(ids(select(f, {1})), (std::vector<std::int32_t>{1}));
  }
}

TEST(SelectSets, RoundsToNineDigitsOnTheWayThroughTheScratchFile) {
  // 373.1234567891 is written as .373123457E+03 and 1234.56789012 as .123456789E+04. Reading those
  // digits gives the same doubles as the short literals below, so exact comparison holds.
  MemoryFile f("373.1234567891 1234.56789012 1\n-40.00000000049 1e-5 1\n");
  const FitPoints d = select(f, {1});
  ASSERT_EQ(static_cast<int>(d.size()), 2);
  EXPECT_EQ(d[0].T, 373.123457);
  EXPECT_EQ(d[0].P, 1234.56789);
  EXPECT_EQ(d[1].T, -40.0);
  EXPECT_EQ(d[1].P, 1e-5);
}

TEST(SelectSets, StopsAtAPressureOfAStoredPoint) {
  MemoryFile f("301 11 1\n302 0 2\n303 -1 1\n");
  SetsRead r;
  select(f, {2}, &r);
  EXPECT_EQ(r.bad_pressure_line, 5);
  MemoryFile g("301 11 1\n302 0 2\n303 14 1\n");
  select(g, {1}, &r);
  EXPECT_EQ(r.bad_pressure_line, 0);
  EXPECT_EQ(r.total, 2);
}

// Every pass ends at the unreadable record; the first reader keeps where.
TEST(SelectSets, EveryPassStopsAtAnUnreadableRecord) {
  MemoryFile f("301 11 1\n302 12 2\n303 x 1\n304 14 1\n");
  const FitPoints d = select(f, {1, 2});
  EXPECT_EQ(ids(d), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(f.reader.end(), DataFileReader::End::bad_record);
  EXPECT_EQ(f.reader.line(), 6);
}

// The scratch copy takes only the 300 points the fit uses, yet the first pass still
// reads to the end of the data, whose end the screen reports.
TEST(SelectSets, CopiesNoMoreThanTheFitUses) {
  struct Case {
    const char* what;
    std::string body;
    std::vector<std::int32_t> sets;
    int rewinds;
    DataFileReader::End end;
  };
  const Case cases[] = {
      {"one set of 400", lines_of(400), {1}, 0, DataFileReader::End::end_of_file},
      {"a full first pass needs no second",
       lines_of(301) + "1 x 1\n",
       {1, 1},
       0,
       DataFileReader::End::bad_record},
      {"the second pass stops at 300",
       lines_of(200, 1) + lines_of(200, 2),
       {1, 2},
       1,
       DataFileReader::End::end_of_file},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFile f(c.body);
    int kept = 0, rewinds = 0;
    const SetsRead read = select_sets(
        f.reader, f.in, [&] { return ++rewinds, f.rewind(); }, c.sets,
        [&](const VpRecord&) { ++kept; });
    EXPECT_EQ(kept, kMaxFitPoints);
    EXPECT_EQ(read.total, kMaxFitPoints);
    EXPECT_EQ(rewinds, c.rewinds);
    EXPECT_EQ(f.reader.end(), c.end);
  }
}

TEST(ScratchLine, IsColumnExactAndReadsBack) {
  // The mantissa lies below 1, so 373.15 becomes .37315 with exponent 3.
  EXPECT_EQ(scratch_line(373.15, 760.0, -12), "   .373150000E+03   .760000000E+03     -12");
  // 1e-120 is .1 times ten to the -119; the three-digit exponent takes the place of the E, which
  // keeps the column width. A ten-digit integer makes the line longer instead of losing digits.
  EXPECT_EQ(scratch_line(1e-120, -2.5, 1234567890),
            "   .100000000-119  -.250000000E+01 1234567890");
  double T = 0, P = 0;
  std::int32_t ID = 0;
  ASSERT_TRUE(parse_scratch_line(scratch_line(1e-120, -2.5, 1234567890), T, P, ID));
  EXPECT_EQ(T, 1e-120);
  EXPECT_EQ(P, -2.5);
  EXPECT_EQ(ID, 1234567890);
  // Two values without the integer are refused.
  EXPECT_FALSE(parse_scratch_line("  .1E+01  .2E+01", T, P, ID));
}

}  // namespace
}  // namespace zelta
