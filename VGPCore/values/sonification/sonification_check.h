#pragma once
// Whether a function will be heard when a sound button plays it: 20 seconds of
// it sampled at the sound's rate, its loudness and how often it turns, and the
// questions put to the user before the button is made.

#include <cstdint>
#include <span>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

inline constexpr int32_t kCheckBlockSamples = 2205;  // 0.1 s
inline constexpr int32_t kCheckBlocks = 200;         // 20 s

inline constexpr int32_t kTrigonometryQuestion = 142;
inline constexpr int32_t kSoundDeviceProblem = 434;
inline constexpr int32_t kSoundNoOscillation = 435;
inline constexpr int32_t kSoundTooSlow = 436;
inline constexpr int32_t kSoundTooQuiet = 437;
inline constexpr int32_t kSoundClipped = 438;

struct SonificationSample {
  int32_t oscillations = 0;      // all turns / 2
  int32_t mostTurnsInBlock = 0;  // the most turns of one 0.1 s block
  double largestMagnitude = 0;   // of the defined samples
  double smallestMagnitude = 0;
};

// Samples the function over 20 seconds from t = 0; false when no sample was
// defined (an undefined function, or one without a program).
bool Sonify_Sample(GObj* function, SonificationSample& out);
// 0 when nothing stands against playing the function, else the first
// problem's code: 437 too quiet, 435 no oscillation, 436 below 25 Hz, 438
// always beyond 1 (clipped).
int32_t CheckSonification(GObj* function);
// The question before a sound button for the functions is made: first
// whether to switch a sketch in degrees to radians (142, once a run, shared
// with the other trigonometric questions), then each function's problem:
// 435-437 asked, 438 shown. True to make the button.
bool ConfirmSonification(std::span<GObj* const> functions);

}  // namespace vgp
