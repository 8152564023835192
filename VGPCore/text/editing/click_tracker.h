#pragma once
// The pointer inside an edited text, followed one event at a time: the press,
// the moves while the button is down and the release. A press held 250 ms is a
// drag: its release is no click, and it selects from the press point even
// when the pointer comes back to it. A second
// press within 500 ms and 4 pixels of a single click selects the word (or
// structure) there, and dragging from it grows the selection by whole words.
// A press on the box's wrap handle drags the wrap width instead. Every time
// comes from the platform clock, so tests move it by hand.

#include <cstdint>

#include "VGPCore/base/rect16.h"

namespace vgp {

struct MfsEditSession;

inline constexpr int64_t kEditorHoldMs = 250;
inline constexpr int64_t kEditorDoubleClickMs = 500;
inline constexpr int kEditorDoubleClickSlop = 4;

enum ClickTrackerPhase : int32_t {
  kClickPressed = 0,
  kClickWaiting = 1,  // waiting for the hold time
  kClickDragging = 2,
};

struct ClickTracker {
  MfsEditSession* session = nullptr;
  bool extend = false;    // Shift was held at the press
  bool wordMode = false;  // the press was a double click
  bool wrapDrag = false;  // the press took the wrap handle
  int32_t phase = kClickPressed;
  int32_t rangeStart = 0;
  int32_t rangeEnd = 0;
  int32_t firstWordStart = 0;  // the word of a double click, kept while dragging
  int32_t firstWordEnd = 0;
  int64_t holdDeadline = 0;
  SketchPoint pressPoint{};
  int32_t grabOffset = 0;  // wrap drag: pointer x - (left + width) at the press
  int32_t wrapWidth = 0;
};

// A press in the text: starts (and owns, through the session) a tracker; an
// older tracker is cancelled first. Answers the tracker.
ClickTracker* StartEditorClickTracking(MfsEditSession* session, SketchPoint point, bool extend);
// A press on the wrap handle: the width follows the pointer until release.
ClickTracker* StartWrapWidthDrag(MfsEditSession* session, SketchPoint point);
// The pointer moved with the button down; once the hold time has passed the
// press is a drag.
void ClickTrackerMove(MfsEditSession* session, SketchPoint point);
// The button went up: a quick release was a single click (remembered for a
// double click); a drag ends where it is.
void ClickTrackerRelease(MfsEditSession* session, SketchPoint point);
// Ends a tracker without a release (the session ends, a new press).
void CancelClickTracker(MfsEditSession* session);

// The current wrap width: the root column's, else the box's width.
int32_t EditorWrapWidth(const MfsEditSession* session);

}  // namespace vgp
