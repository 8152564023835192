#pragma once
// Playing the current script into the front sketch, one step or all steps,
// and stopping it.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Plays the next step (or, with all, every remaining step); in the matching
// state it first maps the givens to the selection.
void StepScriptPlayback(bool all);
// Ends playback: with keep the hidden steps' objects are hidden in one undo
// record; with reselect the new results are selected.
void StopScriptPlayback(bool keep, bool reselect, bool recomputeDerivatives);
bool IsScriptPlaying();
// The mark upkeep's events for an object that carries the used-by-tool mark:
// 0 deleted, 1 stop, 2 play its step again, 3 step past it. 1 lets the
// upkeep drop the mark.
int32_t OnPlaybackObjectChange(int32_t event, GObj* object);
// Asked before the selection is deleted: false keeps the objects.
bool ConfirmStopPlaybackForDelete();

// How long the sketch keeps running idle work after the last step.
inline constexpr int64_t kPlaybackTailMs = 300;

}  // namespace vgp
