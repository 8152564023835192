// The shared random generator: sequences from seeds, 15-bit draws, fractions, rule seeds and scoped seeds.

#include "VGPCore/construction/sketch/random_generator.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/recording_platform.h"

namespace vgp {
namespace {

// Every test starts from a known seed and leaves the seed as it found it.
class RandomGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = Random_GetSeed(); }
  void TearDown() override { Random_SetSeed(saved_); }

 private:
  uint32_t saved_ = 0;
};

// Each draw replaces the seed with seed * 1103515245 + 12345, modulo 2^32, and returns bits 16 to
// 30 of it. Seed 1 becomes 1103527590, whose upper half is 16838. Seed 0xFFFFFFFF wraps to
// 3191464396, whose upper half 48697 loses its top bit and gives 15929.
TEST_F(RandomGeneratorTest, SequencesFromSeeds) {
  struct Case {
    uint32_t seed;
    std::vector<int32_t> draws;
  };
  const Case cases[] = {
      {1, {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419}},
      {12345, {21468, 9988, 22117, 3498, 16927}},
      {0xFFFFFFFFu, {15929, 4409, 9862}},
  };
  for (const Case& c : cases) {
    Random_SetSeed(c.seed);
    for (size_t i = 0; i < c.draws.size(); ++i)
      EXPECT_EQ(Random_Next(), c.draws[i]) << "seed " << c.seed << " draw " << i;
  }
}

TEST_F(RandomGeneratorTest, SeedAdvancesModulo32Bits) {
  Random_SetSeed(12345);
  for (int i = 0; i < 5; ++i) Random_Next();
  // The whole 32-bit state is checked here, including bits that draws drop. Its upper half, 49695,
  // less 32768 is 16927, the fifth draw listed for this seed above.
  EXPECT_EQ(Random_GetSeed(), 3256818826u);
}

TEST_F(RandomGeneratorTest, DrawsStayWithin15Bits) {
  Random_SetSeed(7);
  for (int i = 0; i < 10000; ++i) {
    const int32_t r = Random_Next();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, kRandomMax);
  }
}

TEST_F(RandomGeneratorTest, FractionIsTheDrawOver32767) {
  Random_SetSeed(1);
  // The divisor is 32767, the largest draw, so a fraction can reach 1.0 itself.
  EXPECT_DOUBLE_EQ(Random_NextFraction(), 16838.0 / 32767.0);
  EXPECT_DOUBLE_EQ(Random_NextFraction(), 5758.0 / 32767.0);
}

TEST_F(RandomGeneratorTest, RuleSeedTakesTwoDrawsFirstInTheUpperHalf) {
  Random_SetSeed(1);
  // A draw has 15 bits, so the two halves cannot overlap, and bits 15 and 31 of a rule seed stay
  // clear.
  EXPECT_EQ(Random_NewRuleSeed(), (16838u << 16) | 5758u);
  // Getting the third draw of seed 1 proves that exactly two were used.
  EXPECT_EQ(Random_Next(), 10113);
}

TEST_F(RandomGeneratorTest, ScopedSeedReplaysAndRestores) {
  Random_SetSeed(1);
  Random_Next();
  const uint32_t outer = Random_GetSeed();
  {
    ScopedRandomSeed scope(1);
    EXPECT_EQ(Random_Next(), 16838);
    EXPECT_EQ(Random_Next(), 5758);
  }
  // Draws made inside the scope leave no trace: the outer sequence goes on with its second draw.
  EXPECT_EQ(Random_GetSeed(), outer);
  EXPECT_EQ(Random_Next(), 5758);
}

TEST_F(RandomGeneratorTest, SeedingFromTheClockTakesTheTickCount) {
  testing::ScopedRecordingPlatform platform;
  for (uint32_t ticks : {0u, 1u, 86'400'000u, 0xFFFFFFFFu}) {
    platform.tickCount = ticks;
    // Resetting first means a match with the tick count can only come from the clock call.
    Random_SetSeed(kInitialRandomSeed);
    Random_SeedFromClock();
    EXPECT_EQ(Random_GetSeed(), ticks);
    const uint32_t next = ticks * 1103515245u + 12345u;
    EXPECT_EQ(Random_Next(), static_cast<int32_t>((next >> 16) & 0x7fff)) << ticks;
  }
  // Two runs started at different ticks draw different sequences.
  platform.tickCount = 1000;
  Random_SeedFromClock();
  const int32_t first = Random_Next();
  platform.tickCount = 1001;
  Random_SeedFromClock();
  // Neighbouring seeds differ by 1103515245 after one step, which moves the upper half by 16838 or
  // 16839, so even the first draws differ.
  EXPECT_NE(Random_Next(), first);
}

}  // namespace
}  // namespace vgp
