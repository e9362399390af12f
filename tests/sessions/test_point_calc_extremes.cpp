// Absurd but typeable values at the point calculations: never NaN or infinity on screen.
#include <gtest/gtest.h>

#include "session_harness.hpp"

namespace {

using zelta::testing::run_session;
using zelta::testing::WorkDir;

TEST(PointCalcExtremes, NoValueTypedShowsNanOrInfinity) {
  struct Case {
    const char* what;
    const char* typed;
    const char* expected;  // a line the screen must hold
  };
  const Case cases[] = {
      {"a temperature too small to move tau off 1",
       "200\n1\n3000\n1\n4\n-1\n1e-300\n2000\n-1\n-1\n", " Tc [K] cannot be less than 0 !\n"},
      {"an acentric factor that overflows the correlation",
       "0\n1\n500\n20\n1e300\n1\n100\n2000\n-1\n-1\n",
       "      V.P.   =   Vapor Pres.      [torr]    =     ************\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir work;
    const auto result = run_session(c.typed);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.screen.find(c.expected), std::string::npos) << result.screen;
    for (const char* bad : {"nan", "NaN", "inf", "Inf"})
      EXPECT_EQ(result.screen.find(bad), std::string::npos) << bad;
  }
}

}  // namespace
