// zelta fit against the menus' fit: the same answers give the same report, byte for
// byte; the rows it prints read back to the report's numbers; a grid Tc below the data
// is a row, not the end.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/units.hpp"
#include "csv_reader.hpp"
#include "json_reader.hpp"
#include "session_harness.hpp"
#include "text/fields.hpp"

namespace zelta {
namespace {

using testing::fixture_dir;
using testing::parse_csv;
using testing::parse_json;
using testing::run_command;
using testing::run_session;
using testing::slurp;
using testing::WorkDir;

// n-heptane in kelvin and bar, spread over three sets, one point weighted zero.
const std::string kSetsData =
    "n-heptane in kelvin and bar, three sets\n"
    "from the DIPPR points\n"
    "T [K], P [bar], set\n"
    "182.57 1.82694e-06 1\n"
    "219.38 0.000205336 2\n"
    "256.19 0.00491764 1\n"
    "293.00 0.0466678 -2\n"
    "329.81 0.24571 2\n"
    "366.63 0.874609 3\n"
    "403.44 2.37798 1\n"
    "440.25 5.35192 2\n"
    "477.06 10.5249 3\n"
    "513.87 18.7822 1\n";

// Puts a newline after each answer, the last included, so that the session reads complete lines.
std::string typed(const std::vector<std::string>& answers) {
  std::string text;
  for (const auto& a : answers) text += a + "\n";
  return text;
}

std::string repeated(std::string_view text, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += text;
  return out;
}

// The character takes two bytes in UTF-8, so 40 copies make 80 bytes, the longest comment taken;
// one copy more makes 82, which the test of bad arguments expects to be refused.
const std::string k80BytesOfUtf8 = repeated("\u00e9", 40);

// Pairs the answers of a menu session with the arguments that should make the same fit. The
// session must write menus.rep and the command command.rep, since the comparing test reads them by
// those names.
struct ReportCase {
  const char* what;
  std::vector<std::string> session;  // the answers at the menus
  std::vector<std::string> command;  // the same fit as arguments
};

// Built on the first call and shared after it. The order matters: the read-back test takes the
// second case by index, relies on its five grid temperatures, and cuts its last four arguments.
const std::vector<ReportCase>& report_cases() {
  static const std::vector<ReportCase> cases = {
      {"all sets, C and torr, one grid of three",
       {"0", "6", "1", "3", "n-heptane_vp.dat", "menus.rep", "n-heptane, all points", "545 5 1",
        "0", "540.2", "1", "-1", "-1"},
       {"fit", "n-heptane_vp.dat", "--tc", "545", "--step", "5", "--count", "1", "--final-tc",
        "540.2", "--report", "command.rep", "--comment", "n-heptane, all points"}},
      {"sets 2 and 1 in K and bar, a zero weight, the final Tc the base",
       {"0",
        "6",
        "1",
        "1",
        "2",
        "2",
        "2",
        "4",
        "sets.dat",
        "menus.rep",
        "two sets, K, bar",
        "2",
        "2",
        "1",
        "540 2.5 2",
        "0",
        "540",
        "1",
        "-1",
        "-1"},
       {"fit",    "sets.dat", "--tc",        "540",        "--step",
        "2.5",    "--count",  "2",           "--final-tc", "540",
        "--sets", "2,1",      "--t-unit",    "K",          "--p-unit",
        "bar",    "--report", "command.rep", "--comment",  "two sets, K, bar"}},
      // 40 characters of two bytes each fill the field's 80 bytes.
      {"a UTF-8 comment that fills the field",
       {"0", "6", "1", "3", "n-heptane_vp.dat", "menus.rep", k80BytesOfUtf8, "545 5 1", "0",
        "540.2", "1", "-1", "-1"},
       {"fit", "n-heptane_vp.dat", "--tc", "545", "--step", "5", "--count", "1", "--final-tc",
        "540.2", "--report", "command.rep", "--comment", k80BytesOfUtf8}},
  };
  return cases;
}

// n-heptane_vp.dat is in C and torr, the command's defaults; sets.dat is in K and bar, so a fit of
// it must name those units to read its numbers rightly.
void write_data(const WorkDir& work) {
  work.write("n-heptane_vp.dat", slurp(fixture_dir() / "n-heptane_vp.dat"));
  work.write("sets.dat", kSetsData);
}

TEST(FitCommand, WritesTheReportTheMenusWrite) {
  for (const auto& c : report_cases()) {
    SCOPED_TRACE(c.what);
    WorkDir work;
    write_data(work);
    // Both runs share one WorkDir, so they read the very same data files, and their reports can
    // stand side by side under different names.
    const auto session = run_session(typed(c.session));
    ASSERT_EQ(session.status, 0) << session.err;
    const auto command = run_command(c.command);
    ASSERT_EQ(command.status, 0) << command.err;
    const std::string menus = work.read("menus.rep");
    // A guard against two reports that agree because both are empty or stop early: the menus'
    // report must reach its notes before the two are compared.
    ASSERT_NE(menus.find(" NOTES & STATISTICAL DEFINITIONS :"), std::string::npos);
    EXPECT_EQ(testing::first_difference(menus, work.read("command.rep")), "");
    // Checked after both runs, since a fit of selected sets goes through a scratch file that must
    // not be left behind.
    EXPECT_TRUE(work.temporaries().empty());
  }
}

// Splitting at white space strips the padding of fixed-width fields, so numbers printed at
// different widths can be compared as text.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The report's grid lines and its results, read back from the CSV the command printed:
// every number, printed in the report's field, is the report's.
TEST(FitCommand, CsvAndJsonReadBackToTheReportsNumbers) {
  const auto& c = report_cases()[1];
  WorkDir work;
  write_data(work);
  auto args = c.command;
  const auto with_report = run_command(args);
  ASSERT_EQ(with_report.status, 0) << with_report.err;
  const std::string report = work.read("command.rep");
  // The cut relies on the case ending in --report, its file, --comment and its text. Both options
  // must go together, since --comment without --report is refused.
  args.resize(args.size() - 4);  // without --report and --comment
  // Pc in the data's bar, as the report has it (torr unless --pc-unit).
  args.insert(args.end(), {"--pc-unit", "bar", "--csv"});
  const auto csv = run_command(args);
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto records = parse_csv(csv.out);
  ASSERT_EQ(records.size(), 7u);  // the header, five grid Tc, the final pass
  EXPECT_EQ(records[0][2], "Pc [bar]");

  std::vector<std::string> grid_lines;
  std::istringstream in(report);
  bool in_history = false;
  for (std::string line; std::getline(in, line);) {
    if (line == " ITERATION HISTORY:") in_history = true;
    if (line == " RESULTS:") in_history = false;
    // A grid line is known by its shape: seven words between the two headings, and not the line of
    // column titles, which holds Tc[K].
    if (in_history && words(line).size() == 7 && line.find("Tc[K]") == std::string::npos)
      grid_lines.push_back(line);
  }
  // 540 K with 2 steps of 2.5 K to either side: 535, 537.5, 540, 542.5 and 545 K.
  ASSERT_EQ(grid_lines.size(), 5u) << report;
  for (std::size_t i = 0; i < 5; ++i) {
    const auto& r = records[i + 1];
    SCOPED_TRACE(grid_lines[i]);
    EXPECT_EQ(r[0], "grid");
    // Each value is put through the width and decimals of its report field, so what is compared is
    // the printed digits. The last, r[8], is taken as it stands; r[7] is passed over here, and its
    // counterpart in the final row is checked against the report's INFO Exit Code.
    const std::vector<std::string> from_csv = {fields::fixed(std::stod(r[1]), 7, 2),
                                               fields::expo(std::stod(r[2]), 11, 5),
                                               fields::fixed(std::stod(r[3]), 6, 4),
                                               fields::expo(std::stod(r[4]), 10, 4),
                                               fields::expo(std::stod(r[5]), 10, 4),
                                               fields::expo(std::stod(r[6]), 10, 4),
                                               r[8]};
    std::vector<std::string> trimmed;
    for (const auto& f : from_csv) trimmed.push_back(words(f)[0]);
    EXPECT_EQ(trimmed, words(grid_lines[i]));
  }
  const auto& fin = records[6];
  EXPECT_EQ(fin[0], "final");
  // Returns the last word of the line on which the label first occurs. If the label is gone, find
  // gives npos and substr throws out_of_range, so the test fails instead of comparing some
  // unrelated number.
  auto shown = [&](const std::string& label) {
    const auto at = report.find(label);
    const auto end = report.find('\n', at);
    return words(report.substr(at, end - at)).back();
  };
  EXPECT_EQ(words(fields::expo(std::stod(fin[2]), 11, 5))[0], shown("Pc [bar ]  (Same"));
  EXPECT_EQ(words(fields::fixed(std::stod(fin[3]), 8, 5))[0], shown("om = omega"));
  EXPECT_EQ(fin[7], shown("INFO Exit Code"));
  EXPECT_EQ(words(fields::expo(std::stod(fin[9]), 10, 4))[0], shown("RMSY [Y-Units]"));
  EXPECT_EQ(words(fields::expo(std::stod(fin[10]), 10, 4))[0], shown("RMS1Y  [%]"));
  EXPECT_EQ(words(fields::expo(std::stod(fin[11]), 10, 4))[0], shown("RMSP [P-Units]"));

  // The JSON holds the same doubles.
  args.back() = "--json";
  const auto json = run_command(args);
  ASSERT_EQ(json.status, 0) << json.err;
  const auto parsed = parse_json(json.out);
  ASSERT_EQ(parsed["grid"].items.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const auto& g = parsed["grid"].items[i];
    // Exact equality here, where the report allowed for rounding: CSV and JSON both carry the full
    // double.
    EXPECT_EQ(g["Pc"].number, std::stod(records[i + 1][2]));
    EXPECT_EQ(g["om"].number, std::stod(records[i + 1][3]));
    EXPECT_EQ(g["RMS1P"].number, std::stod(records[i + 1][4]));
  }
  EXPECT_EQ(parsed["final"]["Tc"].number, 540.0);
  EXPECT_EQ(parsed["final"]["Pc"].number, std::stod(fin[2]));
  // Of the ten points, sets 1 and 2 hold four each, the one marked -2 included: 4 + 4 = 8. A point
  // of zero weight still counts as a point.
  EXPECT_EQ(parsed["data"]["points"].number, 8.0);
}

TEST(FitCommand, AGridTcBelowTheDataIsARowAndTheBestGoesOn) {
  WorkDir work;
  write_data(work);
  // Grid 510 to 550 K; the data reach 513.87 K, so 510 cannot be fitted.
  const auto csv = run_command({"fit", "sets.dat", "--tc", "530", "--step", "10", "--count", "2",
                                "--t-unit", "K", "--p-unit", "bar", "--csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto records = parse_csv(csv.out);
  // The temperature that cannot be fitted keeps its row, so the count stays at the header, five
  // grid rows and the final pass.
  ASSERT_EQ(records.size(), 7u);
  EXPECT_EQ(records[1][2], "");
  EXPECT_EQ(records[1][12], "a datum above Tc: point 10 at 513.87 K");
  // The best grid Tc is marked, and the final pass is made there.
  std::size_t best = 0;
  double least = 1e300;
  for (std::size_t i = 2; i <= 5; ++i) {
    EXPECT_NE(records[i][2], "");
    if (std::stod(records[i][4]) < least) least = std::stod(records[i][4]), best = i;
  }
  // One grid row alone may bear the mark. A prefix is tested because the note can go on after
  // "best".
  for (std::size_t i = 1; i <= 5; ++i)
    EXPECT_EQ(records[i][12].starts_with("best"), i == best) << i;
  // No --final-tc is given here, so the final pass takes the best grid Tc.
  EXPECT_EQ(records[6][1], records[best][1]);
  // Fitted again from the coefficients the last grid Tc left: the same to the report's digits.
  EXPECT_EQ(fields::expo(std::stod(records[6][4]), 10, 4), fields::expo(least, 10, 4));
}

// The menus hold 300 points; the command fits every point given, so that a sorted file
// keeps its high-temperature end, and says nothing of a bound.
TEST(FitCommand, FitsEveryPointBeyondTheMenus300) {
  WorkDir work;
  std::string data = "c\nc\nc\n";
  // Gives 300 weighted points of set 1, from 20 to 94.75 C, with pressures of 10 to 309 torr.
  for (int i = 0; i < 300; ++i)
    data += std::to_string(20 + i * 0.25) + " " + std::to_string(10 + i) + " 1\n";
  work.write("first.dat", data);
  data += "200 2000 1\n";  // the 301st, far off the others' curve
  work.write("many.dat", data);
  const auto r = run_command({"fit", "many.dat", "--tc", "600", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const auto many = parse_json(r.out);
  EXPECT_EQ(many["data"]["points"].number, 301.0);
  EXPECT_EQ(many["final"]["N"].number, 301.0);
  const auto first = parse_json(run_command({"fit", "first.dat", "--tc", "600", "--json"}).out);
  // N alone could count a point that the fit left out; a different om shows that the 301st point
  // pulled on the result.
  EXPECT_NE(many["final"]["om"].number, first["final"]["om"].number);
  // The same with sets selected, through the scratch file.
  const auto sets =
      parse_json(run_command({"fit", "many.dat", "--tc", "600", "--sets", "1", "--json"}).out);
  EXPECT_EQ(sets["final"]["N"].number, 301.0);
}

// What cannot be a fit is refused, naming the file (status 3) or the argument (64),
// and nothing is written: not a report, not a line on standard output.
TEST(FitCommand, RefusesFitsThatCouldOnlyBeWrong) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    const char* named;
  };
  // The fixture's highest temperature is 538.41 K, so 490 to 510 K lies wholly below it, while 535
  // to 555 K has one row below, which is refused because a report is asked for. With --sets 1,
  // one_weighted.dat keeps its points marked -1 and 1: two points, one of them weighted.
  const std::vector<Case> cases = {
      {"every point of a negative set integer",
       {"fit", "negative.dat", "--tc", "545"},
       3,
       "negative.dat: a fit needs at least 2 weighted points at 2 distinct temperatures; there "
       "are 3 points, 0 of them weighted"},
      {"one weighted point",
       {"fit", "one_weighted.dat", "--tc", "545"},
       3,
       "one_weighted.dat: a fit needs at least 2 weighted points"},
      {"three points at one temperature",
       {"fit", "same.dat", "--tc", "545"},
       3,
       "same.dat: a fit needs at least 2 weighted points at 2 distinct temperatures; there are "
       "3 points, 3 of them weighted (a negative set integer weights a point zero), at 1 "
       "distinct temperature"},
      {"the sets named hold no weighted point",
       {"fit", "one_weighted.dat", "--tc", "545", "--sets", "1", "--report", "r.rep"},
       3,
       "one_weighted.dat (the sets named): a fit needs at least 2 weighted points at 2 distinct "
       "temperatures; there are 2 points, 1 of them weighted"},
      {"a set named twice",
       {"fit", "sets.dat", "--tc", "545", "--sets", "1,2,1"},
       64,
       "--sets = 1: named twice"},
      {"--sets given twice",
       {"fit", "sets.dat", "--tc", "545", "--sets", "1", "--sets", "2"},
       64,
       "--sets given twice"},
      {"a grid wholly below the data: the highest data temperature named",
       {"fit", "n-heptane_vp.dat", "--tc", "500", "--step", "5", "--count", "2"},
       64,
       "--tc/--step/--count: every grid Tc lies below the highest data temperature, 538.41 K "
       "(point 30)"},
      {"a Tc too large for the fields a fit writes",
       {"fit", "n-heptane_vp.dat", "--tc", "1e15"},
       64,
       "--tc = 1e+15 K: too large for the Tc fields a fit writes"},
      {"a final Tc too large for them",
       {"fit", "n-heptane_vp.dat", "--tc", "545", "--final-tc", "1e17"},
       64,
       "--final-tc = 1e+17 K: too large"},
      {"a count above 0 with a step of 0",
       {"fit", "n-heptane_vp.dat", "--tc", "545", "--step", "0", "--count", "3"},
       64,
       "--step = 0 K: a grid of --count 3 needs a step other than 0"},
      {"a final Tc below the data",
       {"fit", "n-heptane_vp.dat", "--tc", "545", "--final-tc", "520"},
       64,
       "exceeds Tc = 520 K (--final-tc); Tc must stay at or above the highest data "
       "temperature, 538.41 K (point 30)"},
      {"a grid Tc below the data with a report",
       {"fit", "n-heptane_vp.dat", "--tc", "545", "--step", "10", "--count", "1", "--report",
        "r.rep"},
       64,
       "--report (a grid Tc below the data ends the menus' fit without a report): point 30 at "
       "538.41 K exceeds Tc = 535 K (--tc/--step/--count)"},
      {"--count 1001",
       {"fit", "n-heptane_vp.dat", "--tc", "560", "--step", ".01", "--count", "1001"},
       64,
       "--count = 1001: a whole number of steps from 0 to 1000"},
      {"an unknown --pc-unit",
       {"fit", "n-heptane_vp.dat", "--tc", "545", "--pc-unit", "mmHg"},
       64,
       "--pc-unit = 'mmHg': not a pressure unit"},
      {"a Tc below 0 K in its unit",
       {"fit", "n-heptane_vp.dat", "--tc", "-300", "--tc-unit", "C"},
       64,
       "--tc = -300 C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir work;
    write_data(work);
    // The three files fail in different ways: no weighted point at all, one weighted point of
    // three, and three weighted points that share a single temperature.
    work.write("negative.dat", "c\nc\nc\n300 10 -1\n310 20 -1\n320 30 -2\n");
    work.write("one_weighted.dat", "c\nc\nc\n300 10 -1\n310 20 1\n320 30 -2\n");
    work.write("same.dat", "c\nc\nc\n300 10 1\n300 10 1\n300 10 1\n");
    // Listed after the data are written, so that the comparison at the end shows up a report or a
    // temporary left by the refused run.
    const auto before = work.names();
    const auto r = run_command(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_EQ(work.names(), before);
  }
}

// --count 1000 is the largest grid, and taken.
TEST(FitCommand, TakesTheLargestGrid) {
  WorkDir work;
  write_data(work);
  const auto r = run_command(
      {"fit", "n-heptane_vp.dat", "--tc", "560", "--step", ".01", "--count", "1000", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  // 1000 steps to either side and the middle: 2 x 1000 + 1 = 2001 rows, from 550 to 570 K in steps
  // of 0.01 K.
  EXPECT_EQ(parse_json(r.out)["grid"].items.size(), 2001u);
}

// A best row at either end of its grid says so in the table, CSV and JSON; a grid that
// brackets its best says it is not at the edge.
TEST(FitCommand, ABestAtTheGridsEdgeSaysSo) {
  struct Case {
    const char* what;
    std::vector<std::string> grid;
    bool at_edge;
  };
  // The grids run from 540 to 560 K, 560 to 600 K and 550 to 570 K. The fixture's best lies near
  // 560 K, so the first ends there, the second begins there, and the third has rows on both sides
  // of it.
  const std::vector<Case> cases = {
      {"the README's old grid: best at its high end",
       {"--tc", "550", "--step", "5", "--count", "2"},
       true},
      {"best at the low end", {"--tc", "580", "--step", "10", "--count", "2"}, true},
      {"bracketed", {"--tc", "560", "--step", "5", "--count", "2"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir work;
    write_data(work);
    std::vector<std::string> args = {"fit", "n-heptane_vp.dat"};
    args.insert(args.end(), c.grid.begin(), c.grid.end());
    const auto text = run_command(args);
    ASSERT_EQ(text.status, 0) << text.err;
    // Two booleans are compared, so the edge note must be there where at_edge is true and must be
    // missing where it is false.
    EXPECT_EQ(text.out.find("  best, at the grid's edge: the least RMS1P may lie beyond it\n") !=
                  std::string::npos,
              c.at_edge)
        << text.out;
    EXPECT_NE(text.out.find("  best"), std::string::npos);
    args.push_back("--json");
    const auto json = parse_json(run_command(args).out);
    // The kind is asserted first, because the value alone would not tell a real false from an
    // entry of some other kind.
    ASSERT_EQ(json["at_edge"].kind, testing::Json::Kind::boolean);
    EXPECT_EQ(json["at_edge"].boolean, c.at_edge);
    args.back() = "--csv";
    const auto records = parse_csv(run_command(args).out);
    ASSERT_EQ(records[0][13], "at_edge");
    // The JSON's best counts grid entries from 0, while row 0 of the CSV is the header, so the
    // same fit is CSV row best + 1. The other rows, the final pass among them, leave at_edge
    // blank.
    const auto best = static_cast<std::size_t>(json["best"].number);
    for (std::size_t i = 1; i < records.size(); ++i)
      EXPECT_EQ(records[i][13], i == best + 1 ? (c.at_edge ? "true" : "false") : "") << i;
  }
}

// The data's units by --t-unit/--p-unit or, as csv and plot name them, --data-t-unit/
// --data-p-unit: the same fit either way, both names a usage error only where they
// differ. A fitted Pc below one atmosphere (a torr file read as Pa) is noted.
TEST(FitCommand, TheDatasUnitsByEitherNameAndAPcBelowOneAtmosphere) {
  struct Case {
    const char* what;
    std::vector<std::string> units;
    int status;
    const char* err;  // in standard error; "" for nothing there
  };
  // Declared before the cases, which hold bare pointers into it from c_str(): it must outlive them
  // and stay unchanged while they are in use.
  const std::string pc_note =
      "zelta fit: note: fitted Pc = 151.378 torr is below any fluid's critical pressure (1 "
      "atm); computed all the same (are the data's pressures in Pa?)\n";
  // TORR beside torr counts as agreement, so unit names are compared without regard to case. The
  // Pa cases expect status 0: a doubtful Pc is noted, not refused.
  const std::vector<Case> cases = {
      {"the defaults", {}, 0, ""},
      {"--t-unit and --p-unit", {"--t-unit", "C", "--p-unit", "torr"}, 0, ""},
      {"--data-t-unit and --data-p-unit", {"--data-t-unit", "C", "--data-p-unit", "torr"}, 0, ""},
      {"both names, the same unit", {"--p-unit", "torr", "--data-p-unit", "TORR"}, 0, ""},
      {"both names, different units",
       {"--data-p-unit", "torr", "--p-unit", "Pa"},
       64,
       "--p-unit and --data-p-unit both name the data's pressures, and differ"},
      {"temperatures, different units",
       {"--t-unit", "C", "--data-t-unit", "F"},
       64,
       "--t-unit and --data-t-unit both name the data's temperatures, and differ"},
      {"an unknown unit", {"--data-t-unit", "Q"}, 64, "--data-t-unit = 'Q'"},
      {"a torr file read as Pa, by either name", {"--data-p-unit", "Pa"}, 0, pc_note.c_str()},
      {"and by the old name", {"--p-unit", "Pa"}, 0, pc_note.c_str()},
  };
  // Holds the output of the first case that gives neither an error nor a note; later cases of that
  // kind must match it byte for byte.
  std::string same;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir work;
    write_data(work);
    std::vector<std::string> args = {"fit", "n-heptane_vp.dat", "--tc", "540", "--json"};
    args.insert(args.end(), c.units.begin(), c.units.end());
    const auto r = run_command(args);
    EXPECT_EQ(r.status, c.status);
    if (*c.err)
      EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    else
      EXPECT_EQ(r.err, "");
    // A refused run has no fit to compare, and a run with the note has read the file in Pa, so its
    // numbers rightly differ.
    if (c.status != 0 || *c.err) continue;
    if (same.empty()) same = r.out;
    EXPECT_EQ(r.out, same);
  }
}

// Tc in K and Pc in torr whatever the data's units, unless --tc-unit and --pc-unit name
// others; the data's own units stay the data's.
TEST(FitCommand, TcAndPcInTheirOwnUnits) {
  WorkDir work;
  write_data(work);
  const std::vector<std::string> fit = {"fit", "sets.dat", "--tc", "540",   "--t-unit",
                                        "K",   "--p-unit", "bar",  "--json"};
  // Runs the shared arguments with more appended and returns the parsed JSON. It uses EXPECT
  // because gtest's ASSERT macros return without a value and so cannot stand in a function that
  // returns one.
  auto with = [&](std::vector<std::string> more) {
    auto args = fit;
    args.insert(args.end(), more.begin(), more.end());
    const auto r = run_command(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return parse_json(r.out);
  };
  const auto torr = with({});
  const auto bar = with({"--pc-unit", "bar"});
  EXPECT_EQ(torr["data"]["pc_unit"].text, "torr");
  EXPECT_EQ(torr["data"]["tc_unit"].text, "K");
  EXPECT_EQ(bar["data"]["pc_unit"].text, "bar");
  // Exact, not near: the torr value must be the very double that PUTOTR makes of the bar value.
  // With the equal om below, this shows that --pc-unit changes how Pc is given and not how it is
  // fitted.
  EXPECT_EQ(torr["final"]["Pc"].number, PUTOTR(PressureUnit::bar, bar["final"]["Pc"].number));
  EXPECT_EQ(torr["final"]["om"].number, bar["final"]["om"].number);
  // The statistic in the data's pressure unit stays in it.
  EXPECT_EQ(torr["final"]["RMSP"].number, bar["final"]["RMSP"].number);
  // The same grid in Celsius: the rows' Tc in Celsius, their fits those of the same
  // temperatures in kelvin.
  const auto celsius = with({"--tc-unit", "C", "--tc", std::to_string(540 - 273.15)});
  EXPECT_EQ(celsius["data"]["tc_unit"].text, "C");
  EXPECT_NEAR(celsius["final"]["Tc"].number, 540 - 273.15, 1e-9);
  // A tolerance is needed because 266.85 + 273.15 need not round back to exactly 540 in doubles.
  EXPECT_NEAR(celsius["final"]["Pc"].number, torr["final"]["Pc"].number,
              1e-6 * torr["final"]["Pc"].number);
  const auto table = run_command({"fit", "sets.dat", "--tc", "266.85", "--tc-unit", "C",
                                  "--pc-unit", "kPa", "--t-unit", "K", "--p-unit", "bar"});
  // The heading line is enough here: it must name the units asked for, not the K and bar of the
  // data.
  const std::string head = table.out.substr(0, table.out.find('\n'));
  EXPECT_NE(head.find(" Tc [C] "), std::string::npos) << head;
  EXPECT_NE(head.find(" Pc [kPa] "), std::string::npos) << head;
}

// Seventeen significant digits let a double read back unchanged, so writing the data file adds no
// error beyond that of the unit conversion. The longest such text, with sign, point and exponent,
// is 24 characters, well within the 40.
std::string digits17(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// One set of points written in every unit of temperature and pressure: the fit's Tc
// and Pc come back the same, in K and torr, whatever unit the data are in.
TEST(FitCommand, TheSameDataInEveryUnitGiveTheSameTcAndPc) {
  WorkDir work;
  write_data(work);
  // Given in C and torr. The Tc of 540.2 K is 267.05 C, above the highest point at 260 C, so the
  // fit is possible whatever unit the data are written in.
  const std::vector<std::pair<double, double>> points = {
      {-41.5, 0.506986}, {20.0, 35.3}, {98.4, 760.0}, {200.0, 7200.0}, {260.0, 18000.0}};
  // Filled by the first pair of units and used to judge the later ones, so the test needs no
  // stored answer.
  std::optional<double> Pc0, om0;
  for (const auto& t : TEMPERATURE_UNITS) {
    for (const auto& p : PRESSURE_UNITS) {
      const std::string unit = std::string(t.word) + " " + std::string(p.word);
      SCOPED_TRACE(unit);
      std::string data = "c\nc\nc\n";
      // A temperature goes from C to K and then to the unit under test; a pressure starts in torr
      // and needs one step. The command converts back when it reads the file, so the two
      // directions must undo each other.
      for (const auto& [T, P] : points)
        data += digits17(TKTOU(t.code, TUTOK(TemperatureUnit::celsius, T))) + " " +
                digits17(PTRTOU(p.code, P)) + " 1\n";
      work.write("unit.dat", data);
      const auto r = run_command({"fit", "unit.dat", "--tc", "540.2", "--t-unit",
                                  std::string(t.word), "--p-unit", std::string(p.word), "--json"});
      ASSERT_EQ(r.status, 0) << r.err;
      const auto json = parse_json(r.out);
      // Exact in each unit, since --tc is read in K whatever --t-unit says of the data.
      EXPECT_EQ(json["final"]["Tc"].number, 540.2);
      const double Pc = json["final"]["Pc"].number, om = json["final"]["om"].number;
      if (!Pc0) Pc0 = Pc, om0 = om;
      EXPECT_NEAR(Pc, *Pc0, 1e-6 * *Pc0);
      EXPECT_NEAR(om, *om0, 1e-6);
    }
  }
}

// Pressures from 1e-300 to 1e300 overflow the statistics: CSV leaves the field empty and
// JSON says null, so that both still read back.
TEST(FitCommand, AStatisticThatOverflowsIsNoNumberInCsvOrJson) {
  WorkDir work;
  // Neighbouring pressures lie 600 powers of ten apart, and the square of a relative misfit of
  // that size is far beyond the largest double, about 1.8e308.
  work.write("wild.dat", "c\nc\nc\n300 1e-300 1\n310 1e300 1\n320 1e-300 1\n");
  const auto csv = run_command({"fit", "wild.dat", "--tc", "400", "--t-unit", "K", "--csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto records = parse_csv(csv.out);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0][4], "RMS1P [%]");
  // The field is blank rather than inf or nan, so a reader must test for an empty field before
  // converting it.
  EXPECT_EQ(records[1][4], "");
  const auto json =
      parse_json(run_command({"fit", "wild.dat", "--tc", "400", "--t-unit", "K", "--json"}).out);
  EXPECT_TRUE(json["grid"].items[0]["RMS1P"].is_null());
  EXPECT_TRUE(json["final"]["RMS1P"].is_null());
  // The fit itself went through with its three points; what is lost is the statistic.
  EXPECT_EQ(json["final"]["N"].number, 3.0);
}

struct Refusal {
  std::vector<std::string> args;
  int status;
  const char* named;  // what the message must name
};

TEST(Commands, RefuseBadArgumentsBeforeAnyOutput) {
  // One byte more than the 80 that a comment may have.
  const std::string long_comment(81, 'x');
  // Status 64 marks a bad argument; 3 marks a file that cannot be read, cannot be fitted or, as
  // with taken.rep, already exists. Among the limits: a grid of 10 K less one step of 10 K starts
  // at 0 K, 0:1e7:1 asks for ten million and one temperatures, and the long --sets list names 26
  // sets.
  const std::vector<Refusal> cases = {
      {{"point", "--component", "7", "--t-unit", "X", "-t", "1"}, 64, "'X'"},
      {{"point", "--component", "7", "--t-unit", "X", "-t", "1"}, 64, "C, K, F, R"},
      {{"point", "--component", "7", "--tc-unit", "kelvin", "-t", "1"}, 64, "--tc-unit = 'kelvin'"},
      {{"point", "--component", "7", "--tc-unit", "K", "-t", "1"}, 64, "--tc-unit goes with --tc"},
      {{"point", "--component", "7", "--pc-unit", "bar", "-t", "1"},
       64,
       "--pc-unit goes with --tc"},
      {{"point", "--component", "7", "--pc-unit", "C", "-t", "1"},
       64,
       "--pc-unit = 'C': not a pressure unit"},
      {{"point", "--component", "7", "--p-unit", "mmHg", "-t", "1"},
       64,
       "torr, bar, atm, kPa, Pa, psia"},
      {{"point", "--component", "7", "--hv-unit", "kJ", "-t", "1"},
       64,
       "kcal/lbm, BTU/lbm, BTU/kg, BTU/g"},
      {{"point", "--component", "999", "-t", "1"}, 64, "no component 999"},
      {{"point", "--component", "x7", "-t", "1"}, 64, "no component named 'x7' in ZELTA.DAT"},
      {{"point", "--component", "7", "-t", "1", "abc"}, 64, "'abc'"},
      {{"point", "--component", "7", "-t", "nan"}, 64, "'nan'"},
      {{"point", "--component", "7", "-t", "20,inf"}, 64, "'inf'"},
      {{"point", "--component", "7", "-t", "20", "-300"}, 64, "-t '-300'"},
      {{"point", "--component", "7", "--t-unit", "K", "-t", "-10:10:5"}, 64, "-t '-10:10:5'"},
      {{"point", "--component", "7", "--t-unit", "K", "-t", "0"}, 64, "at or below 0 K"},
      {{"point", "--component", "7", "--t-unit", "K", "-t", "1e-300"}, 64, "T/Tc rounds to 0"},
      {{"point", "--tc", "1.7e308", "--pc", "20", "--om", ".3", "-t", "1"},
       64,
       "--tc = 1.7e+308 K: so large that 1 - T/Tc rounds to 1 at -t '1' = 1 C"},
      {{"point", "--tc", "500", "--pc", "1.7e308", "--om", ".3", "--pc-unit", "psia", "-t", "1"},
       64,
       "--pc = 1.7e+308 psia: too large in torr"},
      {{"point", "--component", "7", "-t", "-inf"}, 64, "-t '-inf' is not a finite number"},
      {{"point", "--component", "7", "-t", "20", "-NaN"}, 64, "'-NaN' is not a finite number"},
      {{"point", "--tc", "0", "--pc", "20", "--om", ".3", "--t-unit", "K", "-t", "1"}, 64, "--tc"},
      {{"point", "--tc", "-300", "--pc", "20", "--om", ".3", "-t", "1"}, 64, "--tc"},
      {{"point", "--tc", "500", "--pc", "0", "--om", ".3", "-t", "1"}, 64, "--pc"},
      {{"point", "--tc", "500", "--pc", "20", "-t", "1"}, 64, "--om"},
      {{"point", "--component", "7", "-t", "100:0:10"}, 64, "wrong sign"},
      {{"point", "--component", "7", "-t", "0:1e7:1"}, 64, "more than 1000000"},
      {{"point", "--component", "7", "-t", "0:1:0"}, 64, "'0:1:0'"},
      {{"point", "--component", "7", "-t", "0:1"}, 64, "FROM:TO:STEP"},
      {{"point", "--component", "7", "-p", "0"}, 64, "-p '0'"},
      {{"point", "--component", "7", "-p", "-5"}, 64, "-p '-5'"},
      {{"point", "--component", "7", "-t", "1", "-p", "1"}, 64, "not both"},
      {{"point", "--component", "7"}, 64, "-t or -p"},
      {{"point", "-t", "1"}, 64, "--component"},
      {{"point", "--tc", "500", "--pc", "20", "--om", ".3", "--hv-unit", "kJ/g", "-t", "1"},
       64,
       "--mw"},
      {{"point", "--component", "7", "--mw", "0", "-t", "1"}, 64, "--mw '0'"},
      {{"point", "--component", "7", "--fast", "-t", "1"}, 64, "'--fast'"},
      {{"fit", "n-heptane_vp.dat"}, 64, "--tc"},
      {{"fit", "n-heptane_vp.dat", "--tc", "0"}, 64, "--tc = 0 K"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--step", "5", "--count", "1.5"},
       64,
       "--count = '1.5'"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--step", "5", "--count", "1001"}, 64, "--count"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--count", "2"}, 64, "--step"},
      {{"fit", "n-heptane_vp.dat", "--tc", "10", "--step", "10", "--count", "1"}, 64, "0 K"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--sets", "1,0"}, 64, "--sets = 0"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--sets",
        "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,"
        "17,18,19,20,21,22,23,24,25,26"},
       64,
       "at most 25"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--comment", "x"}, 64, "--report"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--report", "r.rep", "--comment", long_comment},
       64,
       "at most 80 bytes"},
      // One more character of two bytes: refused, never cut in the middle of a character.
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--report", "r.rep", "--comment",
        k80BytesOfUtf8 + "\u00e9"},
       64,
       "this one has 82 (41 characters: one outside ASCII takes 2 to 4 bytes in UTF-8)"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--p-unit", "hPa"}, 64, "'hPa'"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--final-tc", "500"},
       64,
       "exceeds Tc = 500 K (--final-tc)"},
      {{"fit", "n-heptane_vp.dat", "--tc", "500"}, 64, "every grid Tc"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--step", "20", "--count", "2", "--report",
        "r.rep"},
       64,
       "--report"},
      {{"fit", "n-heptane_vp.dat", "other.dat", "--tc", "545", "--report", "r.rep"},
       64,
       "one DATA file"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--per-set", "--sets", "1"}, 64, "--per-set"},
      {{"fit", "missing.dat", "--tc", "545"}, 3, "missing.dat: no such file"},
      {{"fit", "one.dat", "--tc", "545"}, 3, "one.dat: a fit needs at least 2 weighted points"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--report", "taken.rep"}, 3, "taken.rep exists"},
  };
  for (const auto& c : cases) {
    // These cases have no title, so the joined arguments tell which one failed.
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    WorkDir work;
    write_data(work);
    work.write("one.dat", "c\nc\nc\n300 760 1\n");
    work.write("taken.rep", "mine\n");
    const auto before = work.names();
    // other.dat is not among the files written, yet its case expects 64 and not 3: the clash of
    // arguments is reported ahead of the missing file.
    const auto r = run_command(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_EQ(work.names(), before);
    // The list of names would not show an existing report being overwritten, so its contents are
    // checked as well.
    EXPECT_EQ(work.read("taken.rep"), "mine\n");
  }
}

}  // namespace
}  // namespace zelta
