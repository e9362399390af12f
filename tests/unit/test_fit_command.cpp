// zelta fit against the menus' fit: the same answers give the same report, byte for
// byte; the rows it prints read back to the report's numbers; a grid Tc below the data
// is a row, not the end.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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

std::string typed(const std::vector<std::string>& answers) {
  std::string text;
  for (const auto& a : answers) text += a + "\n";
  return text;
}

struct ReportCase {
  const char* what;
  std::vector<std::string> session;  // the answers at the menus
  std::vector<std::string> command;  // the same fit as arguments
};

const std::vector<ReportCase>& report_cases() {
  static const std::vector<ReportCase> cases = {
      {"all sets, C and torr, one grid of three",
       {"0", "6", "1", "3", "n-heptane_vp.dat", "menus.rep", "n-heptane, all points", "545 5 1",
        "0", "540.2", "1", "-1", "-1"},
       {"fit", "n-heptane_vp.dat", "--tc", "545", "--step", "5", "--count", "1", "--final-tc",
        "540.2", "--report", "command.rep", "--comment", "n-heptane, all points"}},
      {"sets 2 and 1 in K and bar, a zero weight, the final Tc the base",
       {"0", "6", "1", "1", "2", "2", "2", "4", "sets.dat", "menus.rep", "two sets, K, bar", "2",
        "2", "1", "540 2.5 2", "0", "540", "1", "-1", "-1"},
       {"fit", "sets.dat", "--tc", "540", "--step", "2.5", "--count", "2", "--final-tc", "540",
        "--sets", "2,1", "--t-unit", "K", "--p-unit", "bar", "--report", "command.rep",
        "--comment", "two sets, K, bar"}},
  };
  return cases;
}

void write_data(const WorkDir& work) {
  work.write("n-heptane_vp.dat", slurp(fixture_dir() / "n-heptane_vp.dat"));
  work.write("sets.dat", kSetsData);
}

TEST(FitCommand, WritesTheReportTheMenusWrite) {
  for (const auto& c : report_cases()) {
    SCOPED_TRACE(c.what);
    WorkDir work;
    write_data(work);
    const auto session = run_session(typed(c.session));
    ASSERT_EQ(session.status, 0) << session.err;
    const auto command = run_command(c.command);
    ASSERT_EQ(command.status, 0) << command.err;
    const std::string menus = work.read("menus.rep");
    ASSERT_NE(menus.find(" NOTES & STATISTICAL DEFINITIONS :"), std::string::npos);
    EXPECT_EQ(testing::first_difference(menus, work.read("command.rep")), "");
    EXPECT_TRUE(work.temporaries().empty());
  }
}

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
  args.resize(args.size() - 4);  // without --report and --comment
  args.emplace_back("--csv");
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
    if (in_history && words(line).size() == 7 && line.find("Tc[K]") == std::string::npos)
      grid_lines.push_back(line);
  }
  ASSERT_EQ(grid_lines.size(), 5u) << report;
  for (std::size_t i = 0; i < 5; ++i) {
    const auto& r = records[i + 1];
    SCOPED_TRACE(grid_lines[i]);
    EXPECT_EQ(r[0], "grid");
    const std::vector<std::string> from_csv = {
        fields::fixed(std::stod(r[1]), 7, 2),  fields::expo(std::stod(r[2]), 11, 5),
        fields::fixed(std::stod(r[3]), 6, 4),  fields::expo(std::stod(r[4]), 10, 4),
        fields::expo(std::stod(r[5]), 10, 4), fields::expo(std::stod(r[6]), 10, 4), r[8]};
    std::vector<std::string> trimmed;
    for (const auto& f : from_csv) trimmed.push_back(words(f)[0]);
    EXPECT_EQ(trimmed, words(grid_lines[i]));
  }
  const auto& fin = records[6];
  EXPECT_EQ(fin[0], "final");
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
    EXPECT_EQ(g["Pc"].number, std::stod(records[i + 1][2]));
    EXPECT_EQ(g["om"].number, std::stod(records[i + 1][3]));
    EXPECT_EQ(g["RMS1P"].number, std::stod(records[i + 1][4]));
  }
  EXPECT_EQ(parsed["final"]["Tc"].number, 540.0);
  EXPECT_EQ(parsed["final"]["Pc"].number, std::stod(fin[2]));
  EXPECT_EQ(parsed["data"]["points"].number, 8.0);
}

