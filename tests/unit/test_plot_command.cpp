// zelta plot: the script for each file kind against its golden, a real gnuplot run
// for each format, the numbers it draws, and the refusals.
#include "commands/plot_command.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "core/status.hpp"
#include "plot_support.hpp"
#include "session_harness.hpp"

namespace zelta {
namespace {

using testing::copy_in;
using testing::data_block;
using testing::fixture_dir;
using testing::plot;
using testing::PlotRun;
using testing::sessions_dir;
using testing::slurp;
using testing::WorkDir;
using testing::xml_elements;
namespace fs = std::filesystem;

const fs::path kGoldens = fs::path(ZELTA_TEST_DATA_DIR) / "plot";

struct Fixture {
  const char* name;  // of the copy, and of the golden NAME.gp
  fs::path source;
  std::vector<std::string> options;
};

std::vector<Fixture> fixtures() {
  const auto s = sessions_dir();
  return {
      {"vp_table.txt", s / "vp_table.files/VPK.TXT", {}},
      {"hv_table.txt", s / "hv_table.files/HVF.TXT", {}},
      {"deviation.txt", s / "vp_deviations.files/RELSTAT.TXT", {}},
      {"statistics.txt", s / "statistics_option.files/S5.TXT", {}},
      {"fit_report.rep", kGoldens / "two_grids.rep", {}},
      {"data_file.txt", fs::path(ZELTA_TEST_DATA_DIR) / "vp_data_quirks.txt", {"--component", "8"}},
  };
}

void expect_golden(const std::string& actual, const fs::path& golden) {
  const std::string expected = slurp(golden);
  const std::string diff = testing::first_difference(expected, actual);
  if (!diff.empty() && std::getenv("ZELTA_BLESS")) {
    std::ofstream(golden.string() + ".actual") << actual;
  }
  EXPECT_EQ(diff, "") << golden << " (ZELTA_BLESS=1 writes the script beside it as .actual)";
}

TEST(PlotCommand, TheScriptOfEachKindIsItsGolden) {
  for (const Fixture& f : fixtures()) {
    SCOPED_TRACE(f.name);
    WorkDir dir;
    copy_in(dir, f.source, f.name);
    auto args = f.options;
    args.insert(args.begin(), {"--script", f.name});
    const PlotRun r = plot(args);
    ASSERT_EQ(r.status, 0) << r.err;
    expect_golden(r.out, kGoldens / (std::string(f.name) + ".gp"));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"ZELTA.DAT", f.name}));
  }
  WorkDir dir;
  const PlotRun curve = plot({"--script", "--tc", "540.2", "--pc", "20460", "--om", "0.35",
                              "--t-unit", "K", "--p-unit", "kPa"});
  ASSERT_EQ(curve.status, 0) << curve.err;
  expect_golden(curve.out, kGoldens / "curve.gp");
}

// The deviations drawn beside a data file are those that a VP deviation file of the
// same data holds, to its six printed digits; the curve ends at Pc at Tc.
TEST(PlotCommand, ADataFileWithAComponentDrawsWhatADeviationFileHolds) {
  WorkDir dir;
  copy_in(dir, fs::path(ZELTA_TEST_DATA_DIR) / "vp_data_quirks.txt", "VPDATA.TXT");
  const PlotRun r = plot({"--script", "--component", "8", "VPDATA.TXT"});
  ASSERT_EQ(r.status, 0) << r.err;
  // REL.TXT: the same data and component 8, written by the deviation writer (whose data
  // hold one more point, of P = 0, which zelta plot refuses).
  const std::vector<std::pair<const char*, double>> expected = {
      {"p2s1", -0.237770e1}, {"p2s1", 0.413155e0},  {"p2s1", 0.405362e0},
      {"p2s2", -0.137030e0}, {"p2s3", -0.599212e1}, {"p2s4", -0.150382e1}};
  std::map<std::string, std::size_t> next;
  for (const auto& [name, deviation] : expected) {
    const auto points = data_block(r.out, name);
    ASSERT_LT(next[name], points.size()) << name;
    const double drawn = points[next[name]++].second;
    EXPECT_NEAR(drawn, deviation, std::fabs(deviation) * 5e-6 + 5e-7) << name;
  }
  const auto curve = data_block(r.out, "p1s1");
  ASSERT_FALSE(curve.empty());
  EXPECT_EQ(curve.front().first, 25.0);
  EXPECT_NEAR(curve.back().first, 175.0, 1e-9);
  // Component 8 of the fixture: Tc 568.7 K; at Tc the curve gives Pc.
  const PlotRun to_tc = plot({"--script", "--component", "8"});
  ASSERT_EQ(to_tc.status, 0) << to_tc.err;
  const auto whole = data_block(to_tc.out, "p1s1");
  ASSERT_EQ(whole.size(), 201u);
  EXPECT_NEAR(whole.back().first, 568.7 - 273.15, 1e-4);  // 273.15 in single precision
  EXPECT_NEAR(whole.back().second, 18676.5, 0.05);
}

