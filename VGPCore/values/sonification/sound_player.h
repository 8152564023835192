#pragma once
// The player of a sound button: one function (or two, as left and right)
// sampled block by block into two alternating 16-bit buffers per channel that
// the audio output plays. The sketch tick refills whichever buffer the device
// has taken; when a function changes while it plays, the next buffer fades
// from the old sound to the new one across its length, so that an edit is
// heard within one block and without a click.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "platform/services/audio_output.h"

namespace vgp {

inline constexpr int32_t kSoundBlockSamples = 3307;  // 0.15 s at 22,050 Hz
inline constexpr int32_t kSoundBufferBytes = kSoundBlockSamples * 2;

struct SoundChannel {
  GObj* function = nullptr;
  int16_t* buffers[2] = {};  // owned, kSoundBlockSamples each
  double* next = nullptr;    // owned: the next block's values, clamped to -1..1
  uint32_t nextStamp = 0;    // the function's update stamp when `next` was sampled
};

struct SoundPlayer {
  SoundChannel channels[2];
  int32_t channelCount = 1;
  int32_t bufferBytes = kSoundBufferBytes;
  int32_t samplesPerBuffer = kSoundBlockSamples;
  AudioSound sound;     // the buffers and the device as the output reads them
  double nextTime = 0;  // seconds, the time of the next block
  double timeStep = 1.0 / kAudioSampleRate;
  double blockDuration = static_cast<double>(kSoundBlockSamples) / kAudioSampleRate;
  int* validity = nullptr;   // owned, used while evaluating
  double* values = nullptr;  // owned
};

// A playing player for the functions (second null for one channel): 0 with
// it; 100 when memory runs out; the device's error (434) when no output can be
// opened, and then nothing is left allocated and the out pointer is null.
int32_t CreateSoundPlayer(GObj* first, GObj* second, SoundPlayer** out);
// Refills and queues each buffer the device has taken. Always 0: a sound plays
// on until it is stopped.
int32_t RefillSoundBuffers(SoundPlayer* player);
// Writes buffer `index` of every channel from the next block (cross-faded
// from the old block when the function changed since), advances the time by
// one block and samples the block after it.
void FillSoundBuffer(int32_t index, SoundPlayer* player);
// Samples every channel's function over the next block; a channel that
// cannot be evaluated gets silence.
void SampleNextSoundBlock(SoundPlayer* player);
// Allocation of one channel; false when memory runs out.
bool InitSoundChannel(SoundPlayer* player, int32_t channel, GObj* function);
void FreeSoundBlock(int32_t channel, SoundPlayer* player);
// Frees the player with its arrays; its audio output must be closed first.
void FreeSoundPlayer(SoundPlayer* player);
// Closes the output and frees the player.
void StopSoundPlayer(SoundPlayer* player);

// The function's update stamp: it changes when the function is recomputed or
// its expression edited.
uint32_t SoundFunctionStamp(const GObj* function);

}  // namespace vgp
