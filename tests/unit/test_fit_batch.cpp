// zelta fit's uncertainties, its refined Tc and its batches on the command line: the
// numbers each format carries agree, a batch is the single runs row for row, and a file
// refused in the middle of a batch leaves the others fitted.
#include <gtest/gtest.h>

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
using testing::slurp;
using testing::WorkDir;

// Two sets of n-heptane in C and torr, a point weighted zero in each.
const std::string kTwoSets =
    "n-heptane, two sets\nc\nc\n"
    "-53.77 0.154015 1\n-16.96 3.68853 2\n19.85 35.0037 1\n56.66 184.298 2\n"
    "93.48 656.011 1\n130.29 1783.63 -2\n167.10 4014.27 1\n203.91 7894.36 2\n"
    "240.72 14087.8 -1\n26.85 45.0 2\n";

// The small files mark the limits of a fit: at a given Tc it has two unknowns, Pc and om, so
// two.dat can be fitted but leaves nothing over to estimate errors from, while one.dat is refused.
void write_data(const WorkDir& work) {
  work.write("heptane.dat", slurp(fixture_dir() / "n-heptane_vp.dat"));
  work.write("sets.dat", kTwoSets);
  work.write("two.dat", "c\nc\nc\n300 45 1\n400 1600 1\n");
  work.write("one.dat", "c\nc\nc\n300 760 1\n");
}

// Takes args by value, so a shared list such as kGrid stays unchanged and calls can be nested:
// with(with({"fit"}, files), kGrid) gives fit, the files, then the grid options, in that order.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// 540 to 600 K: every row fitted, the least sum of squares of n-heptane at 560 K.
const std::vector<std::string> kGrid = {"--tc", "570", "--step", "10", "--count", "3"};

TEST(FitCommandUncertainty, CsvJsonAndTheTableCarryTheSameStandardErrors) {
  WorkDir work;
  write_data(work);
  const auto csv = run_command(with({"fit", "heptane.dat", "--csv"}, kGrid));
  const auto json = run_command(with({"fit", "heptane.dat", "--json"}, kGrid));
  const auto text = run_command(with({"fit", "heptane.dat"}, kGrid));
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto rows = parse_csv(csv.out);
  const auto j = parse_json(json.out);
  // 570 K with 3 steps of 10 K to either side gives 7 grid rows, 540 to 600 K; the header and the
  // final pass make 9.
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0][12], "note");  // the columns of old stay where they were
  EXPECT_EQ(rows[0][14], "Pc_se [torr]");
  EXPECT_EQ(rows[0][15], "om_se");
  EXPECT_EQ(rows[0][16], "corr");
  for (std::size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const auto& g = j["grid"].items[i];
    // Compared for exact equality: both formats must print enough digits for the text to read back
    // to the same double.
    EXPECT_EQ(g["Pc_se"].number, std::stod(rows[i + 1][14]));
    EXPECT_EQ(g["om_se"].number, std::stod(rows[i + 1][15]));
    EXPECT_EQ(g["corr"].number, std::stod(rows[i + 1][16]));
    const double se = g["Pc_se"].number, om_se = g["om_se"].number, r = g["corr"].number;
    // The covariance matrix is held against the errors: its diagonal is their squares, its
    // off-diagonal corr times both. The tolerances are relative because Pc in torr and the pure
    // number om lie on very different scales.
    EXPECT_NEAR(g["cov"].items[0].items[0].number, se * se, 1e-12 * se * se);
    EXPECT_NEAR(g["cov"].items[1].items[1].number, om_se * om_se, 1e-12 * om_se * om_se);
    EXPECT_NEAR(g["cov"].items[0].items[1].number, r * se * om_se, 1e-12 * se * om_se);
    EXPECT_GT(r, 0.5);
    EXPECT_LT(r, 1.0);
  }
  EXPECT_EQ(j["final"]["Pc_se"].number, std::stod(rows[8][14]));
  // The table: the same numbers in its fields, between N and the note.
  EXPECT_NE(text.out.find("  N  Pc_se [torr]       om_se      corr  note\n"), std::string::npos);
}