TEST(FitCommand, AGridTcBelowTheDataIsARowAndTheBestGoesOn) {
  WorkDir work;
  write_data(work);
  // Grid 510 to 550 K; the data reach 513.87 K, so 510 cannot be fitted.
  const auto csv = run_command({"fit", "sets.dat", "--tc", "530", "--step", "10", "--count",
                                "2", "--t-unit", "K", "--p-unit", "bar", "--csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto records = parse_csv(csv.out);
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
  for (std::size_t i = 1; i <= 5; ++i) EXPECT_EQ(records[i][12] == "best", i == best) << i;
  EXPECT_EQ(records[6][1], records[best][1]);
  // Fitted again from the coefficients the last grid Tc left: the same to the report's digits.
  EXPECT_EQ(fields::expo(std::stod(records[6][4]), 10, 4), fields::expo(least, 10, 4));
}

// As in the menus, the first 300 points are used; the command says that there were more.
TEST(FitCommand, UsesTheFirst300PointsAndSaysSo) {
  WorkDir work;
  std::string data = "c\nc\nc\n";
  for (int i = 0; i < 301; ++i)
    data += std::to_string(20 + i * 0.25) + " " + std::to_string(10 + i) + " 1\n";
  work.write("many.dat", data);
  const auto r = run_command({"fit", "many.dat", "--tc", "600", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(parse_json(r.out)["data"]["points"].number, 300.0);
  EXPECT_NE(r.err.find("more than 300 points; the first 300 are used"), std::string::npos);
}

// Pressures from 1e-300 to 1e300 overflow the statistics: CSV leaves the field empty and
// JSON says null, so that both still read back.
TEST(FitCommand, AStatisticThatOverflowsIsNoNumberInCsvOrJson) {
  WorkDir work;
  work.write("wild.dat", "c\nc\nc\n300 1e-300 1\n310 1e300 1\n320 1e-300 1\n");
  const auto csv = run_command({"fit", "wild.dat", "--tc", "400", "--t-unit", "K", "--csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto records = parse_csv(csv.out);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0][4], "RMS1P [%]");
  EXPECT_EQ(records[1][4], "");
  const auto json = parse_json(run_command({"fit", "wild.dat", "--tc", "400", "--t-unit", "K", "--json"}).out);
  EXPECT_TRUE(json["grid"].items[0]["RMS1P"].is_null());
  EXPECT_TRUE(json["final"]["RMS1P"].is_null());
  EXPECT_EQ(json["final"]["N"].number, 3.0);
}

struct Refusal {
  std::vector<std::string> args;
  int status;
  const char* named;  // what the message must name
};

TEST(Commands, RefuseBadArgumentsBeforeAnyOutput) {
  const std::string long_comment(81, 'x');
  const std::vector<Refusal> cases = {
      {{"point", "--component", "7", "--t-unit", "X", "-t", "1"}, 64, "'X'"},
      {{"point", "--component", "7", "--t-unit", "X", "-t", "1"}, 64, "C K F R"},
      {{"point", "--component", "7", "--p-unit", "mmHg", "-t", "1"}, 64, "torr bar atm kPa Pa psia"},
      {{"point", "--component", "7", "--hv-unit", "kJ", "-t", "1"}, 64, "kcal/lbm BTU/lbm BTU/kg BTU/g"},
      {{"point", "--component", "999", "-t", "1"}, 64, "no component 999"},
      {{"point", "--component", "x7", "-t", "1"}, 64, "no component named 'x7' in ZELTA.DAT"},
      {{"point", "--component", "7", "-t", "1", "abc"}, 64, "'abc'"},
      {{"point", "--component", "7", "-t", "nan"}, 64, "'nan'"},
      {{"point", "--component", "7", "-t", "20,inf"}, 64, "'inf'"},
      {{"point", "--component", "7", "-t", "20", "-300"}, 64, "-t '-300'"},
      {{"point", "--component", "7", "--t-unit", "K", "-t", "-10:10:5"}, 64, "-t '-10:10:5'"},
      {{"point", "--component", "7", "--t-unit", "K", "-t", "0"}, 64, "at or below 0 K"},
      {{"point", "--component", "7", "--t-unit", "K", "-t", "1e-300"}, 64, "T/Tc rounds to 0"},
      {{"point", "--tc", "1.7e308", "--pc", "20", "--om", ".3", "-t", "1"}, 64,
       "-t '1': 1 C is outside the correlation"},
      {{"point", "--tc", "500", "--pc", "1.7e308", "--om", ".3", "--p-unit", "psia", "-t", "1"}, 64,
       "--pc 1.7e+308: too large in torr"},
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
      {{"point", "--tc", "500", "--pc", "20", "--om", ".3", "--hv-unit", "kJ/g", "-t", "1"}, 64, "--mw"},
      {{"point", "--component", "7", "--mw", "0", "-t", "1"}, 64, "--mw '0'"},
      {{"point", "--component", "7", "--fast", "-t", "1"}, 64, "'--fast'"},
      {{"fit", "n-heptane_vp.dat"}, 64, "--tc"},
      {{"fit", "n-heptane_vp.dat", "--tc", "0"}, 64, "--tc '0'"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--step", "5", "--count", "1.5"}, 64, "--count '1.5'"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--step", "5", "--count", "1001"}, 64, "--count"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--count", "2"}, 64, "--step"},
      {{"fit", "n-heptane_vp.dat", "--tc", "10", "--step", "10", "--count", "1"}, 64, "0 K"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--sets", "1,0"}, 64, "--sets '1,0'"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--sets", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,"
        "17,18,19,20,21,22,23,24,25,26"}, 64, "at most 25"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--comment", "x"}, 64, "--report"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--report", "r.rep", "--comment", long_comment}, 64,
       "80 characters"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--p-unit", "hPa"}, 64, "'hPa'"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--final-tc", "500"}, 64, "--final-tc 500"},
      {{"fit", "n-heptane_vp.dat", "--tc", "500"}, 64, "every grid Tc"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--step", "20", "--count", "2", "--report",
        "r.rep"}, 64, "--report"},
      {{"fit", "n-heptane_vp.dat", "other.dat", "--tc", "545"}, 64, "'other.dat'"},
      {{"fit", "missing.dat", "--tc", "545"}, 3, "missing.dat: no such file"},
      {{"fit", "one.dat", "--tc", "545"}, 3, "fewer than 2"},
      {{"fit", "n-heptane_vp.dat", "--tc", "545", "--report", "taken.rep"}, 3, "taken.rep exists"},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    WorkDir work;
    write_data(work);
    work.write("one.dat", "c\nc\nc\n300 760 1\n");
    work.write("taken.rep", "mine\n");
    const auto before = work.names();
    const auto r = run_command(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_EQ(work.names(), before);
    EXPECT_EQ(work.read("taken.rep"), "mine\n");
  }
}

}  // namespace
}  // namespace zelta