TEST(PlotCommand, GnuplotDrawsEveryFormat) {
  WorkDir dir;
  copy_in(dir, sessions_dir() / "vp_table.files/VPK.TXT", "VPK.TXT");

  const PlotRun svg = plot({"VPK.TXT"});
  ASSERT_EQ(svg.status, 0) << svg.err;
  const auto tags = xml_elements(dir.read("VPK.TXT.svg"));
  ASSERT_FALSE(tags.empty()) << "not well-formed XML";
  EXPECT_EQ(tags[0].rfind("svg", 0), 0u);
  // One marker per point of the table, one more for the legend, in the order drawn:
  // temperature rises to the right and pressure upwards (smaller y on the page).
  const std::regex marker(
      R"(use xlink:href='#gpPt\d+' transform='translate\(([0-9.]+),([0-9.]+)\))");
  std::vector<std::pair<double, double>> at;
  for (const auto& tag : tags) {
    std::smatch m;
    if (std::regex_search(tag, m, marker)) at.emplace_back(std::stod(m[1]), std::stod(m[2]));
  }
  ASSERT_EQ(at.size(), 6u);
  // The legend's marker stands in the key, at the top left of the frame.
  at.erase(std::min_element(at.begin(), at.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; }));
  // The table's points: t evenly spaced along the page, log P proportional to the
  // height (y grows downwards).
  const double P[] = {0.439905e4, 0.730775e4, 0.114591e5, 0.171854e5, 0.250000e5};
  const double dx = at[1].first - at[0].first;
  const double per_decade = (at[0].second - at[4].second) / std::log10(P[4] / P[0]);
  for (std::size_t i = 1; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(at[i].first - at[i - 1].first, dx, 0.05);
    EXPECT_NEAR(at[i - 1].second - at[i].second, per_decade * std::log10(P[i] / P[i - 1]), 0.05);
  }

  ASSERT_EQ(plot({"-o", "t.png", "VPK.TXT"}).status, 0);
  EXPECT_EQ(dir.read("t.png").substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  ASSERT_EQ(plot({"--format", "pdf", "VPK.TXT"}).status, 0);
  EXPECT_EQ(dir.read("VPK.TXT.pdf").substr(0, 5), "%PDF-");

  // The text preview: a page of 24 lines for each panel.
  copy_in(dir, kGoldens / "two_grids.rep", "fit.rep");
  for (const auto& [file, pages] : {std::pair{"VPK.TXT", 1}, std::pair{"fit.rep", 3}}) {
    SCOPED_TRACE(file);
    const PlotRun txt = plot({"--format", "txt", file});
    ASSERT_EQ(txt.status, 0) << txt.err;
    std::istringstream in(txt.out);
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
      EXPECT_LE(line.size(), 80u) << line;
      for (const char c : line) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << line;
    }
    EXPECT_EQ(lines, 24 * pages);
  }
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"VPK.TXT", "VPK.TXT.pdf", "VPK.TXT.svg",
                                                   "ZELTA.DAT", "fit.rep", "t.png"}));
}

// A gnuplot of our own making on PATH, for the runs that must fail.
void fake_gnuplot(const fs::path& folder, const std::string& body) {
  fs::create_directories(folder);
  const fs::path program = folder / "gnuplot";
  std::ofstream(program) << "#!/bin/sh\n" << body << "\n";
  fs::permissions(program, fs::perms::owner_all);
}

