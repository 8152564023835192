#pragma once
// The pointer interaction's state as the commands, Escape and the hooks of
// the sketch see it: what the pointer is doing, the armed or active tool
// tracker, and how many touch contacts are down. The pointer dispatch drives
// it; everything else asks it before acting.

#include <cstdint>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/base/rect16.h"

namespace vgp {

struct GObj;
struct Sketch;

enum PointerStateCode : int32_t {
  kPointerIdle = 0,
  kPointerPressedOnObject = 1,
  kPointerDraggingObjects = 2,
  kPointerDraggingLabel = 3,
  kPointerPanning = 4,
  kPointerTrackerArmed = 5,
  kPointerTrackerActive = 6,
  kPointerConstructing = 7,
  kPointerTextToolPressed = 8,
  kPointerTextBox = 9,
  kPointerInformationPress = 10,
  kPointerButtonPressed = 11,
  kPointerDraggingDomainEnd = 12,
  kPointerDropTracking = 13,
  kPointerMarquee = 14,
};

enum TrackPhase : int32_t { kTrackEnd = 0, kTrackHover = 1, kTrackPress = 2, kTrackDrag = 3, kTrackRelease = 4 };

// (tracked item, the packed point, modifiers, phase, tracker data, out cursor
// code or null) -> non-zero to keep tracking.
using ToolTrackCallback = int32_t (*)(void* item, uint32_t* point, uint32_t modifiers, int32_t phase, int64_t* data,
                                      int32_t* cursor);

// The packed point that makes the next move count even without movement.
inline constexpr uint32_t kNoPackedPoint = 0x80018001u;

struct PointerInteraction {
  int32_t state = kPointerIdle;
  uint32_t currentPoint = kNoPackedPoint;
  void* trackedItem = nullptr;
  ToolTrackCallback tracker = nullptr;
  int64_t trackerData = 0;
  int32_t cursorCode = 0;
  int32_t buttonDown = 0;
  // What the pointer dispatch keeps between a press and its release.
  uint32_t pressPoint = kNoPackedPoint;
  int32_t stateBeforePanning = kPointerIdle;
  int64_t holdDeadline = 0;  // clock ticks: the press time + 500 ms
  Rect16 rectangle{0x7fff, 0x7fff, -0x8000, -0x8000};
  GObj* pressedObject = nullptr;
  GObj* otherObject = nullptr;  // the selected object under the press when it differs from the hit
  bool extend = false;
  GObj* axisObject = nullptr;
  ListHandle marqueeStartList = 0;
  int32_t refusalCode = 0;
  int32_t previousRefusalCode = 0;
  bool constructionLatch = false;
  bool deselectAfterDoubleClick = false;
  // The sketch the last move was over: a move over another one is news even
  // where the pointer already was.
  const Sketch* lastMoveSketch = nullptr;
  uint32_t lastMoveModifiers = 0;
  int32_t lastMoveTool = -1;
  int32_t lastMoveStepCount = 0;
};

PointerInteraction& Pointer();

// Closes an armed tracker (phase 0), then sets the state.
void SetPointerState(int32_t state);
// Closes the tracker of state 5 or 6 with phase 0 when the callback is null
// or is the current one; the state becomes idle and the cursor code 0.
void EndToolTracking(ToolTrackCallback callback);
// Arms a tool tracker (state 5).
void ArmToolTracker(ToolTrackCallback callback, void* item, int64_t data, int32_t cursor);

// Touch contacts down (the whiteboard's contacts keep the count).
int32_t TouchContactsDown();
void SetTouchContactsDown(int32_t count);

// Back to idle with no tracker, no contacts (tests, shutdown).
void ResetPointerInteraction();

}  // namespace vgp
