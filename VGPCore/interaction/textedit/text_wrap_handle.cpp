// Dragging the wrap handle of a selected text, and the undo section of the text's place and width.

#include "VGPCore/interaction/textedit/text_wrap_handle.h"

#include <algorithm>
#include <cstring>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/interaction/status_prompt.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/object_label_tree.h"
#include "VGPCore/text/captions/text_caption.h"
#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_layout.h"

namespace vgp {

namespace {

// Lets the user drag a text's wrap handle and makes the change undoable. ArmTextWrapTracker arms
// TextWrapTracker when the point is on a candidate's handle. The press stores the grab offset in
// *data and writes an undo record; each drag then derives a width from that offset, and the
// release does so once more and refits the box to its content. ApplySection is the undo side, and
// RegisterTextPositionUndo has to run before such records can be applied.
constexpr int32_t kWrapCursor = 33;
constexpr int32_t kWrapArmCursor = 32;

// Copied as raw bytes into and out of the undo record, so its members must stay plain data. The
// object is held by address.
struct TextPositionSection {
  GObj* object;
  int16_t left;
  int16_t top;
  int32_t width;
};

void SetWrap(GObj* object, int32_t width) {
  TextObject* text = TextObjectOf(object);
  if (!text || !text->caption) return;
  // Invalidated before and after, because the new width can change the box and both areas need
  // drawing.
  SketchServicesInUse().InvalidateObject(object);
  SetTextWrapWidth(&text->caption, 1, width);
  Text_RefreshLayout(object);
  SketchServicesInUse().InvalidateObject(object);
}

// Swaps the stored place and width with the present ones, so the same handler serves undo and
// redo.
int32_t ApplySection(uint8_t* data, size_t length, bool) {
  if (length < sizeof(TextPositionSection)) return 0;
  TextPositionSection section;
  std::memcpy(&section, data, sizeof section);
  GObj* object = section.object;
  // Taken before anything moves, as this is what goes back into the record.
  const TextPositionSection now{object, object->bounds.left, object->bounds.top, TextWrapWidthOf(object)};
  SketchServicesInUse().InvalidateObject(object);
  // The whole box is shifted, keeping its size: with left 40, right 140 and a stored left of 25,
  // dx is -15 and the box becomes 25 to 125. SetWrap then lays it out at the stored width.
  const int16_t dx = static_cast<int16_t>(section.left - object->bounds.left);
  const int16_t dy = static_cast<int16_t>(section.top - object->bounds.top);
  object->bounds.left = static_cast<int16_t>(object->bounds.left + dx);
  object->bounds.right = static_cast<int16_t>(object->bounds.right + dx);
  object->bounds.top = static_cast<int16_t>(object->bounds.top + dy);
  object->bounds.bottom = static_cast<int16_t>(object->bounds.bottom + dy);
  SetWrap(object, section.width);
  std::memcpy(data, &now, sizeof now);
  return 0;
}

// After the drag the text fits its content: its box shifts by what the refit gives back.
void Refit(GObj* object) {
  TextObject* text = TextObjectOf(object);
  ScopedMeasuringPort measuring;
  // Without a measuring port the text keeps the width it was dragged to.
  if (!text || !text->caption || !measuring.Port()) return;
  TextDrawState state;
  state.port = measuring.Port();
  state.style = ObjectLabelStyle(object);
  // The tree is laid out with this port and style first, since the refit works from measured
  // content.
  LayoutMfsTree(text->caption, state);
  const int shift = RefitTextWidth(&text->caption, state, false);
  SketchServicesInUse().InvalidateObject(object);
  object->bounds.left = static_cast<int16_t>(object->bounds.left + shift);
  object->bounds.right = static_cast<int16_t>(object->bounds.right + shift);
  Text_RefreshLayout(object);
  SketchServicesInUse().InvalidateObject(object);
}

}  // namespace

bool IsWrapHandleCandidate(const GObj* text) {
  return text && text->kind == kTextKind && text->nextSelected != kNoLink && text->handlesFlag != 0 &&
         (text->constraint == kFreeRow || text->constraint == kTextRow) && IsDefinedAndShown(text);
}

bool IsOnWrapHandle(const GObj* text, SketchPoint point) {
  const Rect16& b = text->bounds;
  // Both ends are inclusive: with the right edge at 200, x from 194 through 200 counts.
  return point.x >= b.right - kWrapHandleSize && point.x <= b.right && point.y >= b.bottom - kWrapHandleSize &&
         point.y <= b.bottom;
}

int32_t TextWrapWidthOf(GObj* object) {
  TextObject* text = TextObjectOf(object);
  if (text && text->caption) {
    // A column with a wrap width of zero or less sets no width of its own, so the box decides.
    if (const MfsColumnNode* column = FindColumnNode(text->caption); column && column->wrapWidth > 0) {
      return column->wrapWidth;
    }
  }
  return object->bounds.right - object->bounds.left - 2 * kTextMarginX;
}

int32_t TextWrapTracker(void* item, uint32_t* point, uint32_t, int32_t phase, int64_t* data, int32_t* cursor) {
  GObj* text = static_cast<GObj*>(item);
  if (!text) return 0;
  const SketchPoint at = UnpackPoint(*point);
  switch (phase) {
    case kTrackHover:
      if (cursor) *cursor = kWrapArmCursor;
      return IsOnWrapHandle(text, at) ? 1 : 0;
    case kTrackPress: {
      // The pointer can have left the handle since the hover armed the tracker; the prompt is then
      // cleared and the press declined.
      if (!IsOnWrapHandle(text, at)) {
        ClearStatusProvider(false);
        return 0;
      }
      // The offset keeps the edge from jumping to the pointer. With left 100, width 80 and a press
      // at x = 187 it is 7, so a drag to 207 gives 207 - 100 - 7 = 100.
      const int32_t width = TextWrapWidthOf(text);
      *data = at.x - text->bounds.left - width;
      UndoCursor undo;
      UndoRecord* record = BeginUndoRecord(UndoDescription{kTextPositionUndoName, kNoDisplayCode, false, nullptr}, 1,
                                           sizeof(TextPositionSection), undo);
      // One record is written per drag, before the first width change. If none can be made, the
      // drag goes on without an undo step.
      if (record) {
        const TextPositionSection section{text, text->bounds.left, text->bounds.top, width};
        WriteSectionHeader(sizeof section, undo, kUndoTextPosition);
        std::memcpy(undo.at, &section, sizeof section);
        undo.at += UndoPadded(sizeof section);
        CommitUndoRecord(record, false);
      }
      if (cursor) *cursor = kWrapCursor;
      return 1;
    }
    case kTrackDrag: {
      const int32_t width = std::max<int32_t>(kNarrowestWrap, at.x - text->bounds.left - static_cast<int32_t>(*data));
      // An unchanged width skips the layout and the repaint, for instance on purely vertical
      // moves.
      if (width != TextWrapWidthOf(text)) SetWrap(text, width);
      return 1;
    }
    case kTrackRelease: {
      // Worked out again because the release can come at a point no drag reported.
      const int32_t width = std::max<int32_t>(kNarrowestWrap, at.x - text->bounds.left - static_cast<int32_t>(*data));
      if (width != TextWrapWidthOf(text)) SetWrap(text, width);
      // Left until the release, so the box follows the pointer during the drag.
      Refit(text);
      return 0;
    }
    default:
      return 0;
  }
}

bool ArmTextWrapTracker(GObj* text, SketchPoint point) {
  if (!IsWrapHandleCandidate(text) || !IsOnWrapHandle(text, point)) return false;
  PointerInteraction& p = Pointer();
  // Already armed for this text, so repeated hover moves do not arm it again.
  if (p.state == kPointerTrackerArmed && p.tracker == &TextWrapTracker && p.trackedItem == text) return true;
  ArmToolTracker(&TextWrapTracker, text, 0, kWrapArmCursor);
  return true;
}

void RegisterTextPositionUndo() { RegisterUndoSectionHandler(kUndoTextPosition, &ApplySection, nullptr); }

}  // namespace vgp
