#pragma once
// A sketch's ticker: the timed idle task that runs its animations and flushes its dirty area.
//
// Each sketch has a ticker: a timed idle task, due every 33 ms while the
// sketch has running work, that steps its motions, fades its traces, blinks
// the caret of in-place editing, drives running buttons, balloons and drop
// tracking, and flushes the dirty rectangle to the views. A tick that finds
// its 100-ms deadline passed reports itself late, and the idle pass then
// slows the background sketches down (see RunIdleTasksAdaptive).

#include <cstdint>

#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

inline constexpr int32_t kSketchTickDeadlineMs = 100;
inline constexpr int32_t kTraceFadeBase = 17;

// Schedules the sketch's ticker unless it is scheduled already: due at the next
// pass, then every 33 ms, the deadline 100 ms ahead. Answers the ticker.
SketchTicker* StartSketchTicker(Sketch* sketch);
// One tick of the ticker (null: the current sketch's); non-zero while the
// sketch has running work, so that the ticker stays scheduled.
int32_t SketchTick(SketchTicker* ticker);
// With the flag and a scheduled ticker, runs one tick of the current sketch at
// once and answers it; otherwise answers whether there is a current sketch.
int32_t TickCurrentSketchNow(bool flag);
// Before a page is left or a sketch closes: stops its sound buttons and drop
// tracking (when it is current), its motions and its ticker, and frees its
// pop-up controls.
void ShutdownSketchInteraction(Sketch* sketch);
// The interactive drag's step, run with the motions on every tick of the
// sketch; non-zero while a drag moves objects of it. The drag code installs
// it (null removes it).
using SketchDragStep = int32_t (*)();
void SetSketchDragStep(SketchDragStep step);

// The ticks between two steps of trace fading for a fading setting.
int32_t TraceFadePeriod(int32_t fading);

}  // namespace vgp
