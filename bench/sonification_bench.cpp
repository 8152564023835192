// A playing sound refills one block of 3,307 samples per channel from the
// sketch tick; a block lasts 150 ms, and the fill must stay far below that so
// that the tick never falls behind the device. The audibility check samples
// 20 seconds of the function once, before a sound button is made.

#include <benchmark/benchmark.h>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/values/objects/value_kinds.h"
#include "VGPCore/values/records/value_records.h"
#include "VGPCore/values/sonification/sonification_check.h"
#include "VGPCore/values/sonification/sound_player.h"
#include "chain_building.h"
#include "platform/services/audio_output.h"

namespace vgp {
namespace {

// A device that takes every buffer at once.
class SilentDevice final : public AudioDevice {
 public:
  void SetOwner(AudioOutput* owner) override { owner_ = owner; }
  bool Write(int32_t index, const int16_t*, int32_t) override {
    AudioOutput_BufferDone(owner_, index);
    return true;
  }
  void Reset() override {}

 private:
  AudioOutput* owner_ = nullptr;
};

class SilentOutput final : public AudioOutputService {
 public:
  int32_t OpenDevice(AudioDevice** device) override {
    *device = new SilentDevice;
    return 0;
  }
};

// sin(2 pi 440 x) / 2 + cos(x) / 44: 20 tokens.
GObj* TwentyTokenFunction() {
  using namespace token;
  ValueObjectParams params;
  params.expressionClass = kFormFunctionOfX;
  params.tokens = {kSin, 2,         kMultiply,     kPi,           kMultiply, 4, 4,
                   0,    kMultiply, kVariable,     kCloseBracket, kDivide,   2, kAdd,
                   kCos, kVariable, kCloseBracket, kDivide,       4,         4};
  GObj prototype{};
  prototype.constraint = kFunctionRow;
  prototype.layerOrder = kLayerOrderUnset;
  prototype.opacity = 1.0f;
  uint16_t flags = 0;
  GObj* f = CreateObject(prototype, &params, 0, 0, nullptr, true, false, &flags, false);
  if (f) RecomputeObject(f, nullptr, false);
  return f;
}

void BM_FillStereoSoundBlock(benchmark::State& state) {
  bench::BuiltInKindsSketch sketch;
  RegisterValueKinds();
  SilentOutput output;
  InstallAudioOutput(&output);
  GObj* left = TwentyTokenFunction();
  GObj* right = TwentyTokenFunction();
  SoundPlayer* player = nullptr;
  if (CreateSoundPlayer(left, right, &player) != 0) {
    state.SkipWithError("no player");
    InstallAudioOutput(nullptr);
    return;
  }
  int32_t index = 0;
  for (auto _ : state) {
    FillSoundBuffer(index, player);
    index ^= 1;
    benchmark::DoNotOptimize(player->channels[0].buffers[0]);
  }
  state.SetItemsProcessed(state.iterations() * 2 * kSoundBlockSamples);
  StopSoundPlayer(player);
  InstallAudioOutput(nullptr);
}
BENCHMARK(BM_FillStereoSoundBlock)->Unit(benchmark::kMicrosecond);

void BM_CheckSonification(benchmark::State& state) {
  bench::BuiltInKindsSketch sketch;
  RegisterValueKinds();
  GObj* f = TwentyTokenFunction();
  for (auto _ : state) benchmark::DoNotOptimize(CheckSonification(f));
  state.SetItemsProcessed(state.iterations() * kCheckBlocks * kCheckBlockSamples);
}
BENCHMARK(BM_CheckSonification)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp
