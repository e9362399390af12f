// The fixed-width fields against the formatter they replaced over a large random sample
// of values, widths and decimals: any finite double, the range the program's numbers
// live in, and short decimals typed or computed near the ties of their rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "reference_fields.hpp"
#include "text/fields.hpp"

namespace {

constexpr int kSample = 4'000'000;

double from_bits(std::uint64_t bits) {
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// One value of each kind in turn.
double draw(std::mt19937_64& rng, int i) {
  switch (i % 4) {
    case 0:  // any finite double, subnormals included
      for (;;) {
        const double v = from_bits(rng());
        if (std::isfinite(v)) return v;
      }
    case 1:  // 1e-20 to 1e20
      return from_bits((rng() & 0x800fffffffffffffULL) |
                       (static_cast<std::uint64_t>(1023 - 66 + rng() % 133) << 52));
    case 2: {  // a decimal of up to 9 digits with its point anywhere, and a neighbour
      const double digits = static_cast<double>(rng() % 1'000'000'000);
      const double v = digits / std::pow(10.0, static_cast<int>(rng() % 16) - 3);
      const int side = static_cast<int>(rng() % 3);
      return side == 0 ? v : std::nextafter(v, side == 1 ? -HUGE_VAL : HUGE_VAL);
    }
    default: {  // exact binary fractions: true ties of decimal rounding
      const double v =
          std::ldexp(static_cast<double>(rng() % 100000 * 2 + 1), -static_cast<int>(rng() % 30));
      return rng() % 2 ? v : -v;
    }
  }
}

TEST(FieldSample, FixedAndExponentFieldsMatchTheReference) {
  std::mt19937_64 rng(987654321);
  for (int i = 0; i < kSample; ++i) {
    const double v = draw(rng, i);
    const int w = 1 + static_cast<int>(rng() % 30);
    const int fixed_d = static_cast<int>(rng() % 20);
    const int expo_d = 1 + static_cast<int>(rng() % 18);
    const char letter = rng() % 2 ? 'E' : 'D';
    ASSERT_EQ(zelta::fields::fixed(v, w, fixed_d), zelta::testing::reference::fixed(v, w, fixed_d))
        << v << " w " << w << " d " << fixed_d;
    ASSERT_EQ(zelta::fields::expo(v, w, expo_d, letter),
              zelta::testing::reference::expo(v, w, expo_d, letter))
        << v << " w " << w << " d " << expo_d;
    // The fields written in place, the tables' widths (formed with constants) among them.
    char out[32];
    const auto put_fixed = [&](int fw, int fd) {
      return std::string(out, zelta::fields::put_fixed(out, v, fw, fd));
    };
    const auto put_expo = [&](int ew, int ed) {
      return std::string(out, zelta::fields::put_expo(out, v, ew, ed, letter));
    };
    ASSERT_EQ(put_fixed(w, fixed_d), zelta::testing::reference::fixed(v, w, fixed_d))
        << v << " w " << w << " d " << fixed_d;
    ASSERT_EQ(put_expo(w, expo_d), zelta::testing::reference::expo(v, w, expo_d, letter))
        << v << " w " << w << " d " << expo_d;
    ASSERT_EQ(put_fixed(8, 3), zelta::testing::reference::fixed(v, 8, 3)) << v;
    ASSERT_EQ(put_expo(12, 6), zelta::testing::reference::expo(v, 12, 6, letter)) << v;
  }
}

}  // namespace
