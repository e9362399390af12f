// The figures as gnuplot draws them: panels of one figure on one x extent, log axes
// that span the decades of their data, the statistics as bars, a text preview that
// reads at 80 columns, deviation files overlaid, Hv data, and a fit report's points on
// its fitted curve.
#include "plots/figures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "core/status.hpp"
#include "plot_support.hpp"
#include "reports/statistics_lines.hpp"
#include "session_harness.hpp"
#include "system_faults.hpp"

namespace zelta {
namespace {

using testing::copy_in;
using testing::data_block;
using testing::plot;
using testing::PlotRun;
using testing::sessions_dir;
using testing::WorkDir;
namespace fs = std::filesystem;

const fs::path kPlotData = fs::path(ZELTA_TEST_DATA_DIR) / "plot";

// The fixtures of the figures below, in a working folder.
struct Files {
  WorkDir dir;
  Files() {
    const auto s = sessions_dir();
    copy_in(dir, s / "vp_table.files/VPK.TXT", "vp.txt");
    copy_in(dir, s / "hv_table.files/HVF.TXT", "hv.txt");
    copy_in(dir, s / "vp_deviations.files/RELSTAT.TXT", "dev.txt");
    copy_in(dir, s / "vp_deviations.files/REL.TXT", "dev2.txt");
    copy_in(dir, s / "vp_deviations.files/RES.TXT", "res.txt");
    copy_in(dir, s / "statistics_option.files/S5.TXT", "stats.txt");
    copy_in(dir, kPlotData / "two_grids.rep", "fit.rep");
    copy_in(dir, fs::path(ZELTA_TEST_DATA_DIR) / "vp_data_quirks.txt", "data.txt");
    copy_in(dir, fs::path(ZELTA_TEST_DATA_DIR) / "n-heptane_vp.dat", "hep.dat");
    // The Hv table's own points as Hv data: n-octane, component 8, in F and BTU/lbm.
    std::string hv = "n-octane Hv from the table\n\n t [F]  Hv [BTU/lbm]\n";
    std::istringstream table(dir.read("hv.txt"));
    std::string line;
    for (int i = 0; i < 3; ++i) std::getline(table, line);
    while (std::getline(table, line)) hv += line + "\n";
    dir.write("hv.dat", hv);
  }
};

// Every kind of figure, by its arguments.
const std::vector<std::vector<std::string>> kFigures = {
    {"vp.txt"},
    {"hv.txt"},
    {"dev.txt"},
    {"dev.txt", "dev2.txt"},
    {"stats.txt"},
    {"fit.rep"},
    {"--component", "8", "data.txt"},
    {"--component", "7", "hep.dat"},
    {"--hv", "--hv-unit", "BTU/lbm", "--data-t-unit", "F", "--component", "8", "hv.dat"},
    {"--component", "7", "--t-unit", "K", "--p-unit", "kPa"},
};

std::vector<std::string> with(std::vector<std::string> args,
                              std::initializer_list<std::string> more) {
  args.insert(args.begin(), more);
  return args;
}

// Runs the script with gnuplot's own figures for each panel printed after it: the
// frame's left and right ends on the page, the x range, and the page's width.
std::vector<std::array<double, 5>> frames(const WorkDir& dir, const std::string& script) {
  std::string run;
  std::istringstream in(script);
  bool in_plot = false;
  for (std::string line; std::getline(in, line);) {
    run += line + "\n";
    if (line.starts_with("set terminal")) run += "set output '/dev/null'\nset print 'frames.txt'\n";
    if (line.starts_with("plot ")) in_plot = true;
    if (in_plot && !line.ends_with("\\")) {
      in_plot = false;
      run +=
          "print GPVAL_TERM_XMIN, GPVAL_TERM_XMAX, GPVAL_X_MIN, GPVAL_X_MAX, "
          "GPVAL_TERM_XSIZE\n";
    }
  }
  dir.write("frames.gp", run);
  EXPECT_EQ(std::system(("cd '" + dir.path().string() + "' && gnuplot frames.gp").c_str()), 0);
  std::vector<std::array<double, 5>> out;
  std::istringstream printed(dir.read("frames.txt"));
  for (std::array<double, 5> f; printed >> f[0] >> f[1] >> f[2] >> f[3] >> f[4];) out.push_back(f);
  return out;
}

TEST(PlotFigures, PanelsOfOneFigureStandOnOneFrameWidth) {
  Files files;
  struct Case {
    std::vector<std::string> args;
    std::size_t panels;
    std::size_t same_x;  // from this panel on, the panels draw the same x quantity
  };
  const Case cases[] = {
      {{"--component", "8", "data.txt"}, 2, 0},
      {{"--hv", "--hv-unit", "BTU/lbm", "--data-t-unit", "F", "--component", "8", "hv.dat"}, 2, 0},
      {{"fit.rep"}, 3, 1},
  };
  for (const Case& c : cases) {
    std::map<std::string, double> left_share;
    for (const char* format : {"svg", "png", "pdf"}) {
      SCOPED_TRACE(c.args.back() + " as " + format);
      const PlotRun r = plot(with(c.args, {"--script", "--format", format}));
      ASSERT_EQ(r.status, 0) << r.err;
      const auto f = frames(files.dir, r.out);
      ASSERT_EQ(f.size(), c.panels);
      for (std::size_t p = 1; p < f.size(); ++p) {
        EXPECT_EQ(f[0][0], f[p][0]) << "left ends";
        EXPECT_EQ(f[0][1], f[p][1]) << "right ends";
        if (p > c.same_x) {
          EXPECT_EQ(f[c.same_x][2], f[p][2]) << "x minima";
          EXPECT_EQ(f[c.same_x][3], f[p][3]) << "x maxima";
        }
      }
      left_share[format] = f[0][0] / f[0][4];
    }
    // The same place on the page in every format.
    EXPECT_NEAR(left_share["svg"], left_share["png"], 0.005);
    EXPECT_NEAR(left_share["svg"], left_share["pdf"], 0.005);
  }
}

// True for 1, 2 or 5 times a power of ten, within rounding.
bool round_value(double v) {
  const double m = v / std::pow(10.0, std::floor(std::log10(v) + 1e-9));
  for (const double s : {1.0, 2.0, 5.0, 10.0})
    if (std::fabs(m - s) < 1e-6) return true;
  return false;
}

TEST(PlotFigures, ALogAxisSpansTheDecadesOfItsData) {
  Files files;
  const std::regex yrange(R"(set yrange \[([^:]+):([^\]]+)\])");
  const std::regex label(R"('([^']+)' [0-9.e+-]+(?=[,)]))");
  const std::regex power("10[⁰¹²³⁴⁵⁶⁷⁸⁹⁻]+"), times("[1-9]×10[⁰¹²³⁴⁵⁶⁷⁸⁹⁻]+");
  for (const auto& args : kFigures) {
    const PlotRun r = plot(with(args, {"--script"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto at = r.out.find("\nset logscale y\n");
    if (at == std::string::npos) continue;
    SCOPED_TRACE(args.back());
    // The log panel's data are the blocks $pNs... of its number N.
    const auto head = r.out.rfind("\n# Panel ", at);
    ASSERT_NE(head, std::string::npos);
    const std::string blocks = "p" + std::to_string(std::stoi(r.out.substr(head + 9))) + "s";
    double lo = INFINITY, hi = -INFINITY;
    for (int k = 1; k < 10; ++k)
      for (const auto& [x, y] : data_block(r.out, blocks + std::to_string(k))) {
        lo = std::min(lo, y);
        hi = std::max(hi, y);
      }
    std::smatch m;
    const std::string panel = r.out.substr(at);
    ASSERT_TRUE(std::regex_search(panel, m, yrange));
    const double bottom = std::stod(m[1]), top = std::stod(m[2]);
    EXPECT_LE(bottom, lo);
    EXPECT_GE(top, hi);
    EXPECT_GT(bottom, lo / 10) << "more than a decade below the data";
    EXPECT_LT(top, hi * 10) << "more than a decade above the data";
    EXPECT_TRUE(round_value(bottom)) << bottom;
    EXPECT_TRUE(round_value(top)) << top;
    // Every tick label in one form: all powers of ten, or all m×10ⁿ.
    const std::string ticks = panel.substr(panel.find("set ytics ("));
    int powers = 0, mantissas = 0, labels = 0;
    for (std::sregex_iterator i(ticks.begin(), ticks.begin() + ticks.find('\n'), label), e; i != e;
         ++i) {
      const std::string text = (*i)[1];
      ++labels;
      powers += std::regex_match(text, power);
      mantissas += std::regex_match(text, times);
    }
    EXPECT_GE(labels, 2);
    EXPECT_TRUE(powers == labels || mantissas == labels) << ticks.substr(0, ticks.find('\n'));
  }
}

// A statistics file of `sets` sets, as the statistics option writes it.
std::string statistics_file(int sets) {
  DeviationStatistics st;
  for (int i = 0; i < sets; ++i) {
    SetStatistics s{i == 3 ? -7 : i + 1, 2, 0.5 + i % 7, 0.4 + i % 7, (i % 3 - 1) * 0.3};
    st.sets.push_back(s);
    st.N += s.NS;
  }
  st.set_count = sets;
  st.RMS = 2.5, st.AAD = 2, st.BIAS = -0.1;
  std::vector<std::string> lines = {"           CASE DESCRIPTION :", "",
                                    "             " + std::to_string(sets) + " sets", "", ""};
  for (const auto& block : {overall_block(st), set_block(st), definitions_block()})
    lines.insert(lines.end(), block.begin(), block.end());
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

TEST(PlotFigures, StatisticsAreBarsInGroupsPerSet) {
  WorkDir dir;
  const std::regex tick(R"('([^']*)' ([0-9.]+))");
  for (const int sets : {1, 2, 50}) {
    SCOPED_TRACE(sets);
    dir.write("s.txt", statistics_file(sets));
    const PlotRun r = plot({"--script", "s.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    // One group per set and one for all sets (a file of one set holds only that one).
    const std::size_t groups = sets == 1 ? 1 : sets + 1;
    for (const char* bar : {"p1s1", "p1s2", "p1s3"})
      EXPECT_EQ(data_block(r.out, bar).size(), groups);
    const std::string xtics = r.out.substr(r.out.find("set xtics ("));
    const std::string line = xtics.substr(0, xtics.find('\n'));
    std::vector<std::string> labels;
    for (std::sregex_iterator i(line.begin(), line.end(), tick), e; i != e; ++i)
      labels.push_back((*i)[1]);
    ASSERT_EQ(labels.size(), groups);
    EXPECT_EQ(labels.back(), "all sets");
    std::size_t shown = 0;
    for (std::size_t i = 0; i + 1 < labels.size(); ++i) {
      // The identifiers as the file prints them, every one or every other one.
      const std::string id = i == 3 ? "-7" : std::to_string(i + 1);
      EXPECT_TRUE(labels[i] == id || labels[i].empty()) << labels[i];
      shown += !labels[i].empty();
    }
    if (sets == 2) { EXPECT_EQ(shown, 2u); }
    EXPECT_LE(shown, 46u);
    EXPECT_EQ(line.find("rotate by 90") != std::string::npos, sets > 12) << line;
    const PlotRun png = plot({"--force", "-o", "s.png", "s.txt"});
    EXPECT_EQ(png.status, 0) << png.err;
  }
}

// The single-quoted texts of the script's titles, labels and key entries.
std::vector<std::string> labels_of(const std::string& script) {
  std::vector<std::string> out;
  const std::regex text(R"((?:set title |set xlabel |set label 3 | title )'([^']+)')");
  for (std::sregex_iterator i(script.begin(), script.end(), text), e; i != e; ++i)
    out.push_back((*i)[1]);
  return out;
}

TEST(PlotFigures, TheTextPreviewReadsAtEightyColumns) {
  Files files;
  for (const auto& args : kFigures) {
    SCOPED_TRACE(args.back());
    const PlotRun script = plot(with(args, {"--script", "--format", "txt"}));
    ASSERT_EQ(script.status, 0) << script.err;
    const PlotRun r = plot(with(args, {"--format", "txt"}));
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // A page of 24 lines for each panel.
    std::size_t panels = 0;
    for (std::size_t at = 0; (at = script.out.find("\n# Panel ", at)) != std::string::npos; ++at)
      ++panels;
    EXPECT_EQ(lines.size(), 24 * panels);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
    // Each title, axis label and key entry stands whole on some line, with a blank or the
    // end of the line on each side: none is overwritten or run into another.
    for (const std::string& label : labels_of(script.out)) {
      bool whole = false;
      for (const std::string& line : lines)
        for (std::size_t at = line.find(label); at != std::string::npos && !whole;
             at = line.find(label, at + 1))
          whole = (at == 0 || line[at - 1] == ' ') &&
                  (at + label.size() == line.size() || line[at + label.size()] == ' ');
      EXPECT_TRUE(whole) << "'" << label << "' not found whole";
    }
  }
}

TEST(PlotFigures, DeviationFilesOfOneKindShareAFigure) {
  Files files;
  const PlotRun r = plot({"--script", "dev.txt", "dev2.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* entry : {"title 'dev.txt: set 1'", "title 'dev.txt: set 90'",
                            "title 'dev2.txt: set 1'", "title 'dev2.txt: set 90'"})
    EXPECT_NE(r.out.find(entry), std::string::npos) << entry;
  EXPECT_EQ(plot({"-o", "both.svg", "dev.txt", "dev2.txt"}).status, 0);

  struct Refusal {
    std::vector<std::string> files;
    std::string says;
  };
  const Refusal refusals[] = {
      {{"dev.txt", "stats.txt"},
       "files of different kinds go in different figures: dev.txt is a VP deviation file and "
       "stats.txt a statistics file\n"},
      {{"stats.txt", "stats.txt"},
       "only tables and deviation files overlay: stats.txt is a statistics file and stats.txt "
       "a statistics file\n"},
      {{"dev.txt", "res.txt"},
       "overlaid files draw the same quantities in the same units: dev.txt has t [C] and "
       "100(Calc-Exp)/Exp [%], res.txt t [C] and Pcalc-Pexp [torr]\n"},
  };
  for (const Refusal& f : refusals) {
    SCOPED_TRACE(f.says);
    auto args = f.files;
    args.insert(args.begin(), "--script");
    const PlotRun refused = plot(args);
    EXPECT_EQ(refused.status, kStatusUsage);
    EXPECT_EQ(refused.err.substr(0, refused.err.find('\n') + 1), "zelta plot: " + f.says);
  }
}

// The Hv table's own points read back as Hv data deviate from the same correlation only
// by the table's six printed digits.
TEST(PlotFigures, HvDataAreDrawnAsHvAgainstTemperature) {
  Files files;
  const PlotRun r = plot({"--script", "--hv", "--hv-unit", "BTU/lbm", "--data-t-unit", "F",
                          "--component", "8", "hv.dat"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("set ylabel 'Hv [BTU/lbm]'\n"), std::string::npos);
  EXPECT_NE(r.out.find("set xlabel 't [F]'\n"), std::string::npos);
  EXPECT_EQ(r.out.find("\nset logscale y\n"), std::string::npos);
  const auto points = data_block(r.out, "p1s2");
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[0], std::pair(77.0, 157.375));
  const auto deviations = data_block(r.out, "p2s1");
  ASSERT_EQ(deviations.size(), 4u);
  for (const auto& [t, d] : deviations) EXPECT_LT(std::fabs(d), 5e-4) << t;
  // The curve in the same unit, ending at 0 at Tc.
  const auto curve = data_block(r.out, "p1s1");
  ASSERT_FALSE(curve.empty());
  EXPECT_NEAR(curve.front().second, 157.375, 0.01);

  // Without --hv the same file is vapour pressures.
  const PlotRun vp = plot({"--script", "--component", "8", "hv.dat"});
  ASSERT_EQ(vp.status, 0) << vp.err;
  EXPECT_NE(vp.out.find("set ylabel 'P [torr]'\n"), std::string::npos);
}

// Each set is drawn from a block of its own holding its points alone, in file order,
// though the sets alternate in the file, and gnuplot draws every point once.
TEST(PlotFigures, EachSetIsDrawnFromABlockOfItsOwn) {
  WorkDir dir;
  dir.write("alt.dat",
            "alternating sets\nsecond comment line\n t [C]  P [torr]  set\n"
            "20 12 1\n30 20 2\n40 30 1\n50 45 2\n70 100 1\n");
  using Points = std::vector<std::pair<double, double>>;
  const Points set1 = {{20, 12}, {40, 30}, {70, 100}}, set2 = {{30, 20}, {50, 45}};
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, Points> blocks;  // the sets' blocks; no other but the curve's
    std::vector<std::string> absent;       // blocks that must not be there
  };
  const Case cases[] = {
      {{"alt.dat"}, {{"p1s1", set1}, {"p1s2", set2}}, {"p1s3"}},
      // With the curve first in the values' panel ($p1s1), and the deviations' panel.
      {{"--component", "8", "alt.dat"}, {{"p1s2", set1}, {"p1s3", set2}}, {"p1s4", "p2s3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back() + (c.args.size() > 1 ? " with a component" : ""));
    const PlotRun r = plot(with(c.args, {"--script"}));
    ASSERT_EQ(r.status, 0) << r.err;
    for (const auto& [name, points] : c.blocks) EXPECT_EQ(data_block(r.out, name), points) << name;
    for (const std::string& name : c.absent)
      EXPECT_EQ(r.out.find("$" + name), std::string::npos) << name;
    if (c.args.size() > 1) {
      // The deviations of sets 1 and 2, in their own blocks too.
      EXPECT_EQ(data_block(r.out, "p2s1").size(), 3u);
      EXPECT_EQ(data_block(r.out, "p2s2").size(), 2u);
    }
    // Every line of every block is a point of its block's series alone: x and y.
    std::istringstream in(r.out);
    bool in_block = false;
    for (std::string line; std::getline(in, line);) {
      if (line.find(" << EOD") != std::string::npos) {
        in_block = true;
      } else if (line == "EOD") {
        in_block = false;
      } else if (in_block) {
        EXPECT_EQ(std::count(line.begin(), line.end(), ' '), 1) << line;
      }
    }
    EXPECT_EQ(r.out.find("$3"), std::string::npos);
    EXPECT_EQ(r.out.find("$p1s3 using 1:2 with points pt 7 ps 0.7 lc 3 title 'set 5'"),
              std::string::npos);
  }
  // Run, gnuplot takes the same blocks from a data file of their own: the drawing is
  // the one the script written out makes, byte for byte, with the curve and both panels.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"alt.dat"}, {"--component", "8", "alt.dat"}}) {
    ASSERT_EQ(plot(with(args, {"--script", "-o", "alt.gp"})).status, 0);
    ASSERT_EQ(plot(with(args, {"--force", "-o", "alt.svg"})).status, 0);
    const std::string cd = "cd '" + dir.path().string() + "' && ";
    ASSERT_EQ(std::system((cd + "gnuplot --default-settings alt.gp > script.svg").c_str()), 0);
    EXPECT_EQ(dir.read("alt.svg"), dir.read("script.svg")) << args.size();
    std::remove((dir.path() / "alt.gp").c_str());
  }
  // Drawn: one marker per usable point, and one in the key for each of the two sets.
  ASSERT_EQ(plot({"--force", "-o", "alt.svg", "alt.dat"}).status, 0);
  const std::regex marker(R"(use xlink:href='#gpPt\d+' transform='translate)");
  std::size_t markers = 0;
  for (const auto& tag : testing::xml_elements(dir.read("alt.svg")))
    markers += std::regex_search(tag, marker) ? 1 : 0;
  EXPECT_EQ(markers, 5u + 2u);
}

// The statistics of a deviation file are given in the unit of its deviations: % for
// relative ones, the file's own for residuals. A statistics file does not say which it
// summed, so its axis claims no unit.
TEST(PlotFigures, StatisticsSayTheUnitOfTheirDeviations) {
  WorkDir dir;
  const auto s = sessions_dir();
  copy_in(dir, s / "vp_deviations.files/RESKPA.TXT", "res.txt");
  copy_in(dir, s / "vp_deviations.files/RELSTAT.TXT", "rel.txt");
  copy_in(dir, s / "statistics_option.files/S5.TXT", "stats.txt");
  const struct {
    const char* file;
    std::string says;
  } cases[] = {
      {"res.txt", "'RMS 0.03172, AAD 0.02298, BIAS -0.02298 [kPa]'\nset xlabel"},
      {"rel.txt", "'RMS 3.78e+05, AAD 1.429e+05, BIAS 1.429e+05 [%]'\nset xlabel"},
      {"stats.txt", "set ylabel 'RMS, AAD and BIAS of the deviations'\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const PlotRun r = plot({"--script", c.file});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out.substr(0, 2000);
  }
  EXPECT_EQ(plot({"--script", "stats.txt"}).out.find("[%]"), std::string::npos);
}

// gnuplot's data go through a scratch file: one that cannot be made or written stops
// the run before gnuplot, and no drawing takes the name.
TEST(PlotFigures, AScratchFileForTheDataThatFailsIsAFileError) {
  Files files;
  for (const bool at_open : {true, false}) {
    SCOPED_TRACE(at_open ? "not made" : "not written");
    testing::SystemFaults faults;
    if (at_open)
      faults.fail_scratch_files(ENOSPC);
    else
      faults.fail_nth_write(1, ENOSPC);
    const PlotRun r = plot({"-o", "out.svg", "--component", "8", "data.txt"});
    EXPECT_EQ(r.status, kStatusFile);
    EXPECT_NE(r.err.find("zelta plot: the data for gnuplot could not be written to a scratch "
                         "file in "),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(": No space left on device; nothing written\n"), std::string::npos);
    EXPECT_FALSE(files.dir.exists("out.svg"));
    EXPECT_TRUE(files.dir.temporaries().empty());
  }
}

// A fit report's residual table as the test reads it: T, P, P[Calc], Residual, % Pdev,
// WT and ID of each line between the table's column line and the notes.
std::vector<std::array<double, 7>> residual_rows(const std::string& report) {
  std::vector<std::array<double, 7>> rows;
  std::istringstream in(report);
  bool table = false;
  for (std::string line; std::getline(in, line);) {
    const auto start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    if (line.compare(start, 5, "NOTES") == 0) break;
    if (line.compare(start, 2, "T[") == 0) {
      table = true;
      continue;
    }
    if (!table) continue;
    std::array<double, 7> v;
    std::istringstream fields(line);
    for (double& x : v) fields >> x;
    EXPECT_TRUE(fields) << line;
    rows.push_back(v);
  }
  return rows;
}

// The points of the block of `panel` whose series has this title; none when there is
// no such block.
std::vector<std::pair<double, double>> titled_block(const std::string& script, int panel,
                                                    const std::string& title) {
  const std::string head = "\n# Data of panel " + std::to_string(panel) + ": " + title + " (";
  const auto at = script.find(head);
  if (at == std::string::npos) return {};
  const auto name = script.find("\n$", at + 1) + 2;
  return data_block(script, script.substr(name, script.find(' ', name) - name));
}

// The correlation's curve at the final parameters of the report, with the measured
// points of each set over it (weight 0 hollow): each point where the report has it, and
// the curve through P[Calc] at each temperature of the data, to the five digits the
// report gives Pc and om.
TEST(PlotFigures, AFitReportDrawsItsPointsOnTheFittedCurve) {
  Files files;
  copy_in(files.dir, sessions_dir() / "fit_selected_sets.files/sets.rep", "sets.rep");
  copy_in(files.dir, sessions_dir() / "fit_kelvin_bar.files/hepkb.rep", "hepkb.rep");
  struct Case {
    const char* file;
    const char* y_label;              // of the new panel, in the report's unit
    double kelvin_at_0;               // of the report's temperature unit [K]
    std::vector<std::string> series;  // titles in the order drawn, after the curve
  };
  const Case cases[] = {
      {"fit.rep",
       "P [torr]",
       273.15,
       {"set 1", "set 1, weight 0", "set 2", "set 2, weight 0", "set 3"}},
      {"sets.rep", "P [torr]", 273.15, {"set 2", "set 2, weight 0", "set 1", "set 1, weight 0"}},
      {"hepkb.rep", "P [bar]", 0, {"set 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const PlotRun r = plot({"--script", c.file});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string& script = r.out;
    const auto panel = script.find("\n# Panel 3: " + std::string(c.y_label) + " against T [");
    ASSERT_NE(panel, std::string::npos) << script;
    EXPECT_NE(script.find("\nset logscale y\n", panel), std::string::npos);
    // The key names the curve, then each set's points in the order of the report.
    const std::regex title(R"(title '([^']*)')");
    std::vector<std::string> drawn;
    const std::string plot_line = script.substr(script.find("\nplot ", panel));
    for (std::sregex_iterator i(plot_line.begin(), plot_line.end(), title), e; i != e; ++i)
      drawn.push_back((*i)[1]);
    std::vector<std::string> expected = {"fitted correlation"};
    expected.insert(expected.end(), c.series.begin(), c.series.end());
    EXPECT_EQ(drawn, expected);

    const auto rows = residual_rows(files.dir.read(c.file));
    ASSERT_FALSE(rows.empty());
    std::map<std::string, std::vector<std::pair<double, double>>> points;
    for (const auto& v : rows)
      points["set " + std::to_string(static_cast<int>(std::fabs(v[6]))) +
             (v[5] == 0 ? ", weight 0" : "")]
          .emplace_back(v[0], v[1]);
    EXPECT_EQ(points.size(), c.series.size());
    for (const auto& [name, want] : points) {
      SCOPED_TRACE(name);
      const auto got = titled_block(script, 3, name);
      ASSERT_EQ(got.size(), want.size());
      for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].first, want[i].first);
        EXPECT_DOUBLE_EQ(got[i].second, want[i].second);
      }
    }

    // The curve spans the data's temperatures, and meets P[Calc] at each of them.
    const auto curve = titled_block(script, 3, "fitted correlation");
    ASSERT_GE(curve.size(), 100u);
    double t_lo = INFINITY, t_hi = -INFINITY;
    for (const auto& v : rows) t_lo = std::min(t_lo, v[0]), t_hi = std::max(t_hi, v[0]);
    EXPECT_EQ(curve.front().first, t_lo);
    EXPECT_EQ(curve.back().first, t_hi);
    for (const auto& v : rows) {
      SCOPED_TRACE(v[0]);
      const auto above = std::lower_bound(
          curve.begin(), curve.end(), v[0],
          [](const std::pair<double, double>& p, double t) { return p.first < t; });
      ASSERT_NE(above, curve.end());
      // Between the curve's points ln P goes nearly as 1/T [K].
      double lnP = std::log(above->second);
      if (above->first != v[0]) {
        const auto below = std::prev(above);
        auto inverse = [&](double t) { return 1 / (t + c.kelvin_at_0); };
        const double f = (inverse(v[0]) - inverse(below->first)) /
                         (inverse(above->first) - inverse(below->first));
        lnP = std::log(below->second) + f * (std::log(above->second) - std::log(below->second));
      }
      EXPECT_NEAR(lnP, std::log(v[2]), 1.5e-4) << "P[Calc] " << v[2];
    }
  }
}

// The script without panel `panel`: its data blocks and its section of the body.
std::string without_panel(const std::string& script, int panel) {
  const std::string data = "# Data of panel " + std::to_string(panel) + ":";
  const std::string body = "# Panel " + std::to_string(panel) + ":";
  std::istringstream in(script);
  std::vector<std::string> kept;
  enum class Skip { none, block, section } skip = Skip::none;
  for (std::string line; std::getline(in, line);) {
    if (skip == Skip::block) {
      if (line == "EOD") skip = Skip::none;
      continue;
    }
    if (skip == Skip::section && line != "unset multiplot") continue;
    skip = Skip::none;
    if (line.starts_with(data) || line.starts_with(body)) {
      if (!kept.empty() && kept.back().empty()) kept.pop_back();
      skip = line.starts_with(data) ? Skip::block : Skip::section;
      continue;
    }
    kept.push_back(line);
  }
  std::string out;
  for (const std::string& line : kept) out += line + "\n";
  return out;
}

// The panels a fit report's figure had before the panel of its points and curve keep
// every byte: the script, that panel taken out, is the one zelta wrote before, but for
// the first comment line and the page's layout.
TEST(PlotFigures, AFitReportKeepsItsOtherPanels) {
  WorkDir dir;
  copy_in(dir, kPlotData / "two_grids.rep", "fit_report.rep");
  const PlotRun r = plot({"--script", "fit_report.rep"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto layout = [](std::string text, const char* size, const char* rows) {
    text.erase(0, text.find('\n'));
    for (const auto& [from, to] :
         {std::pair{std::string("size ") + size + " ", std::string("size PAGE ")},
          std::pair{std::string("layout ") + rows + "\n", std::string("layout ROWS\n")}}) {
      const auto at = text.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
  };
  const std::string before = testing::slurp(kPlotData / "fit_report.rep.two_panels.gp");
  EXPECT_EQ(testing::first_difference(layout(before, "800,900", "2,1"),
                                      layout(without_panel(r.out, 3), "800,1200", "3,1")),
            "");
}

}  // namespace
}  // namespace zelta
