#pragma once
// A sound output without a sound card: every device records the buffers
// queued on it, and the test says when the device has taken one.

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/services/audio_output.h"

namespace vgp::testing {

struct RecordedBuffer {
  int32_t index = 0;
  std::vector<int16_t> frames;  // interleaved left, right
};

class RecordingAudioDevice final : public AudioDevice {
 public:
  explicit RecordingAudioDevice(int32_t* alive) : alive_(alive) { ++*alive_; }
  ~RecordingAudioDevice() override { --*alive_; }
  void SetOwner(AudioOutput* owner) override { owner_ = owner; }
  bool Write(int32_t index, const int16_t* frames, int32_t count) override {
    if (refuseWrites) return false;
    queued.push_back({index, std::vector<int16_t>(frames, frames + 2 * count)});
    written.push_back(queued.back());
    return true;
  }
  void Reset() override {
    queued.clear();
    ++resets;
  }
  // The device has taken the oldest queued buffer, as a sink would.
  bool TakeOne() {
    if (queued.empty()) return false;
    const int32_t index = queued.front().index;
    queued.pop_front();
    AudioOutput_BufferDone(owner_, index);
    return true;
  }
  AudioOutput* Owner() const { return owner_; }

  bool refuseWrites = false;
  int32_t resets = 0;
  std::deque<RecordedBuffer> queued;
  std::vector<RecordedBuffer> written;

 private:
  int32_t* alive_;
  AudioOutput* owner_ = nullptr;
};

class RecordingAudioOutput : public AudioOutputService {
 public:
  // 0 makes devices; any other code is what opening answers.
  int32_t openResult = 0;
  int32_t opened = 0;
  int32_t alive = 0;  // devices not yet deleted
  RecordingAudioDevice* last = nullptr;

  int32_t OpenDevice(AudioDevice** device) override {
    *device = nullptr;
    if (openResult != 0) return openResult;
    last = new RecordingAudioDevice(&alive);
    ++opened;
    *device = last;
    return 0;
  }
};

// Installs a RecordingAudioOutput for the life of the object; the pooled
// devices are closed when it goes.
class ScopedRecordingAudio : public RecordingAudioOutput {
 public:
  ScopedRecordingAudio() { InstallAudioOutput(this); }
  ~ScopedRecordingAudio() override { InstallAudioOutput(nullptr); }
  ScopedRecordingAudio(const ScopedRecordingAudio&) = delete;
  ScopedRecordingAudio& operator=(const ScopedRecordingAudio&) = delete;
};

}  // namespace vgp::testing