class PathSetting {
 public:
  explicit PathSetting(const std::string& path) : old_(std::getenv("PATH")) {
    setenv("PATH", path.c_str(), 1);
  }
  ~PathSetting() { setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

TEST(PlotCommand, RefusalsLeaveNothingBehind) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string path;  // PATH for the run; empty: as it is
    int status;
    const char* says;
  };
  WorkDir dir;
  copy_in(dir, sessions_dir() / "vp_table.files/VPK.TXT", "VPK.TXT");
  copy_in(dir, sessions_dir() / "vp_deviations.files/REL.TXT", "dev.txt");
  copy_in(dir, sessions_dir() / "vp_deviations.setup/VPDATA.TXT", "data.txt");
  dir.write("old.svg", "mine\n");
  dir.write("junk.txt", "one\ntwo\nthree\nfour five six\n");
  fs::create_directory(dir.path() / "adir");
  fake_gnuplot(dir.path() / "failing",
               "/bin/cat >/dev/null; echo 'gnuplot: no such terminal' >&2; exit 1");
  fake_gnuplot(dir.path() / "hanging", "exec /bin/sleep 30");
  fake_gnuplot(dir.path() / "silent", "/bin/cat >/dev/null");
  fs::create_symlink("old.svg", dir.path() / "link.svg");
  fs::create_symlink("loop", dir.path() / "loop");
  const std::string here = dir.path().string();
  const Case cases[] = {
      {"an existing output",
       {"-o", "old.svg", "VPK.TXT"},
       "",
       kStatusFile,
       "old.svg exists; not overwritten"},
      {"an unknown layout",
       {"junk.txt"},
       "",
       kStatusFile,
       "junk.txt, line 4: not a layout that zelta reads"},
      {"gnuplot absent from PATH",
       {"VPK.TXT"},
       here + "/adir",
       kStatusNoGnuplot,
       "plotting needs gnuplot, which is not on PATH (Debian package gnuplot-nox)"},
      {"a directory as input", {"adir"}, "", kStatusFile, "adir: Is a directory"},
      {"an unreadable file",
       {"-o", "mem.svg", "/proc/self/mem"},
       "",
       kStatusFile,
       "/proc/self/mem: cannot be read"},
      {"gnuplot failing",
       {"VPK.TXT"},
       here + "/failing",
       kStatusGnuplot,
       "gnuplot failed (status 1); nothing written"},
      {"gnuplot out of time",
       {"--timeout", "0.3", "VPK.TXT"},
       here + "/hanging",
       kStatusGnuplot,
       "gnuplot took longer than 0.3 s and was stopped"},
      {"gnuplot drawing nothing",
       {"VPK.TXT"},
       here + "/silent",
       kStatusGnuplot,
       "gnuplot wrote nothing"},
      {"overlaying kinds that do not overlay",
       {"VPK.TXT", "dev.txt", "VPK.TXT"},
       "",
       kStatusUsage,
       "files of different kinds go in different figures: VPK.TXT is a VP table, dev.txt a "
       "VP deviation file and VPK.TXT a VP table\n"},
      {"--force over its own input",
       {"--force", "--format", "svg", "-o", "VPK.TXT", "VPK.TXT"},
       "",
       kStatusFile,
       "VPK.TXT is an input of this run; not overwritten"},
      {"--force over a symbolic link",
       {"--force", "-o", "link.svg", "VPK.TXT"},
       "",
       kStatusFile,
       "link.svg is not a regular file"},
      {"--force over a name that ends in a blank",
       {"--force", "--format", "svg", "-o", "old.svg ", "VPK.TXT"},
       "",
       kStatusFile,
       "'old.svg ' ends in a blank; not written"},
      {"an output name too long",
       {"-o", std::string(300, 'n') + ".svg", "VPK.TXT"},
       "",
       kStatusFile,
       ".svg: File name too long"},
      {"an output in a symbolic-link loop",
       {"-o", "loop/x.svg", "VPK.TXT"},
       "",
       kStatusFile,
       "loop/x.svg: Too many levels of symbolic links"},
      {"a timeout past a day",
       {"--timeout", "86400.5", "VPK.TXT"},
       "",
       kStatusUsage,
       "--timeout = '86400.5': a number of seconds above 0, at most 86400 (a day)"},
      {"a timeout that overflows",
       {"--timeout", "1e16", "VPK.TXT"},
       "",
       kStatusUsage,
       "at most 86400"},
      {"a timeout that is not finite",
       {"--timeout", "inf", "VPK.TXT"},
       "",
       kStatusUsage,
       "at most 86400"},
      {"a negative timeout", {"--timeout", "-1", "VPK.TXT"}, "", kStatusUsage, "above 0"},
      {"a timeout without a value",
       {"VPK.TXT", "--timeout"},
       "",
       kStatusUsage,
       "zelta plot: --timeout needs a value\nUsage: zelta plot "},
      {"a format that is none",
       {"--format", "gif", "VPK.TXT"},
       "",
       kStatusUsage,
       "zelta plot: --format = 'gif': not a format; the formats are svg, png, pdf and txt\n"},
      {"a Tc that is no number",
       {"--tc", "540K", "--pc", "2e4", "--om", "0.3"},
       "",
       kStatusUsage,
       "zelta plot: --tc '540K': not a finite number\n"},
      {"an empty component",
       {"--component", ""},
       "",
       kStatusUsage,
       "--component needs an index or a name"},
      {"'-' as a file", {"-"}, "", kStatusUsage, "unknown option '-'"},
      {"--help after a refusal",
       {"--bogus", "--help"},
       "",
       kStatusUsage,
       "unknown option '--bogus'"},
      // Hv in a unit per mass: the correlation's Hv needs a molecular weight to compare.
      {"an Hv unit per mass for a component without Mw",
       {"--hv", "--hv-unit", "J/g", "--component", "201", "data.txt"},
       "",
       kStatusUsage,
       "Hv in J/g is per mass: give the molecular weight with --mw [g/mol] (the component "
       "has none), or a molar --hv-unit"},
      {"an Hv unit per mass for typed parameters",
       {"--hv", "--hv-unit", "BTU/lbm", "--tc", "540", "--pc", "20000", "--om", "0.3", "data.txt"},
       "",
       kStatusUsage,
       "Hv in BTU/lbm is per mass: give the molecular weight with --mw"},
      {"--hv for a table",
       {"--hv", "VPK.TXT"},
       "",
       kStatusUsage,
       "--hv is for data files; VPK.TXT is a VP table"},
      {"--mw without --hv",
       {"--mw", "100", "VPK.TXT"},
       "",
       kStatusUsage,
       "--mw is for Hv data: add --hv"},
      // An empty name would have drawn under the default name, VPK.TXT.svg.
      {"an empty -o",
       {"-o", "", "VPK.TXT"},
       "",
       kStatusUsage,
       "-o takes a file name; '' names none"},
      // A file that names its units is drawn in those: another unit would be a label
      // put on values that are not in it.
      {"another temperature unit for a table",
       {"--t-unit", "C", "VPK.TXT"},
       "",
       kStatusUsage,
       "--t-unit C: VPK.TXT is a VP table in [K], as its header says; it is shown in the "
       "units it names"},
      {"a pressure unit for relative deviations",
       {"--p-unit", "kPa", "dev.txt"},
       "",
       kStatusUsage,
       "--p-unit kPa: dev.txt is a VP deviation file and holds no such values"},
      {"a data unit for a table",
       {"--data-p-unit", "kPa", "VPK.TXT"},
       "",
       kStatusUsage,
       "--data-t-unit and --data-p-unit are for data files, which name no unit; VPK.TXT is a "
       "VP table, which names its own"},
      {"a data unit without a file",
       {"--data-t-unit", "K", "--component", "8"},
       "",
       kStatusUsage,
       "--data-t-unit and --data-p-unit are for data files; none given"},
      {"a Tc unit without --tc",
       {"--tc-unit", "C", "--component", "8"},
       "",
       kStatusUsage,
       "--tc-unit and --pc-unit go with --tc and --pc"},
      {"a Tc unit that is none",
       {"--tc", "500", "--tc-unit", "kPa", "--pc", "2e4", "--om", "0.3"},
       "",
       kStatusUsage,
       "--tc-unit"},
      {"a Tc below 0 K in its unit",
       {"--tc", "-300", "--tc-unit", "C", "--pc", "2e4", "--om", "0.3"},
       "",
       kStatusUsage,
       "zelta plot: --tc = -300 C: Tc must be above 0 K\nUsage: zelta plot "},
      // Refused as point refuses it: a Pc that is no number once in torr.
      {"a Pc too large in torr",
       {"--tc", "540", "--pc", "1e308", "--pc-unit", "psia", "--om", "0.3"},
       "",
       kStatusUsage,
       "zelta plot: --pc = 1e+308 psia: too large in torr\n"},
      {"a Pc of 0",
       {"--tc", "540", "--pc", "0", "--om", "0.3"},
       "",
       kStatusUsage,
       "zelta plot: --pc = 0 torr: Pc must be above 0\n"},
  };
  const auto before = dir.names();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<PathSetting> path;
    if (!c.path.empty()) path.emplace(c.path);
    const auto started = std::chrono::steady_clock::now();
    const PlotRun r = plot(c.args);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(dir.names(), before);
  }
  EXPECT_EQ(dir.read("old.svg"), "mine\n");
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link.svg"));
  // A name of NAME_MAX bytes is written like any other; a timeout of a day is allowed.
  const std::string longest = std::string(251, 'n') + ".svg";
  ASSERT_EQ(plot({"--timeout", "86400", "-o", longest, "VPK.TXT"}).status, 0);
  EXPECT_NE(dir.read(longest).find("<svg"), std::string::npos);
  // --force replaces it, once gnuplot has succeeded.
  const PlotRun forced = plot({"--force", "-o", "old.svg", "VPK.TXT"});
  ASSERT_EQ(forced.status, 0) << forced.err;
  EXPECT_NE(dir.read("old.svg").find("<svg"), std::string::npos);
}

