// Data files of 100 000 records: the deviation writer and the statistics read them to
// the last record.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "session_harness.hpp"

namespace {

using namespace zelta::testing;

constexpr int kRecords = 100000;

std::string block_from(const std::string& text, const std::string& from) {
  const auto at = text.find(from);
  return at == std::string::npos ? "" : text.substr(at);
}

TEST(LargeFiles, TheStatisticsOptionTakesEveryRecord) {
  WorkDir work;
  // 99 999 deviations of 1 and a last one of 100 001: only all of them average 2.
  std::string dev = " c1\n c2\n c3\n";
  for (int i = 1; i < kRecords; ++i) dev += "  25.0  1.0  7\n";
  dev += "  25.0  100001.0  7\n";
  work.write("DEV.TXT", dev);
  const SessionResult r =
      run_session(lines({"-3", "5", "DEV.TXT", "STAT.TXT", "big", "", "-1", "-1"}));
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string report = work.read("STAT.TXT");
  EXPECT_NE(report.find("             AAD        =   .2000D+01\n"), std::string::npos) << report;
  EXPECT_NE(report.find("             BIAS       =   .2000D+01\n"), std::string::npos) << report;
  // A count of 100 000 does not fit its four columns.
  EXPECT_NE(report.find("             N          = ****\n"), std::string::npos) << report;
}

TEST(LargeFiles, TheDeviationWriterWritesEveryRecordAndItsStatisticsAgree) {
  WorkDir work;
  std::string data = " c1\n c2\n c3\n";
  for (int i = 0; i < kRecords; ++i)
    data += "  " + std::to_string(20 + i % 50) + ".5  " + std::to_string(10 + i % 7) + ".0  " +
            std::to_string(1 + i / 30000) + "\n";
  work.write("DATA.TXT", data);
  const SessionResult r =
      run_session(lines({"-3", "3", "1", "DATA.TXT", "DEV.TXT", "8", "1", "1", "1", "big", "-3",
                         "5", "DEV.TXT", "STAT.TXT", "again", "", "-1", "-1"}));
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string dev = work.read("DEV.TXT");
  std::size_t point_lines = 0;
  for (std::size_t at = dev.find('\n'); at != std::string::npos; at = dev.find('\n', at + 1))
    ++point_lines;
  // Three header lines, every point, the end line and the report after it.
  EXPECT_GT(point_lines, static_cast<std::size_t>(kRecords + 4));
  EXPECT_NE(dev.find("        .000,      .000000E+00,         0\n"), std::string::npos);
  // The statistics of the deviation file, gathered while writing and read back later.
  const std::string written = block_from(dev, "           OVERALL STATISTICS :");
  const std::string reread = block_from(work.read("STAT.TXT"), "           OVERALL STATISTICS :");
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written, reread);
  EXPECT_NE(written.find("             SET ID :           1           2           3           4\n"),
            std::string::npos);
}

// Points of an n-heptane-like curve in Celsius and torr, all of set 1; after the first
// 300 the pressures are doubled, so that any point past 300 would move the fit. (The
// selected-sets run stores the sets in the order typed, so one set keeps file order.)
std::string fit_data(int n) {
  std::ostringstream out;
  out << "c1\nc2\nc3\n";
  for (int i = 0; i < n; ++i) {
    const double t = -80.0 + 340.0 * (i % 300) / 299;
    const double p = 760.0 * std::exp(10.0 * (1.0 - 371.6 / (t + 273.15)));
    out << t << " " << (i < 300 ? p : 2 * p) << " 1\n";
  }
  return out.str();
}

TEST(LargeFiles, TheFitTakesTheFirst300Of100000Records) {
  for (const char* choice : {"3", "4"}) {
    SCOPED_TRACE(choice);
    std::string typed = lines({"0", "6", "1", choice, "DATA.DAT", "FIT.REP", "a run"});
    if (std::string(choice) == "4") typed += lines({"1", "1"});
    typed += lines({"545 5 2", "0", "545", "1", "-1", "-1"});
    std::string screens[2], reports[2];
    for (int k = 0; k < 2; ++k) {
      WorkDir work;
      work.write("DATA.DAT", fit_data(k == 0 ? kRecords : 300));
      const SessionResult r = run_session(typed);
      EXPECT_EQ(r.status, 0) << r.err;
      screens[k] = r.screen;
      reports[k] = work.read("FIT.REP");
    }
    EXPECT_EQ(first_difference(screens[1], screens[0]), "");
    EXPECT_EQ(first_difference(reports[1], reports[0]), "");
    EXPECT_NE(screens[0].find("   300\n"), std::string::npos);
  }
}

}  // namespace
