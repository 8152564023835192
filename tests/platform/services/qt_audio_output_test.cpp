// The Qt sound devices: on a machine without a sound device (the offscreen
// test runs, CI) opening answers 434 and leaves nothing behind; with one, a
// queued buffer is taken by the sink and its busy flag clears.

#include "platform/services/qt_audio_output.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <vector>

#include "support/qt_test_application.h"

namespace vgp::testing {
namespace {

TEST(QtAudioOutputTest, ADeviceOpensOnlyWhereOneExists) {
  EnsureGuiApplication();
  QtAudioOutput audio;
  InstallAudioOutput(&audio);
  std::vector<int16_t> samples(3307, 0);
  AudioSound sound;
  sound.left[0] = sound.left[1] = samples.data();
  sound.frames = static_cast<int32_t>(samples.size());
  const int32_t opened = OpenAudioOutput(sound);
  if (!QtAudioOutput::HasDevice()) {
    EXPECT_EQ(opened, kAudioDeviceError);
    EXPECT_EQ(sound.output, nullptr);
    EXPECT_EQ(PooledAudioDeviceCount(), 0);
  } else {
    ASSERT_EQ(opened, 0);
    EXPECT_EQ(QueueAudioBuffer(0, sound), 0);
    QElapsedTimer waited;
    waited.start();
    while (IsAudioBufferBusy(sound, 0) != 0 && waited.elapsed() < 3000) QCoreApplication::processEvents();
    EXPECT_EQ(IsAudioBufferBusy(sound, 0), 0) << "the sink took the buffer";
    CloseAudioOutput(sound);
    EXPECT_EQ(PooledAudioDeviceCount(), 1);
  }
  InstallAudioOutput(nullptr);
  EXPECT_EQ(PooledAudioDeviceCount(), 0);
}

}  // namespace
}  // namespace vgp::testing