// A data file's units and the units drawn are two things: the points are converted from
// the first into the second, the deviations do not change, and the curve and its
// parameters are drawn in the second. --tc and --pc are in K and torr unless their own
// units are named.
TEST(PlotCommand, ADataFileIsDrawnInTheUnitsAskedFor) {
  WorkDir dir;
  copy_in(dir, fs::path(ZELTA_TEST_DATA_DIR) / "vp_data_quirks.txt", "data.txt");
  const PlotRun torr = plot({"--script", "--component", "8", "data.txt"});
  const PlotRun kpa =
      plot({"--script", "--component", "8", "--t-unit", "K", "--p-unit", "kPa", "data.txt"});
  ASSERT_EQ(torr.status, 0) << torr.err;
  ASSERT_EQ(kpa.status, 0) << kpa.err;
  const auto in_torr = data_block(torr.out, "p1s2"), in_kpa = data_block(kpa.out, "p1s2");
  ASSERT_EQ(in_torr.size(), 3u);
  ASSERT_EQ(in_kpa.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(in_kpa[i].first, in_torr[i].first + 273.15, 1e-9);
    EXPECT_NEAR(in_kpa[i].second, in_torr[i].second * 0.101325 / 0.76, 1e-12);
  }
  EXPECT_EQ(in_kpa[0], std::pair(298.15, 14.1 * 101325 / 760 / 1000));
  EXPECT_EQ(data_block(kpa.out, "p2s1").size(), 3u);
  for (const char* set : {"p2s1", "p2s2", "p2s3", "p2s4"}) {
    const auto a = data_block(torr.out, set), b = data_block(kpa.out, set);
    ASSERT_EQ(a.size(), b.size()) << set;
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].second, b[i].second) << set;
  }
  EXPECT_NE(kpa.out.find("set xlabel 't [K]'\n"), std::string::npos);
  EXPECT_NE(kpa.out.find("set ylabel 'P [kPa]'\n"), std::string::npos);
  EXPECT_NE(kpa.out.find("'Tc = 568.7 K, Pc = 2490 kPa, om = 0.4'"), std::string::npos);
  // The points of the data stand on the curve in both: the curve's first point is the
  // correlation at the first temperature.
  const double first = data_block(torr.out, "p1s1").front().second * 0.101325 / 0.76;
  EXPECT_NEAR(data_block(kpa.out, "p1s1").front().second, first, first * 1e-6);
  // Data declared in kPa and drawn so: the values as they are.
  const PlotRun declared = plot({"--script", "--data-p-unit", "kPa", "data.txt"});
  ASSERT_EQ(declared.status, 0) << declared.err;
  EXPECT_EQ(data_block(declared.out, "p1s1").front(), std::pair(25.0, 14.1));
  EXPECT_NE(declared.out.find("set ylabel 'P [kPa]'\n"), std::string::npos);

  // The same fluid by --tc and --pc in K and torr, and in C and bar.
  const PlotRun k_torr =
      plot({"--script", "--tc", "540.2", "--pc", "20521.687638786", "--om", "0.35"});
  const PlotRun c_bar = plot({"--script", "--tc", "267.05", "--tc-unit", "C", "--pc", "27.36",
                              "--pc-unit", "bar", "--om", "0.35"});
  ASSERT_EQ(k_torr.status, 0) << k_torr.err;
  ASSERT_EQ(c_bar.status, 0) << c_bar.err;
  const auto a = data_block(k_torr.out, "p1s1"), b = data_block(c_bar.out, "p1s1");
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); i += 50) {
    EXPECT_NEAR(a[i].first, b[i].first, 1e-4);
    EXPECT_NEAR(a[i].second, b[i].second, a[i].second * 1e-6);
  }
  EXPECT_EQ(k_torr.err, "");

  // Pc in bar typed where torr is read, as point says it: drawn all the same, with a note.
  const PlotRun slip = plot({"--script", "--tc", "540.2", "--pc", "27.36", "--om", "34.9"});
  ASSERT_EQ(slip.status, 0) << slip.err;
  EXPECT_EQ(slip.err,
            "zelta plot: note: --pc = 27.36 torr is below any fluid's critical pressure (1 atm); "
            "computed all the same (Pc is in torr unless --pc-unit names its unit)\n"
            "zelta plot: note: om = 34.9 is outside the plausible range -0.5 to 2.5 of the "
            "correlation's fluids; computed all the same\n");
}

