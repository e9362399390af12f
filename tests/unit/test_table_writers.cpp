// VP tables are evaluated a block of rows at a time: every row, the warning at the first
// temperature out of range and the stop at a failed write must be what a row-by-row
// evaluation through the single-temperature call gives.
#include "screens/table_writers.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/properties.hpp"
#include "reports/table_lines.hpp"
#include "screens/file_menu.hpp"
#include "session_harness.hpp"
#include "system_faults.hpp"
#include "text/fields.hpp"

namespace zelta {
namespace {

using testing::SessionOnStreams;
using testing::SystemFaults;
using testing::WorkDir;

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

struct Table {
  std::string file;    // VP.TXT, empty when it was not left
  std::string screen;  // what the table's run showed
};

// VP.TXT from IOMENU and VPTAB for `c` in `u`: Tmin, step and count as typed.
Table run_table(const WorkDir& work, const CriticalParameters& c, const UnitSettings& u,
                double Tmin, double S, std::int32_t n, SystemFaults* faults = nullptr,
                int failing_write = 0) {
  std::ostringstream typed;
  typed.precision(17);
  typed << "1\nVP.TXT\n" << Tmin << '\n' << S << '\n' << n << "\n0\nblocks\n";
  SessionOnStreams sc(typed.str());
  Session& s = sc.session();
  IOMENU(s);
  static_cast<CriticalParameters&>(s.state.comp) = c;
  s.state.units = u;
  const std::size_t before = sc.screen().size();
  if (faults != nullptr) faults->fail_nth_write(failing_write);
  VPTAB(s);
  return {work.read("VP.TXT"), sc.screen().substr(before)};
}

// The rows as the single-temperature call gives them, up to the first out of range.
std::vector<std::string> rows_one_by_one(const CriticalParameters& c, const UnitSettings& u,
                                         double Tmin, double S, std::int32_t n) {
  const double T0 = TUTOK(u.TUNIT, Tmin);
  const double step = TUTOK(u.TUNIT, Tmin + S) - T0;
  std::vector<std::string> rows;
  for (std::int64_t i = 0; i <= n; ++i) {
    const double T = static_cast<double>(i) * step + T0;
    if (!(T <= c.TC && T > 0)) break;
    rows.push_back(table_line(TKTOU(u.TUNIT, T), PTRTOU(u.PUNIT, vapour_pressure(c, T))));
  }
  return rows;
}

TEST(VpTable, BlocksGiveTheRowsAndTheStopOfTheSingleCall) {
  const CriticalParameters heptane{540.2, 20551.69, 0.35};
  UnitSettings fahrenheit_atm;
  fahrenheit_atm.TUNIT = TemperatureUnit::fahrenheit;
  fahrenheit_atm.PUNIT = PressureUnit::atm;
  // Tc on a row exactly: that row is written (P = Pc), the next one warned of.
  const double T0 = TUTOK(UnitSettings{}.TUNIT, 25.0);
  const double step = TUTOK(UnitSettings{}.TUNIT, 25.0 + 0.125) - T0;
  CriticalParameters on_a_row = heptane;
  on_a_row.TC = 700 * step + T0;
  struct Case {
    const char* what;
    CriticalParameters c;
    UnitSettings u;
    double Tmin, S;
    std::int32_t n;
    bool warned;
  };
  const Case cases[] = {
      {"one block less a row", heptane, {}, 25, 0.5, 254, false},
      {"one block exactly", heptane, {}, 25, 0.5, 255, false},
      {"a row into the second block", heptane, {}, 25, 0.5, 256, false},
      {"across Tc in the sixth block", heptane, {}, 200, 0.05, 2000, true},
      {"Tc on a row of the third block", on_a_row, {}, 25, 0.125, 900, true},
      {"Fahrenheit and atm, falling to 0 K", heptane, fahrenheit_atm, 100, -0.37, 3000, true},
      {"the first row above Tc", heptane, {}, 300, 1, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir work;
    const Table table = run_table(work, c.c, c.u, c.Tmin, c.S, c.n);
    std::vector<std::string> lines = split_lines(table.file);
    ASSERT_GE(lines.size(), 3u);
    lines.erase(lines.begin(), lines.begin() + 3);
    const std::vector<std::string> expected = rows_one_by_one(c.c, c.u, c.Tmin, c.S, c.n);
    EXPECT_EQ(lines.size(), expected.size());
    EXPECT_EQ(lines, expected);
    const bool warned = table.screen.find(" in VPTAB") != std::string::npos;
    EXPECT_EQ(warned, c.warned) << table.screen;
  }
}

// A write that fails before the row out of range is reached: nothing more is written,
// the output is removed and no warning follows, as row by row; also when the failure
// and that row fall in one block of rows.
TEST(VpTable, AFailedWriteStopsBeforeTheWarning) {
  struct Case {
    const char* what;
    int nth;
    double S;
  };
  const Case cases[] = {
      // The first write (some 1640 rows) fails; Tc is at row 1700, in that block of rows.
      {"Tc in the block of rows of the failure", 1, 0.157},
      // Tc at row 5341, three writes later.
      {"the first write fails", 1, 0.05},
      {"the second write fails", 2, 0.05},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir work;
    SystemFaults faults;
    const Table table = run_table(work, {540.2, 20551.69, 0.35}, {}, 0, c.S, 6000, &faults, c.nth);
    EXPECT_EQ(table.file, "");
    EXPECT_FALSE(work.exists("VP.TXT"));
    EXPECT_EQ(table.screen.find(" in VPTAB"), std::string::npos) << table.screen;
    EXPECT_EQ(faults.writes(), c.nth - 1);
  }
}

}  // namespace
}  // namespace zelta
