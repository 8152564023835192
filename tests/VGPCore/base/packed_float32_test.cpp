// Packing doubles into 32-bit words and back: rounding, saturation, NaN and the sign-and-magnitude form.

#include "VGPCore/base/packed_float32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vgp {
namespace {

TEST(PackFloat32, KnownWords) {
  struct Case {
    double x;
    uint32_t word;
    double back;  // what the word unpacks to
  };
  const double two64 = std::ldexp(1.0, 64);
  const Case cases[] = {
      {1.0, 0x40800000, 1.0},
      {-1.0, 0xc0800000, -1.0},
      {0.0, 0x00000000, 0.0},
      {-0.0, 0x00000000, 0.0},
      {2.0, 0x41800000, 2.0},
      {1.5, 0x40c00000, 1.5},
      {0.5, 0x3f800000, 0.5},
      {3.0, 0x41c00000, 3.0},
      {-100.25, 0xc6c88000, -100.25},
      // Rounding carries out of the mantissa into the exponent.
      {2.0 - std::ldexp(1.0, -25), 0x41800000, 2.0},
      // Just below the carry: 24 ones, the next bit 0.
      {2.0 - std::ldexp(1.0, -23), 0x40ffffff, 2.0 - std::ldexp(1.0, -23)},
      // Smallest step of the unnormalised range, and half of it rounding up.
      {std::ldexp(1.0, -87), 0x00000001, std::ldexp(1.0, -87)},
      {std::ldexp(1.0, -88), 0x00000001, std::ldexp(1.0, -87)},
      {std::ldexp(1.0, -89), 0x00000000, 0.0},
      // The smallest normalised value.
      {std::ldexp(1.0, -64), 0x00800000, std::ldexp(1.0, -64)},
      // The largest magnitude, exactly representable.
      {two64 - std::ldexp(1.0, 40), 0x7fffffff, two64 - std::ldexp(1.0, 40)},
      {-(two64 - std::ldexp(1.0, 40)), 0xffffffff, -(two64 - std::ldexp(1.0, 40))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(PackFloat32(c.x), c.word);
    EXPECT_EQ(UnpackFloat32(c.word), c.back);
  }
}

TEST(PackFloat32, SaturatesAtTwoTo64) {
  const double two64 = std::ldexp(1.0, 64);
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double x;
    uint32_t word;
  };
  const Case cases[] = {
      {two64, 0x7fffffff},
      {-two64, 0xffffffff},
      {1e30, 0x7fffffff},
      {-1e300, 0xffffffff},
      {inf, 0x7fffffff},
      {-inf, 0xffffffff},
      // Below 2^64 but rounding up from the largest mantissa: no carry into the sign.
      {two64 - std::ldexp(1.0, 39), 0x7fffffff},
      {-(two64 - std::ldexp(1.0, 39)), 0xffffffff},
  };
  for (const auto& c : cases) EXPECT_EQ(PackFloat32(c.x), c.word) << c.x;
}

TEST(PackFloat32, NanPacksAsZero) { EXPECT_EQ(UnpackFloat32(PackFloat32(std::nan(""))), 0.0); }

TEST(PackFloat32, RoundTripKeeps24SignificantBits) {
  for (double x : {3.141592653589793, -2.718281828459045, 1e-10, 123456789.0, 6.02e18, -1e-15}) {
    SCOPED_TRACE(x);
    const double back = UnpackFloat32(PackFloat32(x));
    EXPECT_LE(std::fabs(back - x), std::fabs(x) * std::ldexp(1.0, -24));
    EXPECT_EQ(std::signbit(back), std::signbit(x));
  }
}

TEST(UnpackFloat32, SignAndMagnitude) {
  // The sign bit alone negates: not two's complement.
  EXPECT_EQ(UnpackFloat32(0x80000000), 0.0);
  EXPECT_EQ(UnpackFloat32(0x80800000 | 64u << 24), -1.0);
  EXPECT_EQ(UnpackFloat32(0x57000001), 1.0);  // e = 87, m = 1
  EXPECT_EQ(UnpackFloat32(0x7fffffff), std::ldexp(16777215.0, 40));
}

}  // namespace
}  // namespace vgp
