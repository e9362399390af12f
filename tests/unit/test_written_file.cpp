// The readers of every file kind: recognised by layout, every number read back equal
// to the value of its printed digits, and a clear line number where a file is wrong.
#include "files/written_file.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "session_harness.hpp"

namespace zelta {
namespace {

using testing::fixture_dir;
using testing::sessions_dir;
using testing::WorkDir;

// A copy of one call to the sink that owns its text, so it stays valid after the reader is done.
// text and value run in parallel, one entry per cell; grid stays -1 for a point.
struct Row {
  std::vector<std::string> text;
  std::vector<double> value;
  int line = 0;
  int grid = -1;
};

// Keeps what the reader delivers in order of arrival, with points and grid lines in separate lists
// so that each can be counted and indexed alone.
class Collect : public RowSink {
 public:
  void point(std::span<const Cell> cells, int line) override {
    rows.push_back(make(cells, line, -1));
  }
  void grid_line(int grid, std::span<const Cell> cells, int line) override {
    grids.push_back(make(cells, line, grid));
  }
  std::vector<Row> rows, grids;

 private:
  // Each cell adds to both vectors, which keeps them of equal length; expect_round_trip relies on
  // that when it uses one index for both.
  static Row make(std::span<const Cell> cells, int line, int grid) {
    Row r;
    for (const Cell& c : cells) {
      r.text.emplace_back(c.text);
      r.value.push_back(c.value);
    }
    r.line = line;
    r.grid = grid;
    return r;
  }
};

// In the tests r.rows.rows are the points and r.rows.grids the grid lines.
struct Read {
  ReadResult result;
  Collect rows;
};

// The reader fills the sink held in the returned value, so a test has the verdict and the rows
// side by side.
Read read(const std::filesystem::path& path) {
  Read r;
  r.result = read_written_file(path.string(), r.rows);
  return r;
}

// Line n of the file is element n - 1, without its newline.
std::vector<std::string> file_lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Every cell of every row stands in its line as printed and holds the value of its
// digits; a field of asterisks holds no value.
void expect_round_trip(const std::filesystem::path& path, const std::vector<Row>& rows) {
  const auto lines = file_lines(path);
  for (const Row& row : rows) {
    // Line numbers count from 1 and must be in range before they index the lines. A failed ASSERT
    // here leaves this helper only; the calling test runs on.
    ASSERT_GE(row.line, 1);
    ASSERT_LE(row.line, static_cast<int>(lines.size()));
    std::size_t at = 0;
    for (std::size_t i = 0; i < row.text.size(); ++i) {
      SCOPED_TRACE(path.filename().string() + " line " + std::to_string(row.line) + ": " +
                   row.text[i]);
      // The search starts where the cell before ended, so the cells must stand in the order given,
      // and two cells with the same text must be found at two places.
      const auto found = lines[row.line - 1].find(row.text[i], at);
      ASSERT_NE(found, std::string::npos);
      at = found + row.text[i].size();
      // True when the text has nothing but asterisks; such a cell must hold NaN.
      if (row.text[i].find_first_not_of('*') == std::string::npos)
        EXPECT_TRUE(std::isnan(row.value[i]));
      else {
        std::string unread;
        // Compared exactly, with no tolerance, against the harness's own reading of the same
        // digits, which must also leave unread empty.
        EXPECT_EQ(row.value[i], testing::printed_value(row.text[i], &unread));
        EXPECT_EQ(unread, "") << row.text[i];
      }
    }
  }
}

TEST(WrittenFile, RecognisesEveryKindByItsLayout) {
  struct Case {
    std::filesystem::path path;
    FileKind kind;
    // 0 leaves the number of points unchecked.
    std::size_t points;
    const char* t_label;
    // Compared with the brackets and the blanks inside them, as in "[bar ]"; it is empty where the
    // file has no unit for the value.
    const char* value_label;
  };
  const auto s = sessions_dir();
  const Case cases[] = {
      {s / "vp_table.files/VPK.TXT", FileKind::vp_table, 5, "[K]", "[torr]"},
      {s / "vp_table_fahrenheit_psia.files/VPF.TXT", FileKind::vp_table, 0, "[F]", "[psia]"},
      {s / "hv_table.files/HVF.TXT", FileKind::hv_table, 4, "[F]", "[BTU/lbm ]"},
      {s / "vp_deviations.files/REL.TXT", FileKind::vp_deviation, 7, "[C]", ""},
      {s / "vp_deviations.files/RESKPA.TXT", FileKind::vp_deviation, 2, "[C]", "[kPa ]"},
      {s / "hv_deviations.files/HREL.TXT", FileKind::hv_deviation, 0, "[C]", ""},
      {s / "hv_deviations.files/HRES.TXT", FileKind::hv_deviation, 0, "[C]", "[ kJ/mol ]"},
      {s / "statistics_option.files/S5.TXT", FileKind::statistics, 0, "", ""},
      {fixture_dir() / "plot/two_grids.rep", FileKind::fit_report, 12, "[C]", "[torr]"},
      {s / "fit_kelvin_bar.files/hepkb.rep", FileKind::fit_report, 10, "[K]", "[bar ]"},
      {s / "vp_deviations.setup/VPDATA.TXT", FileKind::data_file, 7, "", ""},
      {fixture_dir() / "ZELTA.DAT", FileKind::zelta_dat, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    const Read r = read(c.path);
    // ASSERT, since info is dereferenced next; the message shows the line and reason of the
    // failure.
    ASSERT_TRUE(r.result.info) << failure_message(c.path.string(), r.result.failure);
    const FileInfo& info = *r.result.info;
    EXPECT_EQ(info.kind, c.kind);
    if (c.points) { EXPECT_EQ(r.rows.rows.size(), c.points); }
    EXPECT_EQ(info.t_label, c.t_label);
    EXPECT_EQ(info.value_label, c.value_label);
    // The number of columns must equal the number of cells in the first point. Without points the
    // size is compared with itself, so the check passes.
    EXPECT_EQ(info.columns.size(),
              r.rows.rows.empty() ? info.columns.size() : r.rows.rows[0].text.size());
  }
}

// Every output the sessions' goldens hold was written by the program's own writers:
// each one reads, and each of its numbers reads back as printed.
TEST(WrittenFile, EveryGoldenOutputReadsBackAsPrinted) {
  int files = 0;
  for (const auto& dir : std::filesystem::directory_iterator(sessions_dir())) {
    // Directories with other endings, such as .setup, hold no outputs to check.
    if (dir.path().extension() != ".files") continue;
    for (const auto& file : std::filesystem::directory_iterator(dir.path())) {
      // Below, rfind from position 0 compares only the start of the name, so each name that begins
      // with A_NAME is left out.
      const std::string name = file.path().filename().string();
      // Files the sessions start from or create empty, not written by a writer.
      if (name == "EXISTS.TXT" || name == "old.rep" || name.rfind("A_NAME", 0) == 0) continue;
      SCOPED_TRACE(file.path().string());
      const Read r = read(file.path());
      // A file that cannot be read ends the whole test here, while a number that differs in the
      // round trip is reported and the loop goes on.
      ASSERT_TRUE(r.result.info) << failure_message(name, r.result.failure);
      expect_round_trip(file.path(), r.rows.rows);
      expect_round_trip(file.path(), r.rows.grids);
      ++files;
    }
  }
  // Guards against passing with nothing checked, as the loops would if the directories held no
  // outputs.
  EXPECT_GT(files, 30);
}

// A table from the program's own writer down to 20 K, where the pressure needs the
// exponent beyond -99 that takes the letter's place.
TEST(WrittenFile, ATableOfTheProgramReadsBackToTheLastDigit) {
  // Made before the session runs, because X.TXT is looked up under its path afterwards.
  WorkDir dir;
  const auto result = testing::run_session(testing::lines(
      {"-3", "1", "X.TXT", "8", "3000", "2", "20", "30", "18", "0", "low temperatures", "-1"}));
  ASSERT_EQ(result.status, 0);
  const Read r = read(dir.path() / "X.TXT");
  ASSERT_TRUE(r.result.info);
  ASSERT_EQ(r.rows.rows.size(), 19u);
  // Stands for .839552 times ten to the -149. An ordinary number parser would stop before the
  // minus sign and give .839552, so the reader has to know this form; the text keeps it as
  // printed.
  EXPECT_EQ(r.rows.rows[0].text[1], ".839552-149");
  EXPECT_EQ(r.rows.rows[0].value[1], 0.839552e-149);
  EXPECT_EQ(r.result.info->TC.value, 568.7);
  // Equal to the 18676.5 that the digits stand for, compared exactly.
  EXPECT_EQ(r.result.info->PC.value, 0.186765e5);
  EXPECT_EQ(r.result.info->description, "low temperatures");
  expect_round_trip(dir.path() / "X.TXT", r.rows.rows);
}

TEST(WrittenFile, StatisticsKeepEveryFigureAndTheFieldsThatOverflowed) {
  const auto s = sessions_dir() / "statistics_option.files";
  {
    const Read r = read(s / "SIDS.TXT");
    ASSERT_TRUE(r.result.info);
    const Statistics& st = *r.result.info->statistics;
    EXPECT_EQ(st.N.value, 5);
    // The exponent letter may also be D, and the text keeps it.
    EXPECT_EQ(st.RMS.text, ".2646D+01");
    ASSERT_EQ(st.sets.size(), 4u);
    EXPECT_EQ(st.sets[0].id.value, -7);
    // A set number too wide for its seven places is printed as asterisks: the set still counts
    // among the four, its text stays, and its value is NaN.
    EXPECT_EQ(st.sets[3].id.text, "*******");
    EXPECT_TRUE(std::isnan(st.sets[3].id.value));
    EXPECT_EQ(st.sets[2].BIAS.value, -0.1e1);
  }
  {
    const Read r = read(s / "S5.TXT");
    ASSERT_TRUE(r.result.info);
    const Statistics& st = *r.result.info->statistics;
    ASSERT_EQ(st.sets.size(), 5u);  // a group of four, then one
    EXPECT_EQ(st.sets[4].id.value, 5);
    EXPECT_EQ(st.sets[4].RMS.value, 0.5590);
    EXPECT_EQ(r.result.info->description, "five sets");
  }
  {
    const Read r = read(s / "SEMPTY.TXT");
    ASSERT_TRUE(r.result.info);
    // With no points N is still given as 0, while RMS is absent, which present() tells apart from
    // a figure of zero.
    EXPECT_EQ(r.result.info->statistics->N.value, 0);
    EXPECT_FALSE(r.result.info->statistics->RMS.present());
  }
  {
    const Read r = read(sessions_dir() / "vp_deviations.files/RELSTAT.TXT");
    ASSERT_TRUE(r.result.info);
    // Relative deviations carry no unit, so this flag is what tells them from absolute ones.
    EXPECT_TRUE(r.result.info->relative);
    EXPECT_EQ(r.rows.rows.size(), 7u);  // the end line and the report are no points
    EXPECT_EQ(r.result.info->statistics->sets.size(), 4u);
    EXPECT_EQ(r.result.info->statistics->AAD.value, 0.1429e6);
  }
}

TEST(WrittenFile, AFitReportGivesItsGridsResultsAndPoints) {
  const Read r = read(fixture_dir() / "plot/two_grids.rep");
  ASSERT_TRUE(r.result.info);
  const FileInfo& info = *r.result.info;
  EXPECT_EQ(info.grids, 2);
  // The lines of both grids come in one list, numbered from 0 by grid: the third line still
  // belongs to grid 0 and the fourth opens grid 1.
  ASSERT_EQ(r.rows.grids.size(), 6u);
  EXPECT_EQ(r.rows.grids[2].grid, 0);
  EXPECT_EQ(r.rows.grids[3].grid, 1);
  EXPECT_EQ(r.rows.grids[3].value[0], 542.5);
  EXPECT_EQ(r.rows.grids[3].value[6], 12);
  EXPECT_TRUE(info.fit.present);
  EXPECT_EQ(info.fit.Tc.value, 545.0);
  // The text keeps the trailing zero that the value alone would lose.
  EXPECT_EQ(info.fit.om.text, ".33040");
  EXPECT_EQ(info.fit.INFO.value, 3);
  EXPECT_EQ(info.fit.BIAS1P.value, 0.9230e-1);
  ASSERT_EQ(r.rows.rows.size(), 12u);
  EXPECT_EQ(r.rows.rows[2].value[5], 0.0);  // weight 0, printed ".0"
  // The last cell is the index, and its minus sign goes with the weight 0 in the cell before it.
  EXPECT_EQ(r.rows.rows[2].value[6], -1);
  EXPECT_EQ(info.description, "twelve points in three sets, two grids");
}

TEST(WrittenFile, ADataFileIsReadAsTheDeviationWritersReadIt) {
  // Records over two lines, five numbers on a line, and the data end at index 0.
  const Read r = read(sessions_dir() / "vp_deviations.setup/VPDATA.TXT");
  ASSERT_TRUE(r.result.info);
  // Rows count records, not lines of the file, so a record spread over two lines is one row of
  // three values.
  ASSERT_EQ(r.rows.rows.size(), 7u);
  EXPECT_EQ(r.rows.rows[2].value[0], 75.0);
  EXPECT_EQ(r.rows.rows[2].value[2], 1);
  EXPECT_EQ(r.rows.rows[3].value[1], 350.0);
  EXPECT_EQ(r.rows.rows[6].value[2], 90);
}

TEST(WrittenFile, AFileThatIsWrongSaysWhereAndWhat) {
  struct Case {
    const char* what;
    std::string text;
    int line;
    const char* says;
  };
  const std::string vp_head =
      " Comments: x\n V.P. Params: Tc [K] = 568.700  Pc [torr] =  .186765E+05  om =  .40000\n"
      "       t [C]         Pres [torr]   Index\n";
  const Case cases[] = {
      {"a point line with text",
       vp_head + "       25.000,      .137647E+02,     90\n"
                 "       50.000,      abc,     90\n",
       5, "expected a point line"},
      {"a point line with two fields", vp_head + "       25.000,      .137647E+02\n", 4,
       "expected a point line"},
      {"no parameters", " Comments: x\n V.P. Params: Tc [K] = \n t\n", 2,
       "expected the parameters line"},
      {"no units", vp_head.substr(0, vp_head.rfind(" t [C]")) + " t C Pres torr Index\n", 3,
       "expected the column line"},
      {"a deviation file cut in its statistics",
       " Comments: x\n VP Params: Tc [K] = 568.700  Pc [torr] = .186765E+05  om =  .4000\n"
       "      t [C]      100(Calc-Exp)/Exp    Index\n"
       "       25.000,     -.237770E+01,         1\n"
       "         .000,      .000000E+00,         0\n  \n  \n           OVERALL STATISTICS :\n"
       "\n             N          =    1\n             RMS        =   abc\n",
       11, "expected the figures of RMS"},
      {"an unknown layout", "one\ntwo\nthree\nfour five six\n", 4, "not a layout that zelta reads"},
      {"a data file wrong further on", "c\nc\nc\n1 2 3\n4 5 x\n", 5, "expected a data record"},
      {"a fit report without its history", " COMMENTS:\n\n x\n", 4,
       "expected the line ITERATION HISTORY:"},
  };
  WorkDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case writes the same name again, so the file read is the one just written.
    dir.write("F.TXT", c.text);
    const Read r = read(dir.path() / "F.TXT");
    ASSERT_FALSE(r.result.info);
    EXPECT_EQ(r.result.failure.line, c.line);
    EXPECT_NE(r.result.failure.what.find(c.says), std::string::npos) << r.result.failure.what;
    // Finding the prefix at position 0 means the message starts with the file name and line
    // number.
    EXPECT_EQ(failure_message("F.TXT", r.result.failure)
                  .rfind("F.TXT, line " + std::to_string(c.line) + ": ", 0),
              0u);
  }
}

}  // namespace
}  // namespace zelta
