// The non-modal pointer tracking of an edited text: clicks, double clicks, hold-to-drag and the wrap-width drag.

#include "VGPCore/text/editing/click_tracker.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "VGPCore/text/editing/mfs_edit_session.h"
#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_range.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

// Follows the pointer over an edited text from press to release and turns it into a caret, a
// selection or a new wrap width. One of the two start functions hangs a tracker on the session,
// moves and the release are then fed to it, and the release deletes it. A session has at most one
// tracker, because starting another cancels the old one. A text press waits until its hold time is
// over before moves select anything. What a double click needs is kept in the session, since the
// tracker is gone by the second press.
void WordAt(MfsEditSession* s, int32_t position, int32_t* start, int32_t* end) {
  int a = 0;
  int b = 0;
  GetMfsRangeAt(s->root, s->state, position, false, false, &a, &b);
  *start = a;
  *end = b;
}

// The selection that follows the pointer while dragging.
void DragTo(ClickTracker* t, SketchPoint point) {
  MfsEditSession* s = t->session;
  const int32_t at = EditorPositionAt(s, point);
  if (t->wordMode) {
    int32_t a = 0;
    int32_t b = 0;
    WordAt(s, at, &a, &b);
    // The first word stays selected; the selection grows by whole words.
    if (a < t->firstWordStart) {
      SetEditorCaretRange(s, t->firstWordEnd, a);
    } else {
      // Over a later word at 20 to 25 this selects 10 to 25. The maximum keeps the end from
      // falling short of the first word's.
      SetEditorCaretRange(s, t->firstWordStart, std::max(b, t->firstWordEnd));
    }
  } else {
    SetEditorCaretRange(s, s->anchor, at);
  }
  t->rangeStart = SelectionStart(s);
  t->rangeEnd = SelectionEnd(s);
}

void WrapTo(ClickTracker* t, SketchPoint point) {
  MfsEditSession* s = t->session;
  // Taking off the grab offset keeps the edge at the same distance from the pointer: left edge
  // 100, width 200 and a press at 303 give an offset of 3, so moving to 353 gives 250.
  const int32_t width = point.x - s->box.left - t->grabOffset;
  // A width of zero or less is ignored, and so is a repeated one, which would only cause another
  // layout and change notice.
  if (width <= 0 || width == t->wrapWidth) return;
  t->wrapWidth = width;
  if (SetTextWrapWidth(&s->root, 1, width)) {
    s->wrapDragged = true;
    RefreshEditorLayout(s);
    if (s->callbacks.changed) s->callbacks.changed(s, s->callbacks.user);
  }
}

}  // namespace

// Falls back to the width of the box when the text has no column or its column has no positive
// wrap width.
int32_t EditorWrapWidth(const MfsEditSession* s) {
  if (const MfsColumnNode* column = FindColumnNode(s->root); column && column->wrapWidth > 0) {
    return column->wrapWidth;
  }
  return s->box.right - s->box.left;
}

void CancelClickTracker(MfsEditSession* s) {
  if (!s || !s->tracker) return;
  delete s->tracker;
  s->tracker = nullptr;
}

ClickTracker* StartEditorClickTracking(MfsEditSession* s, SketchPoint point, bool extend) {
  // Has to come before the new tracker is stored, or the old one would be lost without being
  // deleted.
  CancelClickTracker(s);
  auto* t = new (std::nothrow) ClickTracker;
  if (!t) return nullptr;
  t->session = s;
  t->extend = extend;
  t->pressPoint = point;
  // A deadline of 0 means that no click is remembered. The second press must come in time, lie
  // within the slop on both axes and find no selection, so this is worked out before the caret is
  // moved below.
  const bool doubleClick = s->clickDeadline != 0 && !DeadlinePassed(s->clickDeadline) &&
                           std::abs(point.x - s->clickPoint.x) <= kEditorDoubleClickSlop &&
                           std::abs(point.y - s->clickPoint.y) <= kEditorDoubleClickSlop && !HasSelection(s);
  // Used up here, and a word-mode release stores no new one, so a third press counts as a fresh
  // single click.
  if (doubleClick) s->clickDeadline = 0;
  const int32_t at = EditorPositionAt(s, point);
  // A double click takes precedence over extending the selection.
  if (doubleClick) {
    t->wordMode = true;
    WordAt(s, at, &t->firstWordStart, &t->firstWordEnd);
    SetEditorCaretRange(s, t->firstWordStart, t->firstWordEnd);
  } else if (extend) {
    SetEditorCaretRange(s, s->anchor, at);
  } else {
    SetEditorCaretRange(s, at, at);
  }
  t->rangeStart = SelectionStart(s);
  t->rangeEnd = SelectionEnd(s);
  t->phase = kClickWaiting;
  t->holdDeadline = DeadlineAfter(kEditorHoldMs);
  s->tracker = t;
  return t;
}

ClickTracker* StartWrapWidthDrag(MfsEditSession* s, SketchPoint point) {
  CancelClickTracker(s);
  auto* t = new (std::nothrow) ClickTracker;
  if (!t) return nullptr;
  t->session = s;
  t->wrapDrag = true;
  t->pressPoint = point;
  t->wrapWidth = EditorWrapWidth(s);
  // The distance from the edge to the press point, which WrapTo subtracts so that the edge does
  // not jump at the first move.
  t->grabOffset = point.x - s->box.left - t->wrapWidth;
  t->phase = kClickDragging;
  // ClickTrackerRelease shows the caret again when the drag ends.
  HideEditorCaret(s);
  s->tracker = t;
  return t;
}

void ClickTrackerMove(MfsEditSession* s, SketchPoint point) {
  ClickTracker* t = s ? s->tracker : nullptr;
  if (!t) return;
  if (t->wrapDrag) {
    WrapTo(t, point);
    return;
  }
  // The hold time is checked only when a move arrives, and that same move already drags. Earlier
  // moves leave the selection alone, so a shaky click selects nothing.
  if (t->phase == kClickWaiting && DeadlinePassed(t->holdDeadline)) t->phase = kClickDragging;
  if (t->phase == kClickDragging) DragTo(t, point);
}

void ClickTrackerRelease(MfsEditSession* s, SketchPoint point) {
  ClickTracker* t = s ? s->tracker : nullptr;
  if (!t) return;
  if (t->wrapDrag) {
    WrapTo(t, point);
    ShowEditorCaret(s);
  } else if (t->phase == kClickWaiting && !DeadlinePassed(t->holdDeadline)) {
    // Released within the hold time: a single click, remembered for a double click.
    if (!t->wordMode) {
      s->clickDeadline = DeadlineAfter(kEditorDoubleClickMs);
      // The press point is stored, not the point of release, so the next press is compared with
      // where this one began.
      s->clickPoint = t->pressPoint;
    }
  } else {
    // Also reached when the hold time ran out without a move, so the selection still ends at the
    // point of release.
    DragTo(t, point);
  }
  CancelClickTracker(s);
}

}  // namespace vgp