// A file that takes the output's name while gnuplot draws is never overwritten, nor
// is a symbolic link put there for --force to replace: the drawing is kept beside it,
// under the name the message gives, and the status says the output could not be made.
TEST(PlotCommand, ANameTakenWhileGnuplotDrawsIsNotOverwritten) {
  struct Case {
    const char* what;
    std::vector<std::string> options;
    const char* takes;  // what the fake gnuplot does to out.svg before it draws
  };
  const Case cases[] = {
      {"a new file", {}, "echo theirs > out.svg"},
      {"a symbolic link, with --force", {"--force"}, "ln -s VPK.TXT out.svg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir dir;
    copy_in(dir, sessions_dir() / "vp_table.files/VPK.TXT", "VPK.TXT");
    fake_gnuplot(dir.path() / "bin",
                 std::string("/bin/cat >/dev/null; ") + c.takes + "; echo '<svg/>'");
    const PathSetting path((dir.path() / "bin").string() + ":/usr/bin:/bin");
    auto args = c.options;
    args.insert(args.end(), {"-o", "out.svg", "VPK.TXT"});
    const std::string before = dir.read("VPK.TXT");
    const PlotRun r = plot(args);
    EXPECT_EQ(r.status, kStatusFile);
    const std::string kept = ".out.svg.zelta-tmp-" + std::to_string(::getpid());
    EXPECT_EQ(r.err,
              "zelta plot: out.svg appeared meanwhile and is not overwritten; the "
              "output is kept as " +
                  kept + "\n");
    EXPECT_EQ(dir.read(kept), "<svg/>\n");
    EXPECT_EQ(dir.read("VPK.TXT"), before);
    if (std::string(c.takes).starts_with("echo")) { EXPECT_EQ(dir.read("out.svg"), "theirs\n"); }
  }
}

}  // namespace
}  // namespace zelta
