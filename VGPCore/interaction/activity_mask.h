#pragma once
// The activities that must not overlap, one bit each in the ActivityMask, and
// stopping them. Each owner sets its bit when its activity starts and clears
// it when it ends; a command, a tool change or a key first stops what would
// conflict with it. The owners install how their activity is stopped; an
// activity whose owner installed nothing is stopped by clearing its bit.

#include <cstdint>

namespace vgp {

namespace activity {
inline constexpr uint16_t kConstruction = 1;  // a construction-tool operation
inline constexpr uint16_t kMotionsRunning = 2;
inline constexpr uint16_t kMotionsPaused = 4;
inline constexpr uint16_t kTextEdit = 8;
inline constexpr uint16_t kPopups = 16;  // information balloons
inline constexpr uint16_t kMarkerInk = 32;
inline constexpr uint16_t kTouch = 64;
}  // namespace activity

// Keep masks of the callers.
inline constexpr uint16_t kKeepWhileRunningCommandRow = 30;  // construction is stopped, the rest stays
inline constexpr uint16_t kKeepWhileDeleting = 14;

uint16_t ActivityMask();
void SetActivity(uint16_t bit);
void ClearActivity(uint16_t bit);
bool ActivityRunning(uint16_t bit);

struct Sketch;

// Ends the text edit that the sketch holds, with or without committing it.
// The text editor installs it; without one, ending clears the bit.
using TextEditEndRoutine = void (*)(Sketch* sketch, bool commit);
void SetTextEditEndRoutine(TextEditEndRoutine routine);
// Ends the front sketch's text edit (the sketch must hold it) with or without commit.
void EndFrontTextEdit(bool commit);

// Stops the activity of one bit; called with the front sketch current.
using ActivityStopRoutine = void (*)(uint16_t bit);
// Installs how an activity is stopped (null: clearing its bit stops it).
void SetActivityStopRoutine(uint16_t bit, ActivityStopRoutine routine);

// Stops one activity with the front sketch current (the current sketch is
// restored afterwards). Values that are not one activity bit do nothing.
void StopActivity(uint16_t bit);
// Stops, in bit order, every running activity whose bit is not kept. When
// something was stopped without a front sketch, the dirty area is flushed.
void StopActivitiesExcept(uint16_t keepMask);

// Forgets the installed routines and clears the mask (tests, shutdown).
void ResetActivities();

}  // namespace vgp
