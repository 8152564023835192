#pragma once
// Sound devices on Qt Multimedia: an audio sink at 22,050 Hz, two channels of
// 16-bit samples, pulling the sound's queued buffers through a small reader.

#include "platform/services/audio_output.h"

namespace vgp {

class QtAudioOutput final : public AudioOutputService {
 public:
  // The sink's own buffer: 0.1 s. The core keeps two blocks of 0.15 s queued
  // ahead of it, so a sketch tick may come up to about 0.15 s late before the
  // sound runs dry.
  static constexpr int32_t kSinkBufferBytes = kAudioBytesPerSecond / 10;

  int32_t OpenDevice(AudioDevice** device) override;
  // Whether the system has a sound output at all.
  static bool HasDevice();
};

}  // namespace vgp
