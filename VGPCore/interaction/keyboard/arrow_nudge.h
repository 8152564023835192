#pragma once
// Moving the selection with the arrow keys: one drag of the drag engine that
// steps one pixel per sketch tick for as long as an arrow key is held, after
// two longer pauses so that a short press moves exactly one pixel. It runs
// as a timed animation of the event loop, each step painted before the next.

#include <cstdint>

namespace vgp {

// The pause after each of the first two steps, from the step's start.
inline constexpr int64_t kNudgeFirstStepsMs = 300;
inline constexpr int32_t kNudgePausedSteps = 2;
// Starts with the step (dx, dy) and follows the arrow keys the host reports
// held. False when the key is not taken (no selection, no memory reserve).
// While a nudge runs, an arrow key is taken and left to it.
bool NudgeSelection(int16_t dx, int16_t dy);
// Whether a nudge runs: the arrow keys held belong to it, and do not end it
// as other input ends the running animations.
bool NudgeRunning();

}  // namespace vgp
