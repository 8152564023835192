#pragma once
// Moving the selection with the arrow keys: one drag of the drag engine that
// steps one pixel per sketch tick for as long as an arrow key is held, after
// two longer pauses so that a short press moves exactly one pixel.

#include <cstdint>

namespace vgp {

// The pause after each of the first two steps, from the step's start.
inline constexpr int64_t kNudgeFirstStepsMs = 300;
inline constexpr int32_t kNudgePausedSteps = 2;
// Starts with the step (dx, dy) and follows the arrow keys the host reports
// held. False when the key is not taken (no selection, no memory reserve).
bool NudgeSelection(int16_t dx, int16_t dy);

// How busy the idle work was while keys were held: raised by 30 (below 250)
// for every pass that ran a task, lowered by 15 for every pass that did not.
int32_t NudgeIdleLoad();

}  // namespace vgp
