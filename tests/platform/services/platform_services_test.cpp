// Platform services: the millisecond and performance clocks, deadlines, the default text encoding and installing fakes.

#include "platform/services/platform_services.h"

#include <gtest/gtest.h>

#include "support/recording_platform.h"

namespace vgp {
namespace {

// Nearly all of these tests put a ScopedRecordingPlatform in scope and then call the free clock,
// sleep and encoding functions, which read its fields instead of the system. A field changed
// mid-test takes effect at the next call, so time moves only when the test moves it. When the
// object goes out of scope the built-in services return; checks against those use inequalities,
// because real time can't be fixed.
TEST(Clock, MillisecondCounter) {
  testing::ScopedRecordingPlatform platform;
  platform.now = 1000;
  EXPECT_EQ(GetClockTicks(), 1000);
  EXPECT_EQ(MillisecondsToTicks(250), 250);
  int64_t deadline = GetClockTicks();
  // This overload adds to the deadline in place: 1000 becomes 1100. At 1099 it is still ahead, and
  // at exactly 1100 it counts as passed.
  MillisecondsToTicks(deadline, 100);
  EXPECT_FALSE(DeadlinePassed(deadline));
  platform.AdvanceMilliseconds(99);
  EXPECT_FALSE(DeadlinePassed(deadline));
  platform.AdvanceMilliseconds(1);
  EXPECT_TRUE(DeadlinePassed(deadline));
  EXPECT_TRUE(DeadlinePassed(0));
}

TEST(Clock, PerformanceCounterRoundsToTheNearestTick) {
  testing::ScopedRecordingPlatform platform;
  platform.frequency = 3'579'545;
  // (ms x frequency + 500) / 1000
  EXPECT_EQ(MillisecondsToTicks(1), 3580);
  // The exact value is 118124.985 ticks, so rounding gives 118125 where plain truncation would
  // give 118124.
  EXPECT_EQ(MillisecondsToTicks(33), (33LL * 3'579'545 + 500) / 1000);
  EXPECT_EQ(MillisecondsToTicks(0), 0);
}

TEST(Clock, DeadlinesCompareAsSignedNumbers) {
  testing::ScopedRecordingPlatform platform;
  platform.now = -5;
  EXPECT_TRUE(DeadlinePassed(-6));
  // Compared as unsigned, -5 would be a huge count and 0 would wrongly seem passed.
  EXPECT_FALSE(DeadlinePassed(0));
}

TEST(Clock, DeadlinesAfterACountOfMillisecondsFollowTheCounter) {
  testing::ScopedRecordingPlatform platform;
  platform.frequency = 10'000'000;
  EXPECT_EQ(MillisecondsToTicks(16), 160'000);
  platform.now = 7;
  EXPECT_EQ(DeadlineAfter(16), 160'007);
  // With frequency 0 one tick is one millisecond, so the deadline is 7 + 16 = 23.
  platform.frequency = 0;  // a millisecond counter
  EXPECT_EQ(DeadlineAfter(16), 23);
  // Far beyond 32 bits: the clock never wraps.
  platform.now = int64_t{1} << 40;
  EXPECT_EQ(DeadlineAfter(5), (int64_t{1} << 40) + 5);
  EXPECT_FALSE(DeadlinePassed(DeadlineAfter(1)));
}

TEST(Clock, SleepingGoesThroughTheServicesAndTheClockMoves) {
  testing::ScopedRecordingPlatform platform;
  const int64_t deadline = DeadlineAfter(40);
  SleepMilliseconds(25);
  EXPECT_FALSE(DeadlinePassed(deadline));
  SleepMilliseconds(15);
  EXPECT_TRUE(DeadlinePassed(deadline));
  EXPECT_EQ(platform.sleeps, (std::vector<int64_t>{25, 15}));
}

TEST(Clock, TheBuiltInSleepWaitsAtLeastAsLongAsAsked) {
  const int64_t start = GetClockTicks();
  SleepMilliseconds(5);
  // There is no upper bound, as the system may wake a sleeper late.
  EXPECT_GE(GetClockTicks() - start, MillisecondsToTicks(5));
  SleepMilliseconds(-1);  // nothing to wait for
}

TEST(PlatformServices, DefaultTextEncodingFollowsTheSystemCodePage) {
  testing::ScopedRecordingPlatform platform;
  platform.codePage = 936;
  EXPECT_EQ(GetDefaultTextEncoding(), 87);
  platform.codePage = 1251;
  EXPECT_EQ(GetDefaultTextEncoding(), 5);
  platform.codePage = 4242;  // no row: the fallback
  EXPECT_EQ(GetDefaultTextEncoding(), 3);
}

TEST(PlatformServices, InstallingAndRemovingFakes) {
  {
    testing::ScopedRecordingPlatform platform;
    Platform().MessageBeep(0);
    Platform().MessageBeep(16);
    EXPECT_EQ(platform.beeps, (std::vector<unsigned>{0, 16}));
    std::thread t = Platform().StartThread([] {});
    // Joining first makes the thread finish before the platform goes away; destroying a joinable
    // std::thread would terminate the program.
    t.join();
    EXPECT_EQ(platform.threadsStarted.load(), 1);
  }
  // The built-in services are back: a real clock that moves forward.
  int64_t a = GetClockTicks();
  int64_t b = GetClockTicks();
  // Two quick reads may fall on the same tick, so equality is allowed.
  EXPECT_LE(a, b);
  EXPECT_GE(Platform().ProcessorCount(), 1u);
}

}  // namespace
}  // namespace vgp
