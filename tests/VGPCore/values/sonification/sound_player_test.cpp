// The sound player over a recording output: what reaches the device, frame by
// frame, and how the buffers come back.

#include "VGPCore/values/sonification/sound_player.h"

#include <cmath>

#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/sonification/sonification_fixture.h"

namespace vgp::testing {
namespace {

using SoundPlayerTest = SonificationTest;

// Seconds from one frame to the next; a frame number times this is the x at which the function was
// sampled.
constexpr double kStep = 1.0 / kAudioSampleRate;

// The expected conversion for a value already within -1 to 1. Adding 0.5 and cutting toward zero
// is not symmetric: 1.0 gives trunc(32767.5) = 32767, but -1.0 gives trunc(-32766.5) = -32766.
// Nothing is clamped here, so callers must stay inside the range.
int16_t Expected(double value) { return static_cast<int16_t>(std::trunc(value * 32767.0 + 0.5)); }

TEST(SampleToPcm16Test, RoundsClampsAndSilencesWhatIsNoNumber) {
  EXPECT_EQ(SampleToPcm16(1.0), 32767);
  EXPECT_EQ(SampleToPcm16(-1.0), -32766);
  EXPECT_EQ(SampleToPcm16(0.0), 0);
  EXPECT_EQ(SampleToPcm16(0.5), 16384);
  // Finite values beyond the range end at the same extremes as 1.0 and -1.0. Infinities are not
  // clamped with them: like NaN, they become silence.
  EXPECT_EQ(SampleToPcm16(7.0), 32767);
  EXPECT_EQ(SampleToPcm16(-7.0), -32766);
  EXPECT_EQ(SampleToPcm16(std::nan("")), 0);
  EXPECT_EQ(SampleToPcm16(INFINITY), 0);
  EXPECT_EQ(SampleToPcm16(-INFINITY), 0);
}

TEST_F(SoundPlayerTest, AMonoSoundPlaysItsSamplesOnBothSidesBlockAfterBlock) {
  GObj* tone = Tone(440);
  SoundPlayer* player = nullptr;
  ASSERT_EQ(CreateSoundPlayer(tone, nullptr, &player), 0);
  ASSERT_NE(player, nullptr);
  RecordingAudioDevice* device = audio_.last;
  ASSERT_NE(device, nullptr);
  // Creating the player already fills and queues both buffers, before any call to refill.
  ASSERT_EQ(device->written.size(), 2u);
  EXPECT_EQ(device->written[0].index, 0);
  EXPECT_EQ(device->written[1].index, 1);
  for (size_t b = 0; b < 2; ++b) {
    const std::vector<int16_t>& frames = device->written[b].frames;
    ASSERT_EQ(frames.size(), 2u * kSoundBlockSamples);
    for (int32_t n : {0, 1, 17, 1000, kSoundBlockSamples - 1}) {
      // Time runs on across blocks: frame 0 of block 1 is sampled at kSoundBlockSamples * kStep,
      // not at 0 again. Restarting it would break the wave at the seam.
      const double t = (b * kSoundBlockSamples + n) * kStep;
      EXPECT_NEAR(frames[2 * n], Expected(std::sin(2 * M_PI * 440 * t)), 1) << "block " << b << " frame " << n;
      // Left and right samples alternate, so frame n sits at 2n and 2n + 1. With no second
      // function both sides carry the same value.
      EXPECT_EQ(frames[2 * n + 1], frames[2 * n]);
    }
  }
  // Both buffers are queued; nothing is refilled until the device takes one.
  EXPECT_EQ(IsAudioBufferBusy(player->sound, 0), kAudioBufferBusy);
  EXPECT_EQ(RefillSoundBuffers(player), 0);
  EXPECT_EQ(device->written.size(), 2u);
  ASSERT_TRUE(device->TakeOne());
  EXPECT_EQ(IsAudioBufferBusy(player->sound, 0), 0);
  EXPECT_EQ(IsAudioBufferBusy(player->sound, 1), kAudioBufferBusy);
  RefillSoundBuffers(player);
  ASSERT_EQ(device->written.size(), 3u);
  EXPECT_EQ(device->written[2].index, 0);
  // Buffer 0 is used a second time, but its content is the third block, so the time is two whole
  // blocks on.
  const double t = 2 * kSoundBlockSamples * kStep;
  EXPECT_NEAR(device->written[2].frames[0], Expected(std::sin(2 * M_PI * 440 * t)), 1);
  StopSoundPlayer(player);
}

TEST_F(SoundPlayerTest, TwoFunctionsPlayLeftAndRight) {
  GObj* left = Tone(440);
  GObj* right = Tone(220, {0, token::kPoint, 5});
  SoundPlayer* player = nullptr;
  ASSERT_EQ(CreateSoundPlayer(left, right, &player), 0);
  const std::vector<int16_t>& frames = audio_.last->written[0].frames;
  for (int32_t n : {3, 400, 3000}) {
    const double t = n * kStep;
    EXPECT_NEAR(frames[2 * n], Expected(std::sin(2 * M_PI * 440 * t)), 1);
    EXPECT_NEAR(frames[2 * n + 1], Expected(0.5 * std::sin(2 * M_PI * 220 * t)), 1);
  }
  StopSoundPlayer(player);
}

TEST_F(SoundPlayerTest, UndefinedAndOutOfRangeSamplesAreSilentOrClamped) {
  // ln(x - 0.1): undefined (NaN and -inf) for the first 0.1 s, then beyond -1
  // for a while, then inside the range.
  GObj* log = Function({token::kLn, token::kVariable, token::kSubtract, 0, token::kPoint, 1, token::kCloseBracket});
  GObj* loud = Function({5});
  SoundPlayer* player = nullptr;
  ASSERT_EQ(CreateSoundPlayer(log, loud, &player), 0);
  const std::vector<int16_t>& frames = audio_.last->written[0].frames;
  for (int32_t n = 0; n < 2205; n += 97) EXPECT_EQ(frames[2 * n], 0) << n;
  // Frame 2205 falls on 0.1 s itself, where rounding decides whether the logarithm is defined, so
  // the check starts one frame later. There x - 0.1 is one step, about 1/22050, whose logarithm is
  // near -10 and is clamped.
  EXPECT_EQ(frames[2 * 2206], -32766);
  for (int32_t n = 0; n < kSoundBlockSamples; n += 331) EXPECT_EQ(frames[2 * n + 1], 32767);
  StopSoundPlayer(player);
}

TEST_F(SoundPlayerTest, AnEditFadesIntoTheNewSoundOverOneBuffer) {
  GObj* level = FreeValue({0, token::kPoint, 5});
  GObj* f = Function({P(0)}, {level});
  SoundPlayer* player = nullptr;
  ASSERT_EQ(CreateSoundPlayer(f, nullptr, &player), 0);
  RecordingAudioDevice* device = audio_.last;

  // The function becomes -0.5 while buffers 0 and 1 play.
  ASSERT_TRUE(SetParameterValue(level, -0.5));
  // The function reads the level through its parent, so the level is recomputed first and its
  // dependents after it.
  RecomputeObject(level, nullptr, false);
  RecomputeDependents(level);

  device->TakeOne();
  RefillSoundBuffers(player);
  ASSERT_EQ(device->written.size(), 3u);
  const std::vector<int16_t>& fade = device->written[2].frames;
  const int32_t n = kSoundBlockSamples;
  for (int32_t i : {0, 1, n / 4, n / 2, n - 1}) {
    const double w = static_cast<double>(i) / n;
    // The weight w moves from the old value to the new one. At i = 0 it is 0 and the sample is
    // 0.5, or 16384; half way the two cancel. The last frame stops just short of -0.5, since w
    // never reaches 1 within the buffer.
    EXPECT_EQ(fade[2 * i], Expected((1 - w) * 0.5 + w * -0.5)) << i;
  }
  // No step at the seams: the fade starts where the old sound was.
  EXPECT_EQ(fade[0], device->written[1].frames[2 * (n - 1)]);
  // The buffer after it is the new sound alone.
  device->TakeOne();
  RefillSoundBuffers(player);
  EXPECT_EQ(device->written[3].frames[0], Expected(-0.5));
  EXPECT_EQ(device->written[3].frames[2 * (n - 1)], Expected(-0.5));
  StopSoundPlayer(player);
}

TEST_F(SoundPlayerTest, ADeviceIsReusedAndNothingIsLeftWhenNoneOpens) {
  GObj* tone = Tone(440);
  SoundPlayer* first = nullptr;
  ASSERT_EQ(CreateSoundPlayer(tone, nullptr, &first), 0);
  StopSoundPlayer(first);
  EXPECT_EQ(PooledAudioDeviceCount(), 1);
  SoundPlayer* second = nullptr;
  ASSERT_EQ(CreateSoundPlayer(tone, nullptr, &second), 0);
  EXPECT_EQ(audio_.opened, 1) << "the pooled device is taken again";
  EXPECT_EQ(PooledAudioDeviceCount(), 0);
  // The second player still holds the pooled device, so a third one has to open another.
  SoundPlayer* third = nullptr;
  ASSERT_EQ(CreateSoundPlayer(tone, nullptr, &third), 0);
  EXPECT_EQ(audio_.opened, 2);
  StopSoundPlayer(second);
  StopSoundPlayer(third);
  EXPECT_EQ(PooledAudioDeviceCount(), 2);
  // The pool must be emptied before the failures below: a pooled device would be reused without
  // opening one, and openResult would never matter.
  CloseAllAudioDevices();
  EXPECT_EQ(audio_.alive, 0);

  for (int32_t code : {kAudioDeviceError, kAudioOutOfMemory}) {
    audio_.openResult = code;
    // Starts as a non-null pointer that is never followed, so the null check shows that a failed
    // creation writes the result itself.
    SoundPlayer* player = reinterpret_cast<SoundPlayer*>(&code);
    // An equal count of live blocks afterwards shows that the failed creation released what it had
    // allocated.
    const int64_t live = CoreLiveBlocks();
    EXPECT_EQ(CreateSoundPlayer(tone, nullptr, &player), code);
    EXPECT_EQ(player, nullptr);
    EXPECT_EQ(CoreLiveBlocks(), live);
    EXPECT_EQ(audio_.alive, 0);
  }
}

TEST_F(SoundPlayerTest, ARefusedBufferIsFreeAgainAndTheSoundGoesOn) {
  SoundPlayer* player = nullptr;
  ASSERT_EQ(CreateSoundPlayer(Tone(440), nullptr, &player), 0);
  RecordingAudioDevice* device = audio_.last;
  device->TakeOne();
  device->refuseWrites = true;
  RefillSoundBuffers(player);
  EXPECT_EQ(IsAudioBufferBusy(player->sound, 0), 0);
  device->refuseWrites = false;
  // The refused buffer was not left marked busy, which is why this ordinary refill can fill and
  // queue it again.
  RefillSoundBuffers(player);
  EXPECT_EQ(IsAudioBufferBusy(player->sound, 0), kAudioBufferBusy);
  StopSoundPlayer(player);
  EXPECT_EQ(device->Owner(), nullptr) << "a closed sound hears nothing more from its device";
}

}  // namespace
}  // namespace vgp::testing