// Two points less two unknowns leave 0 degrees of freedom, so no residual variance can be formed.
// The fit still succeeds with status 0; its errors are what is absent.
TEST(FitCommandUncertainty, UndefinedForTwoPointsEmptyInCsvNullInJson) {
  WorkDir work;
  write_data(work);
  const auto csv = run_command({"fit", "two.dat", "--tc", "540", "--t-unit", "K", "--csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto rows = parse_csv(csv.out);
  for (std::size_t i = 1; i < rows.size(); ++i)
    for (std::size_t k = 14; k < 17; ++k) EXPECT_EQ(rows[i][k], "");
  const auto j =
      parse_json(run_command({"fit", "two.dat", "--tc", "540", "--t-unit", "K", "--json"}).out);
  EXPECT_TRUE(j["final"]["Pc_se"].is_null());
  EXPECT_TRUE(j["final"]["corr"].is_null());
  // JSON gives null for cov as a whole, not a matrix of nulls, so a reader must test it before
  // indexing.
  EXPECT_TRUE(j["final"]["cov"].is_null());
}

TEST(FitCommandRefine, TheRefinedRowAndItsIntervalInEveryFormat) {
  WorkDir work;
  write_data(work);
  const auto args = with({"fit", "heptane.dat", "--refine"}, kGrid);
  const auto text = run_command(args);
  const auto csv = run_command(with(args, {"--csv"}));
  const auto json = run_command(with(args, {"--json"}));
  ASSERT_EQ(text.status, 0) << text.err;
  const auto rows = parse_csv(csv.out);
  // One row more than without --refine: the header, 7 grid rows, the final pass, and the refined
  // row last, at index 9.
  ASSERT_EQ(rows.size(), 10u);
  const auto& refine = rows[9];
  EXPECT_EQ(refine[0], "refine");
  EXPECT_EQ(rows[0][17], "Tc_low [K]");
  EXPECT_EQ(rows[0][18], "Tc_high [K]");
  // Held by value: the parsed document is a temporary that is gone after this statement, so a
  // reference into it would dangle.
  const auto x = parse_json(json.out)["refined"];
  EXPECT_EQ(x["status"].text, "refined");
  EXPECT_EQ(x["fit"]["Tc"].number, std::stod(refine[1]));
  EXPECT_EQ(x["Tc_low"].number, std::stod(refine[17]));
  EXPECT_EQ(x["Tc_high"].number, std::stod(refine[18]));
  EXPECT_EQ(x["fit"]["Pc_se"].number, std::stod(refine[14]));
  // Between the grid rows around the best (560 K), inside its interval.
  const double tc = std::stod(refine[1]);
  EXPECT_GT(tc, 550.0);
  EXPECT_LT(tc, 570.0);
  EXPECT_LT(x["Tc_low"].number, tc);
  EXPECT_GT(x["Tc_high"].number, tc);
  EXPECT_LE(x["SSR"].number, x["SSR_limit"].number);
  EXPECT_EQ(refine[12], x["note"].text);
  // The table rounds its numbers, so the expected text is built from the CSV's values with the
  // table's widths and decimals; the leading newline ties it to the start of a row.
  EXPECT_NE(text.out.find("\nrefine  " + fields::fixed(tc, 8, 3) + "  " +
                          fields::expo(std::stod(refine[2]), 11, 5)),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("95 % Tc interval "), std::string::npos);
}

TEST(FitCommandRefine, ABestAtTheGridsEdgeIsNotBracketedAndNoOptimumIsGiven) {
  WorkDir work;
  write_data(work);
  // The least sum of squares of 540 to 560 K is at 560 K.
  const auto args = std::vector<std::string>{"fit", "heptane.dat", "--tc", "550",     "--step",
                                             "10",  "--count",     "1",    "--refine"};
  const auto csv = run_command(with(args, {"--csv"}));
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto rows = parse_csv(csv.out);
  const auto& refine = rows.back();
  EXPECT_EQ(refine[0], "refine");
  EXPECT_EQ(refine[2], "");  // no Pc
  EXPECT_EQ(refine[17], "");
  EXPECT_NE(refine[12].find("not bracketed"), std::string::npos) << refine[12];
  const auto x = parse_json(run_command(with(args, {"--json"})).out)["refined"];
  EXPECT_EQ(x["status"].text, "not_bracketed");
  // The best grid Tc is still told: 550 + 1 x 10 = 560 K, the top of the grid, with no row above
  // it to bracket the minimum.
  EXPECT_EQ(x["best_Tc"].number, 560.0);
}

// heptane.dat comes first and again last, after a file of other data, so anything one fit left
// behind for the next would make the last differ from its single run.
TEST(FitCommandBatch, EachFileIsItsSingleRunRowForRow) {
  WorkDir work;
  write_data(work);
  const std::vector<std::string> files = {"heptane.dat", "sets.dat", "heptane.dat"};
  // The first element names its type, since the braced list's element type is deduced from it; the
  // bare lists after it could not supply one.
  for (const std::vector<std::string>& format :
       {std::vector<std::string>{}, {"--json"}, {"--p-unit", "bar", "--csv"}}) {
    SCOPED_TRACE(format.empty() ? "text" : format.back());
    auto args = with(with(with({"fit"}, files), kGrid), format);
    args.emplace_back("--refine");
    const auto batch = run_command(args);
    ASSERT_EQ(batch.status, 0) << batch.err;
    std::string expected = format.empty() ? "" : format.back() == "--json" ? "[" : "";
    std::vector<std::vector<std::string>> single_csv;
    for (std::size_t i = 0; i < files.size(); ++i) {
      const auto one =
          run_command(with(with(with({"fit", files[i]}, kGrid), format), {"--refine"}));
      ASSERT_EQ(one.status, 0) << one.err;
      if (format.empty()) {
        // In text a file's name heads its report, and a blank line parts it from the report
        // before.
        expected += (i ? "\n" : "") + files[i] + "\n" + one.out;
      } else if (format.back() == "--json") {
        // The single run's closing newline is dropped so that a comma can follow the object
        // directly: the whole is "[\n", the objects joined by ",\n", then "\n]\n".
        expected += (i ? ",\n" : "\n") + one.out.substr(0, one.out.size() - 1);
      } else {
        const auto rows = parse_csv(one.out);
        // Row 0 is the header, so 0 serves as "not found". The note is matched whole, so a best at
        // the grid's edge, whose note goes on after "best", would stop the test at the assertion
        // below.
        std::size_t best = 0;
        for (std::size_t k = 1; k < rows.size(); ++k)
          if (rows[k][12] == "best") best = k;
        ASSERT_NE(best, 0u);
        const auto& refined = rows.back();
        // One batch row gathers 21 columns from two rows of the single run: file, set and points;
        // Tc, Pc, om, RMS1P, both errors and corr of the best grid row; the same seven of the
        // refined row and its interval; the refined row's note; the best row's at_edge. The set is
        // blank without --per-set.
        single_csv.push_back({files[i],
                              "",
                              "",
                              rows[best][1],
                              rows[best][2],
                              rows[best][3],
                              rows[best][4],
                              rows[best][14],
                              rows[best][15],
                              rows[best][16],
                              refined[1],
                              refined[2],
                              refined[3],
                              refined[4],
                              refined[14],
                              refined[15],
                              refined[16],
                              refined[17],
                              refined[18],
                              refined[12],
                              rows[best][13]});
      }
    }
    if (format.empty()) {
      EXPECT_EQ(batch.out, expected);
    } else if (format.back() == "--json") {
      EXPECT_EQ(batch.out, expected + "\n]\n");
      EXPECT_EQ(parse_json(batch.out).items.size(), 3u);
    } else {
      auto rows = parse_csv(batch.out);
      ASSERT_EQ(rows.size(), 4u);
      EXPECT_EQ(rows[0][3], "best Tc [K]");
      for (std::size_t i = 0; i < 3; ++i) {
        rows[i + 1][2] = "";  // the number of points
        EXPECT_EQ(rows[i + 1], single_csv[i]);
      }
    }
  }
}

// Two kinds of refusal sit between two good files: missing.dat cannot be read, one.dat reads but
// cannot be fitted. The status is 3 although two files were fitted, so 3 does not mean that there
// is no output.
TEST(FitCommandBatch, AFileRefusedInTheMiddleIsNamedAndTheOthersAreFitted) {
  WorkDir work;
  write_data(work);
  const auto batch =
      run_command(with({"fit", "heptane.dat", "missing.dat", "one.dat", "sets.dat"}, kGrid));
  EXPECT_EQ(batch.status, 3);
  EXPECT_NE(batch.err.find("zelta fit: missing.dat: no such file\n"), std::string::npos)
      << batch.err;
  const std::string one =
      "one.dat: a fit needs at least 2 weighted points at 2 distinct temperatures";
  EXPECT_NE(batch.err.find("zelta fit: " + one), std::string::npos) << batch.err;
  const auto heptane = run_command(with({"fit", "heptane.dat"}, kGrid));
  const auto sets = run_command(with({"fit", "sets.dat"}, kGrid));
  EXPECT_EQ(batch.out,
            "heptane.dat\n" + heptane.out +
                "\nmissing.dat\nrefused: missing.dat: no such file\n"
                "\none.dat\nrefused: " +
                one +
                "; there is 1 point, 1 of them weighted (a negative set integer weights a "
                "point zero), at 1 distinct temperature\n\nsets.dat\n" +
                sets.out);
  const auto json = parse_json(
      run_command(with({"fit", "heptane.dat", "missing.dat", "sets.dat", "--json"}, kGrid)).out);
  // A refused file still takes an array element, so the elements stay in step with the files on
  // the command line.
  ASSERT_EQ(json.items.size(), 3u);
  EXPECT_EQ(json.items[1]["error"].text, "missing.dat: no such file");
  EXPECT_EQ(json.items[2]["data"]["file"].text, "sets.dat");
  const auto csv =
      parse_csv(run_command(with({"fit", "missing.dat", "sets.dat", "--csv"}, kGrid)).out);
  ASSERT_EQ(csv.size(), 3u);
  // Without --refine a row has 12 columns: the 21 of a refined batch less the refined row's seven
  // numbers and the two ends of its interval. The note is thus at 10 and at_edge at 11.
  ASSERT_EQ(csv[0].size(), 12u);
  EXPECT_EQ(csv[1][3], "");
  EXPECT_EQ(csv[1][10], "missing.dat: no such file");
  EXPECT_EQ(csv[1][11], "");  // no best row, no at_edge
  EXPECT_NE(csv[2][3], "");
}

// A batch's CSV says at_edge as the single run's best row does, with the note of a best
// at the grid's edge where --refine gives no note of its own.
TEST(FitCommandBatch, TheBestAtTheGridsEdgeIsFlaggedAsInTheSingleRun) {
  struct Case {
    const char* what;
    std::vector<std::string> grid;
    bool refine;
    const char* at_edge;
    const char* note;
  };
  // With the least sum of squares at 560 K, a grid of 525 to 555 K has its best at the top and one
  // of 670 to 730 K at the bottom. A lone Tc is both first and last of its grid, yet must say
  // false.
  const std::vector<Case> cases = {
      {"bracketed", kGrid, false, "false", ""},
      {"at the high end",
       {"--tc", "540", "--step", "5", "--count", "3"},
       false,
       "true",
       "best, at the grid's edge: the least RMS1P may lie beyond it"},
      {"at the low end",
       {"--tc", "700", "--step", "10", "--count", "3"},
       false,
       "true",
       "best, at the grid's edge: the least RMS1P may lie beyond it"},
      {"at the edge, refined: its own note",
       {"--tc", "540", "--step", "5", "--count", "3"},
       true,
       "true",
       "not bracketed"},
      {"one Tc is no search", {"--tc", "560"}, false, "false", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir work;
    write_data(work);
    auto args = with(with({"fit", "heptane.dat", "heptane.dat"}, c.grid), {"--csv"});
    if (c.refine) args.emplace_back("--refine");
    const auto batch = run_command(args);
    ASSERT_EQ(batch.status, 0) << batch.err;
    const auto rows = parse_csv(batch.out);
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(rows[0].back(), "at_edge");
    ASSERT_EQ(rows[0][rows[0].size() - 2], "note");
    // The single run is made without --refine even where the batch has it: at_edge belongs to the
    // grid search and must not change with refining.
    const auto one =
        parse_csv(run_command(with(with({"fit", "heptane.dat"}, c.grid), {"--csv"})).out);
    std::string single;
    for (const auto& row : one)
      if (row[12].rfind("best", 0) == 0) single = row[13];
    for (std::size_t i = 1; i < 3; ++i) {
      const std::string& note = rows[i][rows[i].size() - 2];
      EXPECT_EQ(rows[i].back(), c.at_edge);
      EXPECT_EQ(rows[i].back(), single);
      // An empty prefix matches any string, so the case of no note needs its own comparison.
      if (*c.note) {
        EXPECT_EQ(note.rfind(c.note, 0), 0u) << note;
      } else {
        EXPECT_EQ(note, "");
      }
    }
  }
}

TEST(FitCommandBatch, PerSetFitsEachSetAsTheSetsOptionDoes) {
  WorkDir work;
  write_data(work);
  const std::vector<std::string> grid = {"--tc", "540", "--step", "10", "--count", "2"};
  const auto batch = run_command(with({"fit", "sets.dat", "--per-set"}, grid));
  ASSERT_EQ(batch.status, 0) << batch.err;
  // The expected text comes from one --sets run for each set. A point's set is its integer without
  // the sign, so the -2 point goes with set 2 at zero weight.
  std::string expected;
  for (const char* set : {"1", "2"}) {
    const auto one = run_command(with({"fit", "sets.dat", "--sets", set}, grid));
    ASSERT_EQ(one.status, 0) << one.err;
    expected +=
        (expected.empty() ? "" : "\n") + std::string("sets.dat, set ") + set + "\n" + one.out;
  }
  EXPECT_EQ(batch.out, expected);
  const auto csv = parse_csv(
      run_command(with({"fit", "sets.dat", "heptane.dat", "--per-set", "--csv"}, grid)).out);
  ASSERT_EQ(csv.size(), 4u);
  EXPECT_EQ(csv[1][1], "1");
  EXPECT_EQ(csv[2][1], "2");
  EXPECT_EQ(csv[3][0], "heptane.dat");
  EXPECT_EQ(csv[3][1], "1");
  // The record that ends a file's data is said once, not once a set.
  work.write("ended.dat", kTwoSets + "xx yy\n");
  const auto ended = run_command(with({"fit", "ended.dat", "--per-set"}, grid));
  ASSERT_EQ(ended.status, 0) << ended.err;
  EXPECT_EQ(ended.err,
            "zelta fit: ended.dat, line 14: the data end here, at a record that does not hold two "
            "numbers and an integer\n");
}

}  // namespace
}  // namespace zelta
