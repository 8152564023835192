#pragma once
// Sound out of the machine: a sound's two alternating buffers of 16-bit
// samples (one or two channels) go to an output device as stereo frames at
// 22,050 per second. The device tells, from its own thread, when it has taken
// a buffer; the sound then refills it on the main thread. Devices are kept in
// a pool between sounds. The program installs the Qt devices at start-up;
// without them no device exists and opening fails with 434, and the tests
// install a recording sink.

#include <cstdint>
#include <mutex>

namespace vgp {

inline constexpr int32_t kAudioSampleRate = 22050;
inline constexpr int32_t kAudioChannels = 2;
inline constexpr int32_t kAudioBytesPerFrame = 4;
inline constexpr int32_t kAudioBytesPerSecond = kAudioSampleRate * kAudioBytesPerFrame;

inline constexpr int32_t kAudioOutOfMemory = 100;
inline constexpr int32_t kAudioBufferBusy = 433;
inline constexpr int32_t kAudioDeviceError = 434;

struct AudioOutput;

// One output device in the fixed format (stereo, 16 bits, 22,050 Hz).
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // The output told when a buffer has been taken; null for none. After the
  // call returns, the previous owner hears nothing more from the device.
  virtual void SetOwner(AudioOutput* owner) = 0;
  // Plays `count` interleaved stereo frames as buffer `index` (0 or 1) after
  // what is queued; the device copies them. When it has taken the whole
  // buffer it calls AudioOutput_BufferDone, possibly on another thread.
  // False when the buffer cannot be queued.
  virtual bool Write(int32_t index, const int16_t* frames, int32_t count) = 0;
  // Stops at once and drops what is queued.
  virtual void Reset() = 0;
};

// Makes new devices.
class AudioOutputService {
 public:
  virtual ~AudioOutputService() = default;
  // A new device: 0 with it; 100 when memory runs out; 434 for no device or
  // any other failure (then nothing is left allocated).
  virtual int32_t OpenDevice(AudioDevice** device) = 0;
};

// The service in force: the installed one, else one without any device.
AudioOutputService& AudioOutputInUse();
// Installs a service (not owned); nullptr goes back to the one without
// devices. The pooled devices of the previous service are closed first.
void InstallAudioOutput(AudioOutputService* service);

// The sound as the output reads it: sample buffer i of each channel holds
// `frames` samples; a sound of one channel has no right buffers and plays
// its left ones on both sides.
struct AudioSound {
  const int16_t* left[2] = {};
  const int16_t* right[2] = {};
  int32_t channelCount = 1;
  int32_t frames = 0;
  AudioOutput* output = nullptr;
};

// A sound's hold on a device: the busy flags of its two buffers, read and
// written only under the lock.
struct AudioOutput {
  AudioDevice* device = nullptr;
  std::mutex lock;
  bool busy[2] = {};
  int16_t* interleaved = nullptr;  // frames x 2 samples, owned
};

// Gives the sound an output with a device from the pool (or a new one): 0,
// 100 or 434; on failure the sound has no output and nothing is kept.
int32_t OpenAudioOutput(AudioSound& sound);
// Interleaves buffer i of the sound into stereo frames and queues it; its
// busy flag is set until the device has taken it. 434 when the device
// refused it (the flag is clear again), 0 otherwise.
int32_t QueueAudioBuffer(int32_t index, AudioSound& sound);
// 433 while buffer i is queued or playing, else 0.
int32_t IsAudioBufferBusy(const AudioSound& sound, int32_t index);
// Stops the sound and puts its device back in the pool.
void CloseAudioOutput(AudioSound& sound);
// Closes the pooled devices (at shutdown, and when the service changes).
void CloseAllAudioDevices();
// How many devices wait in the pool.
int32_t PooledAudioDeviceCount();

// A device calls this when it has taken buffer `index`.
void AudioOutput_BufferDone(AudioOutput* output, int32_t index);

// A value in -1..1 as a 16-bit sample: trunc(value x 32767 + 0.5), so 1 is
// 32767 and -1 is -32766. Anything that is not a finite number is 0, and
// values beyond the range are held at its ends.
int16_t SampleToPcm16(double value);

}  // namespace vgp
