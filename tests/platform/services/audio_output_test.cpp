// The sound output without a sound card: opening, the busy flags of the two
// buffers, interleaving, and the pool of devices.

#include "platform/services/audio_output.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "support/recording_audio.h"

namespace vgp::testing {
namespace {

// Checks the sound output against a recording device: opening, queueing, the busy flag of each
// buffer, and the pool that closed devices go to. A test opens a sound, queues buffer 0 or 1, lets
// the device take it and closes the output again. This helper owns the samples and AudioSound only
// points at them, so it has to outlive their use. Left samples count up from 100 times the buffer
// number and right ones are negative, so a swapped channel or buffer shows.
struct Sound {
  std::vector<int16_t> left[2];
  std::vector<int16_t> right[2];
  AudioSound sound;
  explicit Sound(int32_t channels, int32_t frames = 4) {
    for (int b = 0; b < 2; ++b) {
      for (int n = 0; n < frames; ++n) {
        left[b].push_back(static_cast<int16_t>(100 * b + n));
        right[b].push_back(static_cast<int16_t>(-100 * b - n - 1));
      }
      // Taken after the loop, since growing a vector can move its storage and leave an earlier
      // pointer dangling.
      sound.left[b] = left[b].data();
      sound.right[b] = channels == 2 ? right[b].data() : nullptr;
    }
    sound.channelCount = channels;
    sound.frames = frames;
  }
};

// No recording service is installed here, so opening must fail and leave the output null.
TEST(AudioOutputTest, WithoutAnyServiceThereIsNoDevice) {
  Sound s(1);
  EXPECT_EQ(OpenAudioOutput(s.sound), kAudioDeviceError);
  EXPECT_EQ(s.sound.output, nullptr);
  EXPECT_EQ(PooledAudioDeviceCount(), 0);
}

TEST(AudioOutputTest, BuffersAreInterleavedAndBusyUntilTaken) {
  ScopedRecordingAudio audio;
  Sound stereo(2), mono(1);
  ASSERT_EQ(OpenAudioOutput(stereo.sound), 0);
  ASSERT_EQ(OpenAudioOutput(mono.sound), 0);
  EXPECT_EQ(IsAudioBufferBusy(stereo.sound, 1), 0);
  EXPECT_EQ(QueueAudioBuffer(1, stereo.sound), 0);
  EXPECT_EQ(IsAudioBufferBusy(stereo.sound, 1), kAudioBufferBusy);
  EXPECT_EQ(IsAudioBufferBusy(stereo.sound, 0), 0);
  RecordingAudioDevice* device = static_cast<RecordingAudioDevice*>(stereo.sound.output->device);
  ASSERT_EQ(device->written.size(), 1u);
  EXPECT_EQ(device->written[0].frames, (std::vector<int16_t>{100, -101, 101, -102, 102, -103, 103, -104}));
  EXPECT_EQ(QueueAudioBuffer(0, mono.sound), 0);
  // A mono sound is written to both channels, so each sample appears twice.
  EXPECT_EQ(audio.last->written[0].frames, (std::vector<int16_t>{0, 0, 1, 1, 2, 2, 3, 3}));
  // The device takes the buffer on a thread of its own.
  std::thread taker([&] { device->TakeOne(); });
  // Joined before the flag is read, so the buffer has surely been taken by then.
  taker.join();
  EXPECT_EQ(IsAudioBufferBusy(stereo.sound, 1), 0);
  // A buffer the device refuses is free again at once.
  device->refuseWrites = true;
  // The flag must not stay set after a refusal, because the device will never take that buffer and
  // clear it.
  EXPECT_EQ(QueueAudioBuffer(0, stereo.sound), kAudioDeviceError);
  EXPECT_EQ(IsAudioBufferBusy(stereo.sound, 0), 0);
  CloseAudioOutput(stereo.sound);
  CloseAudioOutput(mono.sound);
  EXPECT_EQ(stereo.sound.output, nullptr);
  EXPECT_EQ(PooledAudioDeviceCount(), 2);
  EXPECT_EQ(QueueAudioBuffer(0, stereo.sound), kAudioDeviceError) << "closed";
}

TEST(AudioOutputTest, APooledDeviceIsReusedAndClosedWithItsService) {
  ScopedRecordingAudio audio;
  {
    Sound first(1);
    ASSERT_EQ(OpenAudioOutput(first.sound), 0);
    CloseAudioOutput(first.sound);
  }
  const int32_t resets = audio.last->resets;
  Sound second(1);
  ASSERT_EQ(OpenAudioOutput(second.sound), 0);
  // Still one device opened in all: the second sound got the one that the first gave back.
  EXPECT_EQ(audio.opened, 1);
  EXPECT_GT(audio.last->resets, resets) << "taken from the pool reset";
  // The reused device must belong to the new output and no longer to the closed one.
  EXPECT_EQ(audio.last->Owner(), second.sound.output);
  CloseAudioOutput(second.sound);
  InstallAudioOutput(&audio);  // a new service closes the pool
  EXPECT_EQ(PooledAudioDeviceCount(), 0);
  EXPECT_EQ(audio.alive, 0);

  for (int32_t code : {kAudioDeviceError, kAudioOutOfMemory}) {
    audio.openResult = code;
    Sound s(2);
    EXPECT_EQ(OpenAudioOutput(s.sound), code);
    EXPECT_EQ(s.sound.output, nullptr);
    // The error code reaches the caller unchanged, and a failed opening leaves no device behind.
    EXPECT_EQ(audio.alive, 0);
  }
}

}  // namespace
}  // namespace vgp::testing
