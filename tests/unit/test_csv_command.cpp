// zelta csv: read back by a strict RFC 4180 parser and compared, number by number,
// with the numbers the file prints.
#include "commands/csv_command.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "core/status.hpp"
#include "csv_reader.hpp"
#include "session_harness.hpp"
#include "text/freeform.hpp"

namespace zelta {
namespace {

using testing::fixture_dir;
using testing::printed_value;
using testing::sessions_dir;
using testing::WorkDir;

using testing::parse_csv;
using testing::Records;

// What one run leaves behind. The two streams are kept apart so that a test can demand an empty
// output beside an error message.
struct CsvRun {
  int status;
  std::string out, err;
};

// Runs the command in this process on string streams. The views point into args, which is taken by
// value and so lives until the command has returned.
CsvRun csv(std::vector<std::string> args) {
  std::vector<std::string_view> views(args.begin(), args.end());
  std::ostringstream out, err;
  const int status = commands::csv_command(views, out, err);
  return {status, out.str(), err.str()};
}

// The number tokens of lines `first` to `last` of a file, split at blanks and commas.
Records file_tokens(const std::filesystem::path& path, int first, int last) {
  // Lines count from 1 and both ends are included. A blank line gives an empty token list, which
  // the caller has to remove; a file that does not open gives no lines at all.
  std::ifstream in(path);
  Records out;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (n < first || n > last) continue;
    std::vector<std::string> tokens;
    // Each token becomes a string of its own, since the next getline overwrites the line.
    for (const auto t : freeform::split(line)) tokens.emplace_back(t);
    out.push_back(tokens);
  }
  return out;
}

// The significant digits of a number's text, without leading zeros.
std::string digits(const std::string& t) {
  std::string out;
  // The search for the exponent starts at position 1 so that a leading sign does not end the
  // number. "0.4073E-01" and ".4073E-01" both give "4073", and "540.00" gives "54000" because
  // zeros after the first significant digit count. A zero gives an empty string.
  for (const char c : t.substr(0, t.find_first_of("DdEe+-", 1))) {
    if (c == 'E') break;
    if (c >= '0' && c <= '9' && !(out.empty() && c == '0')) out += c;
  }
  return out;
}

// At least one digit must stand before the point and an exponent needs both its E and its sign:
// "0.2918E+00" matches, while ".2918E+00" and "0.104137-117" do not.
const std::regex kSpreadsheetNumber(R"(-?[0-9]+(\.[0-9]*)?(E[+-][0-9]+)?)");

TEST(CsvCommand, EveryNumberAsTheFilePrintsIt) {
  struct Case {
    std::filesystem::path path;
    std::vector<std::string> options;
    int first, last;  // the file's lines that the rows come from
    std::vector<std::string> header;
  };
  const auto s = sessions_dir();
  const Case cases[] = {
      {s / "vp_table.files/VPK.TXT", {}, 4, 8, {"t [K]", "Pres [torr]", "Index"}},
      {s / "hv_table.files/HVF.TXT", {}, 4, 7, {"t [F]", "Hv [BTU/lbm]", "Index"}},
      {s / "vp_deviations.files/RELSTAT.TXT", {}, 4, 10, {"t [C]", "100(Calc-Exp)/Exp", "Index"}},
      {s / "vp_deviations.files/RESKPA.TXT", {}, 4, 5, {"t [C]", "Pcalc-Pexp [kPa]", "Index"}},
      {s / "hv_deviations.files/HRES.TXT", {}, 4, 7, {"t [C]", "Hvcal-Hvexp [kJ/mol]", "Index"}},
      {fixture_dir() / "plot/two_grids.rep",
       {},
       64,
       75,
       {"T [C]", "P [torr]", "P[Calc] [torr]", "Residual [torr]", "% Pdev", "WT", "ID"}},
      {s / "fit_kelvin_bar.files/hepkb.rep",
       {},
       56,
       65,
       {"T [K]", "P [bar]", "P[Calc] [bar]", "Residual [bar]", "% Pdev", "WT", "ID"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.filename().string());
    auto args = c.options;
    args.push_back(c.path.string());
    const CsvRun r = csv(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const Records records = parse_csv(r.out);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0], c.header);
    Records expected = file_tokens(c.path, c.first, c.last);
    // Blank lines and the second grid's header between the rows.
    std::erase_if(expected, [](const auto& t) {
      return t.empty() || t[0].find_first_of("0123456789.-") != 0;
    });
    ASSERT_EQ(records.size() - 1, expected.size());
    for (std::size_t row = 0; row < expected.size(); ++row)
      for (std::size_t k = 0; k < expected[row].size(); ++k) {
        const std::string& field = records[row + 1][k];
        SCOPED_TRACE("row " + std::to_string(row + 1) + ": " + field);
        EXPECT_TRUE(std::regex_match(field, kSpreadsheetNumber));
        EXPECT_EQ(std::strtod(field.c_str(), nullptr), printed_value(expected[row][k]));
        EXPECT_EQ(digits(field), digits(expected[row][k]));
      }
  }
}

// Set 1's count follows from the others as 1002 - 2 = 1000, too long for three characters. Its
// field stays empty all the same; it is not worked out from the total.
TEST(CsvCommand, AStatisticsFileGivesASetPerRowAndAllSetsLast) {
  const CsvRun r = csv({(sessions_dir() / "statistics_option.files/SBIG.TXT").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const Records records = parse_csv(r.out);
  const Records expected = {
      {"Set ID", "NS", "RMS", "AAD", "BIAS"},
      {"1", "", "0.2918E+00", "0.2527E+00", "0.1000E-03"},  // NS printed as ***
      {"2", "2", "0.1118E+01", "0.1000E+01", "-0.5000E+00"},
      {"all", "1002", "0.2958E+00", "0.2542E+00", "-0.8982E-03"},
  };
  EXPECT_EQ(records, expected);
}

TEST(CsvCommand, ZeltaDatAndDataFilesTakeTheirValuesAndNames) {
  WorkDir dir(false);
  dir.write("ZELTA.DAT", std::string(8, '\n') +
                             " 113 543.800 19214.67 0.30248 165.790 114.232 "
                             "'Isooctane (2,2,4-Trimethylpentane)'\n"
                             " 120 500 25000 .3 0 -1 'The \"quoted\" one''s'\n");
  const CsvRun dat = csv({"ZELTA.DAT"});
  ASSERT_EQ(dat.status, 0) << dat.err;
  const Records expected = {
      {"index", "Tc [K]", "Pc [torr]", "om", "Tm [K]", "Mw [g/mol]", "name"},
      {"113", "543.800", "19214.67", "0.30248", "165.790", "114.232",
       "Isooctane (2,2,4-Trimethylpentane)"},
      {"120", "500", "25000", "0.3", "0", "-1", "The \"quoted\" one's"},
  };
  EXPECT_EQ(parse_csv(dat.out), expected);
  EXPECT_NE(dat.out.find("\"Isooctane (2,2,4-Trimethylpentane)\""), std::string::npos);

  const CsvRun data = csv({"--data-t-unit", "K", "--data-p-unit", "kPa",
                           (fixture_dir() / "vp_data_quirks.txt").string()});
  ASSERT_EQ(data.status, 0) << data.err;
  const Records rows = parse_csv(data.out);
  ASSERT_EQ(rows.size(), 7u);  // the data end at index 0
  EXPECT_EQ(rows[0], (std::vector<std::string>{"t [K]", "P [kPa]", "Index"}));
  // Spelled as in the file, a record over two lines included.
  EXPECT_EQ(rows[3], (std::vector<std::string>{"75.0", "143.0", "1"}));
  EXPECT_EQ(rows[5], (std::vector<std::string>{"150.0", "1520.0", "-3"}));
}

// Each grid line under its grid's number, in the report's order, and the final pass,
// which the report writes as its results, as the last row.
TEST(CsvCommand, TheGridsOfAReportAreNumberedAndTheFinalPassMarked) {
  // The same report without --grid gives its point lines instead, as the first test reads them.
  // The final row repeats the 545 K pass of grid 2, but as the results spell it: 545.000 and
  // 0.33040 where the grid line has 545.00 and 0.3304.
  const CsvRun r = csv({"--grid", (fixture_dir() / "plot/two_grids.rep").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const Records expected = {
      {"Grid", "Tc [K]", "Pc [torr]", "OMEGA", "RMS1P [%]", "AAD1P [%]", "BIAS1P [%]", "N"},
      {"1", "540.00", "0.19940E+05", "0.3417", "0.1762E+01", "0.1569E+01", "0.1133E+00", "12"},
      {"1", "550.00", "0.23053E+05", "0.3194", "0.9739E+00", "0.8569E+00", "0.7322E-01", "12"},
      {"1", "560.00", "0.26561E+05", "0.2984", "0.2948E+00", "0.2569E+00", "0.4073E-01", "12"},
      {"2", "542.50", "0.20684E+05", "0.3360", "0.1563E+01", "0.1391E+01", "0.1026E+00", "12"},
      {"2", "545.00", "0.21449E+05", "0.3304", "0.1365E+01", "0.1212E+01", "0.9230E-01", "12"},
      {"2", "547.50", "0.22239E+05", "0.3249", "0.1168E+01", "0.1035E+01", "0.8252E-01", "12"},
      {"final", "545.000", "0.21449E+05", "0.33040", "0.1365E+01", "0.1212E+01", "0.9230E-01",
       "12"},
  };
  EXPECT_EQ(parse_csv(r.out), expected);
}

// A data file names no unit: without a unit to show, the header names those it was read
// in, VP or Hv, and the values stay as the file spells them; with one, the values are
// converted into it (by the units' definitions) and the header names it. An Hv is never
// converted.
TEST(CsvCommand, ADataFileIsHeadedInTheUnitsItsValuesAreIn) {
  WorkDir dir(false);
  dir.write("hv.dat", "n-heptane\nHv\nt, Hv, set\n40.0, 35.102, 1\n.8E2 32.9 2\n");
  struct Case {
    std::vector<std::string> options;
    Records expected;
  };
  const Case cases[] = {
      {{}, {{"t [C]", "P [torr]", "Index"}, {"40.0", "35.102", "1"}, {"0.8E+2", "32.9", "2"}}},
      {{"--data-p-unit", "bar"},
       {{"t [C]", "P [bar]", "Index"}, {"40.0", "35.102", "1"}, {"0.8E+2", "32.9", "2"}}},
      {{"--hv"},
       {{"t [C]", "Hv [kJ/mol]", "Index"}, {"40.0", "35.102", "1"}, {"0.8E+2", "32.9", "2"}}},
      {{"--hv", "--hv-unit", "cal/g", "--data-t-unit", "R"},
       {{"t [R]", "Hv [cal/gm]", "Index"}, {"40.0", "35.102", "1"}, {"0.8E+2", "32.9", "2"}}},
      // Shown in another unit: 40 C is 313.15 K, 35.102 torr 4.6798817... kPa.
      {{"--t-unit", "K"},
       {{"t [K]", "P [torr]", "Index"}, {"313.15", "35.102", "1"}, {"353.15", "32.9", "2"}}},
      {{"--p-unit", "kPa"},
       {{"t [C]", "P [kPa]", "Index"},
        {"40.0", "4.67988177631579", "1"},
        {"0.8E+2", "4.38630592105263", "2"}}},
      {{"--data-t-unit", "F", "--t-unit", "R", "--data-p-unit", "atm", "--p-unit", "torr"},
       {{"t [R]", "P [torr]", "Index"}, {"499.67", "26677.52", "1"}, {"539.67", "25004", "2"}}},
      {{"--t-unit", "C", "--p-unit", "torr"},
       {{"t [C]", "P [torr]", "Index"}, {"40.0", "35.102", "1"}, {"0.8E+2", "32.9", "2"}}},
      {{"--hv", "--t-unit", "F"},
       {{"t [F]", "Hv [kJ/mol]", "Index"}, {"104", "35.102", "1"}, {"176", "32.9", "2"}}},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const std::string& o : c.options) name += o + " ";
    SCOPED_TRACE(name);
    auto args = c.options;
    args.push_back("hv.dat");
    const CsvRun r = csv(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(parse_csv(r.out), c.expected);
  }
}

TEST(CsvCommand, ReadingOptionsThatDoNotFitAreRefused) {
  WorkDir dir(false);
  dir.write("hv.dat", "a\nb\nc\n40.0, 35.102, 1\n");
  // A table long enough that its rows would reach the output before its end.
  const std::string vpk = testing::slurp(sessions_dir() / "vp_table.files/VPK.TXT");
  std::string long_table = vpk.substr(0, vpk.find("\n", vpk.find("Index")) + 1);
  for (int i = 0; i < 3000; ++i) long_table += "      500.000,      .257049E+03,     90\n";
  dir.write("table.txt", long_table);
  const std::string table = "table.txt";
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{"--hv", "--p-unit", "kPa", "hv.dat"},
       "--p-unit and --data-p-unit are for VP data; Hv data take --hv-unit"},
      {{"--hv", "--data-p-unit", "kPa", "hv.dat"},
       "--p-unit and --data-p-unit are for VP data; Hv data take --hv-unit"},
      // A file that names its units is listed in those, and in no other.
      {{"--t-unit", "C", table},
       "--t-unit C: " + table +
           " is a VP table in [K], as its header says; it is shown in "
           "the units it names"},
      {{"--t-unit", "K", "--p-unit", "kPa", table},
       "--p-unit kPa: " + table + " is a VP table in [torr], as its header says"},
      {{"--data-t-unit", "K", table},
       "--data-t-unit and --data-p-unit are for data files, which name no unit; " + table +
           " is a VP table, which names its own"},
      {{"-o", "", "hv.dat"}, "-o takes a file name; '' names none"},
      {{"--hv-unit", "J/g", "hv.dat"}, "--hv-unit is for Hv data: add --hv"},
      {{"--hv", "--hv-unit", "kJ", "hv.dat"},
       "--hv-unit = 'kJ': not a heat of vaporisation unit; the units are kJ/mol, J/mol"},
      {{"--hv", "--mw", "100", "hv.dat"}, "unknown option '--mw'"},
      {{"--hv", table}, "--hv is for data files; " + table + " is a VP table"},
      // Every word of a minus sign is an option ("-" names a file).
      {{"-5", "hv.dat"}, "unknown option '-5'"},
      {{"hv.dat", "-o"}, "-o needs a value"},
      {{"hv.dat", table}, "one FILE only"},
      {{"--grid"}, "no FILE given"},
      // A report's grid Pc is in the report's own unit (bar in some), not always torr.
      {{"--grid", "--p-unit", "bar", "hv.dat"},
       "--grid lists a fit report's grid lines as the report holds them, Tc in K and Pc in "
       "the unit its header names"},
      // --help where an option takes it as its value, or after a refusal, is no help.
      {{"--t-unit", "--help", "hv.dat"}, "--t-unit = '--help': not a temperature unit"},
      {{"--bogus", "--help"}, "unknown option '--bogus'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const CsvRun r = csv(c.args);
    EXPECT_EQ(r.status, kStatusUsage);
    EXPECT_EQ(r.err.rfind("zelta csv: " + c.says, 0), 0u) << r.err;
    EXPECT_NE(r.err.find("\nUsage: zelta csv "), std::string::npos);
    EXPECT_EQ(r.out, "");
  }
}

TEST(CsvCommand, IntoAFileThatMustNotExist) {
  WorkDir dir;
  const std::string table = (sessions_dir() / "vp_table.files/VPK.TXT").string();
  // This run is the yardstick for two later checks: the file written with -o and the rows streamed
  // before a bad line.
  const CsvRun to_stdout = csv({table});
  const CsvRun first = csv({"-o", "out.csv", table});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "");
  EXPECT_EQ(dir.read("out.csv"), to_stdout.out);
  // The changed content makes an overwrite visible; with the first run's output left in place, a
  // second identical write would go unnoticed.
  dir.write("out.csv", "mine\n");
  const CsvRun again = csv({"-o", "out.csv", table});
  EXPECT_EQ(again.status, kStatusFile);
  EXPECT_NE(again.err.find("out.csv exists; not overwritten"), std::string::npos);
  EXPECT_EQ(dir.read("out.csv"), "mine\n");
  // A file that fails on its last line leaves no output file.
  dir.write("bad.txt", testing::slurp(table) + "      525.000,      bad,     90\n");
  const CsvRun bad = csv({"-o", "bad.csv", "bad.txt"});
  EXPECT_EQ(bad.status, kStatusFile);
  EXPECT_NE(bad.err.find("bad.txt, line 9: expected a point line"), std::string::npos) << bad.err;
  EXPECT_FALSE(dir.exists("bad.csv"));
  // Looks for leftovers whose names contain ".bad.csv", such as a temporary file. The exists check
  // above would miss them, and this search in turn does not match plain bad.csv.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".bad.csv"), std::string::npos);
  // On standard output the rows go out as they are read: those before the bad line
  // are there, and the status says the file is wrong.
  const CsvRun streamed = csv({"bad.txt"});
  EXPECT_EQ(streamed.status, kStatusFile);
  EXPECT_EQ(streamed.out, to_stdout.out);
  EXPECT_NE(streamed.err.find("bad.txt, line 9: expected a point line"), std::string::npos);
  // A table has no grids, which counts as a wrong use of the option and not as a damaged file,
  // hence the usage status.
  const CsvRun grid = csv({"--grid", table});
  EXPECT_EQ(grid.status, kStatusUsage);
  EXPECT_EQ(grid.out, "");
}

// A fit report's points come after its grid: the units asked are judged by the points'
// own, which the grid does not yet know.
TEST(CsvCommand, AFitReportTakesTheUnitsOfItsPoints) {
  const std::string report = (sessions_dir() / "fit_kelvin_bar.files/hepkb.rep").string();
  const CsvRun same = csv({"--t-unit", "K", "--p-unit", "bar", report});
  ASSERT_EQ(same.status, kStatusOk) << same.err;
  EXPECT_EQ(same.out, csv({report}).out);
  EXPECT_EQ(same.out.rfind("T [K],P [bar],", 0), 0u) << same.out;
  const CsvRun other = csv({"--t-unit", "C", report});
  EXPECT_EQ(other.status, kStatusUsage);
  EXPECT_EQ(
      other.err.rfind(
          "zelta csv: --t-unit C: " + report + " is a fit report in [K], as its header says", 0),
      0u)
      << other.err;
  EXPECT_EQ(other.out, "");
}

}  // namespace
}  // namespace zelta
