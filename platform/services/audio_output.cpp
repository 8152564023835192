// Opening, feeding and closing a sound's output device, and the device pool.

#include "platform/services/audio_output.h"

#include <cmath>
#include <new>
#include <vector>

namespace vgp {
namespace {

// Moves a sound's samples to an output device and keeps idle devices in a pool for the next sound.
// OpenAudioOutput takes a pooled device or opens a new one, QueueAudioBuffer interleaves and hands
// over one of the two buffers, and CloseAudioOutput returns the device to the pool. The busy flags
// are shared with the device's thread: queuing sets them, AudioOutput_BufferDone clears them, and
// both hold the output's lock.
class NoAudioOutput final : public AudioOutputService {
 public:
  int32_t OpenDevice(AudioDevice** device) override {
    *device = nullptr;
    return kAudioDeviceError;
  }
};

NoAudioOutput g_none;
AudioOutputService* g_service = nullptr;
// Devices between sounds; touched only by the main thread.
std::vector<AudioDevice*> g_pool;

int32_t TakeDevice(AudioDevice** device) {
  if (!g_pool.empty()) {
    *device = g_pool.back();
    g_pool.pop_back();
    (*device)->Reset();
    return 0;
  }
  *device = nullptr;
  const int32_t result = AudioOutputInUse().OpenDevice(device);
  // A service that reports success without a device is treated as a device error, so callers can
  // rely on a device whenever the result is 0.
  if (result != 0 || !*device) {
    delete *device;
    *device = nullptr;
    return result == 0 ? kAudioDeviceError : result;
  }
  return 0;
}

}  // namespace

AudioOutputService& AudioOutputInUse() { return g_service ? *g_service : g_none; }

void InstallAudioOutput(AudioOutputService* service) {
  // The pool is emptied first, so that TakeDevice does not hand out an idle device of the previous
  // service.
  CloseAllAudioDevices();
  g_service = service;
}

int32_t OpenAudioOutput(AudioSound& sound) {
  sound.output = nullptr;
  if (sound.frames <= 0 || !sound.left[0] || !sound.left[1]) return kAudioDeviceError;
  auto* output = new (std::nothrow) AudioOutput;
  if (!output) return kAudioOutOfMemory;
  // Allocated before a device is taken, so a failure here has no device to give back.
  output->interleaved = new (std::nothrow) int16_t[static_cast<size_t>(sound.frames) * kAudioChannels];
  if (!output->interleaved) {
    delete output;
    return kAudioOutOfMemory;
  }
  const int32_t result = TakeDevice(&output->device);
  if (result != 0) {
    delete[] output->interleaved;
    delete output;
    return result;
  }
  output->device->SetOwner(output);
  sound.output = output;
  return 0;
}

int32_t QueueAudioBuffer(int32_t index, AudioSound& sound) {
  AudioOutput* output = sound.output;
  if (!output || !output->device || index < 0 || index > 1) return kAudioDeviceError;
  {
    std::lock_guard<std::mutex> hold(output->lock);
    // Set before Write, because the device may report the buffer done from its own thread before
    // Write returns; setting it afterwards could leave the flag stuck. The lock is released before
    // Write, as AudioOutput_BufferDone takes it too.
    output->busy[index] = true;
  }
  const int16_t* left = sound.left[index];
  // A sound of one channel, or one without this right buffer, plays left on both sides: samples 5,
  // 7 become 5, 5, 7, 7.
  const int16_t* right = sound.channelCount == 2 && sound.right[index] ? sound.right[index] : left;
  int16_t* out = output->interleaved;
  for (int32_t n = 0; n < sound.frames; ++n) {
    out[2 * n] = left[n];
    out[2 * n + 1] = right[n];
  }
  if (!output->device->Write(index, out, sound.frames)) {
    std::lock_guard<std::mutex> hold(output->lock);
    output->busy[index] = false;
    return kAudioDeviceError;
  }
  return 0;
}

int32_t IsAudioBufferBusy(const AudioSound& sound, int32_t index) {
  AudioOutput* output = sound.output;
  if (!output || index < 0 || index > 1) return 0;
  std::lock_guard<std::mutex> hold(output->lock);
  return output->busy[index] ? kAudioBufferBusy : 0;
}

void CloseAudioOutput(AudioSound& sound) {
  AudioOutput* output = sound.output;
  if (!output) return;
  if (AudioDevice* device = output->device) {
    // The device forgets the sound before the sound's record goes away.
    device->SetOwner(nullptr);
    device->Reset();
    g_pool.push_back(device);
  }
  delete[] output->interleaved;
  delete output;
  sound.output = nullptr;
}

void CloseAllAudioDevices() {
  for (AudioDevice* device : g_pool) {
    device->Reset();
    delete device;
  }
  g_pool.clear();
}

int32_t PooledAudioDeviceCount() { return static_cast<int32_t>(g_pool.size()); }

void AudioOutput_BufferDone(AudioOutput* output, int32_t index) {
  if (!output || index < 0 || index > 1) return;
  std::lock_guard<std::mutex> hold(output->lock);
  output->busy[index] = false;
}

int16_t SampleToPcm16(double value) {
  // Tested before the range, since a NaN passes both comparisons and has no defined conversion to
  // an integer. Infinities give 0 as well, not an end of the range.
  if (!std::isfinite(value)) return 0;
  if (value > 1.0) value = 1.0;
  if (value < -1.0) value = -1.0;
  // Truncation goes towards zero after the half is added: 0.5 gives 16384, but -0.5 gives -16383.
  return static_cast<int16_t>(std::trunc(value * 32767.0 + 0.5));
}

}  // namespace vgp
