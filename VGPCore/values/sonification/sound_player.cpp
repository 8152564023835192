// Sampling functions into the sound's blocks and keeping the device fed.

#include "VGPCore/values/sonification/sound_player.h"

#include <cmath>
#include <new>

#include "VGPCore/values/expressions/vector_program.h"
#include "VGPCore/values/objects/value_evaluator.h"
#include "VGPCore/values/objects/value_records.h"

namespace vgp {
namespace {

// A sample the sound can play: -1..1, and silence for anything that is no
// finite number (a clamp alone would let NaN through).
double Playable(int valid, double value) {
  // Validity and finiteness are tested before the range, so only real numbers get clamped: 1.7
  // becomes 1.
  if (!valid || !std::isfinite(value)) return 0.0;
  return value > 1.0 ? 1.0 : (value < -1.0 ? -1.0 : value);
}

// Evaluates the channel's function over the block starting at `time` into
// `into`; false (and silence) when it has no usable program.
bool EvaluateBlock(SoundPlayer* player, const SoundChannel& channel, double time, double* into) {
  const int32_t n = player->samplesPerBuffer;
  GObj* function = channel.function;
  VectorBuildStatus status = VectorBuildStatus::kBuilt;
  std::shared_ptr<const VectorProgram> program;
  if (function && function->defined) program = ValueObject_GetEvaluator(function, &status);
  if (!program || status != VectorBuildStatus::kBuilt) {
    for (int32_t i = 0; i < n; ++i) into[i] = 0.0;
    return false;
  }
  const double start[2] = {time, player->timeStep};
  EvaluateOverArray(*program, static_cast<size_t>(n), start, true, player->values, player->validity);
  // Works in place when `into` is the player's own values array, as in the cross-fade: element i
  // is read before it is overwritten, and no other element is touched.
  for (int32_t i = 0; i < n; ++i) into[i] = Playable(player->validity[i], player->values[i]);
  return true;
}

template <typename T>
T* Allocate(size_t count) {
  // Zero-filled, and null instead of an exception on failure, which is what the callers test for.
  return new (std::nothrow) T[count]();
}

}  // namespace

uint32_t SoundFunctionStamp(const GObj* function) {
  if (!function) return 0;
  const ValueObject* value = ValueObjectOf(function);
  // An unsigned sum that may wrap; it is compared only for equality with a stored stamp, so its
  // size means nothing.
  return static_cast<uint32_t>(function->recomputeCount) + (value ? value->cacheStamp : 0u);
}

bool InitSoundChannel(SoundPlayer* player, int32_t channel, GObj* function) {
  SoundChannel& c = player->channels[channel];
  c.function = function;
  const size_t n = static_cast<size_t>(player->samplesPerBuffer);
  c.buffers[0] = Allocate<int16_t>(n);
  c.buffers[1] = Allocate<int16_t>(n);
  c.next = Allocate<double>(n);
  // One test after three attempts is enough: deleting a null array does nothing, so a partly
  // allocated channel can be released as a whole.
  if (!c.buffers[0] || !c.buffers[1] || !c.next) {
    FreeSoundBlock(channel, player);
    return false;
  }
  return true;
}

void FreeSoundBlock(int32_t channel, SoundPlayer* player) {
  if (!player || channel < 0 || channel > 1) return;
  SoundChannel& c = player->channels[channel];
  delete[] c.buffers[0];
  delete[] c.buffers[1];
  delete[] c.next;
  // Clearing the pointers makes a second call harmless. CreateSoundPlayer relies on this: a failed
  // InitSoundChannel has already freed its channel when FreeSoundPlayer frees both.
  c = SoundChannel{};
}

void FreeSoundPlayer(SoundPlayer* player) {
  if (!player) return;
  FreeSoundBlock(0, player);
  FreeSoundBlock(1, player);
  delete[] player->validity;
  delete[] player->values;
  delete player;
}

void StopSoundPlayer(SoundPlayer* player) {
  if (!player) return;
  // Must come before the free, since the output's left and right pointers lead into the channel
  // buffers.
  CloseAudioOutput(player->sound);
  FreeSoundPlayer(player);
}

void SampleNextSoundBlock(SoundPlayer* player) {
  for (int32_t k = 0; k < player->channelCount; ++k) {
    SoundChannel& c = player->channels[k];
    if (!c.next) continue;
    EvaluateBlock(player, c, player->nextTime, c.next);
    // Stored with the block it describes, so that FillSoundBuffer can tell whether these values
    // are still current.
    c.nextStamp = SoundFunctionStamp(c.function);
  }
}

// Expects `next` to hold the block at nextTime already, so SampleNextSoundBlock has to run once
// before the first call.
void FillSoundBuffer(int32_t index, SoundPlayer* player) {
  const int32_t n = player->samplesPerBuffer;
  for (int32_t k = 0; k < player->channelCount; ++k) {
    SoundChannel& c = player->channels[k];
    int16_t* out = c.buffers[index];
    if (!out || !c.next) continue;
    if (c.nextStamp == SoundFunctionStamp(c.function)) {
      for (int32_t i = 0; i < n; ++i) out[i] = SampleToPcm16(c.next[i]);
      continue;
    }
    // The function changed since its block was sampled: fade from the old
    // block into the new values over the whole buffer.
    double* fresh = player->values;  // reused: EvaluateBlock leaves its results there
    // Evaluates the same stretch of time as the stale block, so the two can be mixed sample by
    // sample.
    EvaluateBlock(player, c, player->nextTime, fresh);
    for (int32_t i = 0; i < n; ++i) {
      // Runs from 0 to just under 1: the first sample is wholly old, the last is 3306/3307 new,
      // and the following block is sampled from the changed function.
      const double w = static_cast<double>(i) / n;
      out[i] = SampleToPcm16((1.0 - w) * c.next[i] + w * fresh[i]);
    }
  }
  // Advanced once, after the loop, so both channels cover the same time; only then may the block
  // after it be sampled.
  player->nextTime += player->blockDuration;
  SampleNextSoundBlock(player);
}

int32_t RefillSoundBuffers(SoundPlayer* player) {
  if (!player) return 0;
  for (int32_t i = 0; i < 2; ++i) {
    if (IsAudioBufferBusy(player->sound, i) != 0) continue;
    // Filling also moves the player's time on, so each buffer found free gets the next consecutive
    // block.
    FillSoundBuffer(i, player);
    QueueAudioBuffer(i, player->sound);
  }
  return 0;
}

int32_t CreateSoundPlayer(GObj* first, GObj* second, SoundPlayer** out) {
  *out = nullptr;
  auto* player = new (std::nothrow) SoundPlayer;
  if (!player) return kAudioOutOfMemory;
  const size_t n = static_cast<size_t>(player->samplesPerBuffer);
  player->validity = Allocate<int>(n);
  player->values = Allocate<double>(n);
  player->channelCount = second ? 2 : 1;
  bool ok = player->validity && player->values && InitSoundChannel(player, 0, first);
  if (ok && second) ok = InitSoundChannel(player, 1, second);
  if (!ok) {
    // Copes with a half-built player, because every pointer not yet allocated is still null.
    FreeSoundPlayer(player);
    return kAudioOutOfMemory;
  }
  AudioSound& sound = player->sound;
  sound.channelCount = player->channelCount;
  sound.frames = player->samplesPerBuffer;
  // The sound only borrows these buffers; the channels keep ownership. A null right side goes with
  // a single channel.
  for (int32_t i = 0; i < 2; ++i) {
    sound.left[i] = player->channels[0].buffers[i];
    sound.right[i] = second ? player->channels[1].buffers[i] : nullptr;
  }
  // Sampling first gives the fills something to consume. Afterwards buffer 0 holds 0 to 0.15 s,
  // buffer 1 holds 0.15 to 0.30 s, and `next` the block from 0.30 s.
  SampleNextSoundBlock(player);
  FillSoundBuffer(0, player);
  FillSoundBuffer(1, player);
  const int32_t opened = OpenAudioOutput(sound);
  // Nothing has been queued yet, so the player is freed directly and the caller's pointer stays
  // null.
  if (opened != 0) {
    FreeSoundPlayer(player);
    return opened;
  }
  QueueAudioBuffer(0, sound);
  QueueAudioBuffer(1, sound);
  *out = player;
  return 0;
}

}  // namespace vgp
