// The text tool: new text boxes by click or rubber band, and presses that edit texts in place.

#include "VGPCore/interaction/textedit/text_tool.h"
#include "VGPCore/construction/sketch/dirty_areas.h"

#include <algorithm>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_drag.h"
#include "VGPCore/construction/labels/object_style.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/interaction/pointer/marquee_overlay.h"
#include "VGPCore/interaction/properties/property_sheet.h"
#include "VGPCore/interaction/textedit/text_content_undo.h"
#include "VGPCore/interaction/textedit/text_edit_session.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/text_caption.h"
#include "VGPCore/text/styled/mfs_column.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

// Turns the pointer's press, drag and release into text edits, label drags or new text boxes.
// TextToolPress tries its cases in a fixed order: an open content edit, a label, a text, another
// object, and last empty space. A single press on empty space makes nothing yet; it stores the
// point and a deadline in the PointerInteraction. TextToolDrag may then turn that press into a
// rubber band, and TextToolFinish makes the box through CreateTextBox, by default width for a
// click or by the band's width. TextToolHoverCursor repeats the press's hit tests, so a change to
// one belongs in the other too.
constexpr int32_t kEdgeMargin = 20;
constexpr int32_t kMinimumWidth = 20;
// Measured on each axis alone and inclusive: from a press at (100, 100) the point (106, 106) is
// still a click, while (107, 100) starts the rubber band.
constexpr int32_t kDragThreshold = 6;
constexpr int64_t kHoldMs = 500;
constexpr int32_t kMeasuredTextGenus = 21;
// The first press on such a text only stores the code in refusalCode. The message or the offer
// comes with a press that finds the same code in previousRefusalCode.
constexpr int32_t kRefusalMerged = 1;
constexpr int32_t kRefusalMeasured = 3;
constexpr int32_t kErrMergedText = 126;
constexpr int32_t kErrMeasuredText = 131;
constexpr int32_t kCursorCannotEdit = 9;
constexpr int32_t kCursorLabel = 11;
constexpr int32_t kCursorEditable = 12;
constexpr int32_t kCursorLabelToggle = 10;

bool IsMeasuredText(const GObj* object) {
  return object->kind == kTextKind && GenusIsA(GenusRow{object->genus}, GenusRow{kMeasuredTextGenus});
}

// The press that opens the edit is also handed to it, so one click both opens the text and acts
// inside it. When the edit does not start, the press is dropped.
void StartEditAndPress(GObj* text, uint32_t modifiers, uint32_t point) {
  if (StartTextEdit(false, kContentEdit, 0, text) == kTextEditStarted) TextEdit_Press(modifiers, point);
}

}  // namespace

int32_t DefaultTextBoxWidth(const Rect16& view, int16_t x) {
  // In a view from 0 to 900, x = 100 gives 300, x = 850 gives 30 (what is left before the margin),
  // and x = 890 gives -10, raised to 20. The minimum is applied last, so close to the edge it wins
  // over the margin.
  int32_t width = (view.right - view.left) / 3;
  width = std::min(width, view.right - x - kEdgeMargin);
  return std::max(width, kMinimumWidth);
}

GObj* CreateTextBox(int16_t x, int16_t y, int32_t width, int32_t minimumHeight) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return nullptr;
  // Value-initialised, so the fields not set below start at zero.
  GObj prototype{};
  prototype.kind = kTextKind;
  prototype.genus = kFreeTextGenus;
  prototype.constraint = kFreeRow;
  prototype.layerOrder = kLayerOrderUnset;
  prototype.opacity = 1.0f;
  TextBlockInit init;
  init.caption = CreateMfsNode(kMfsEmpty, nullptr, 0);
  init.hasPosition = true;
  init.x = x;
  init.y = y;
  uint16_t flags = 0;
  GObj* text = CreateObject(prototype, &init, 0, 0, nullptr, true, false, &flags, false);
  if (!text) return nullptr;
  text->defined = 1;
  // Remembered before width is overwritten, because the choice matters again once the edit is
  // running.
  const bool given = width > 0;
  if (!given) width = DefaultTextBoxWidth(sketch->visibleRect, x);
  TextObject* record = TextObjectOf(text);
  // The wrap width and the layout are settled before the edit starts, so the edit opens on a
  // caption already laid out for its box.
  SetTextWrapWidth(&record->caption, 1, width);
  Text_RefreshLayout(text);
  if (StartTextEdit(true, kContentEdit, minimumHeight, text) != kTextEditStarted) {
    // Without an edit the empty text would stay behind in the sketch, so it is destroyed and the
    // caller gets null.
    DestroyObject(text, true, true);
    return nullptr;
  }
  // A box made by a click only offers room to type in: the text fits what was typed.
  if (!given) SetEditedTextOwnWidth(0);
  return text;
}

bool OfferUnmergeText(GObj* text) {
  if (!text || text->constraint != kTiedTextRow) return false;
  // Nothing is changed before the user agrees. False stands alike for a text that is not merged, a
  // declined offer and a text with fewer than two parents.
  if (!Error_Confirm(0, kErrMergedText, false)) return false;
  size_t count = 0;
  GObj* const* parents = ParentsOf(text, &count);
  if (count < 2) return false;
  GObj* source = parents[1];
  // The earlier text is the second parent. It is shown first if need be, then becomes the sole
  // selection, so the user sees what the offer brought back.
  if (source->visibility != kObjectShown) SetObjectHidden(source, kObjectShown, true);
  Selection_Clear();
  Selection_Add(source);
  return true;
}

void TextToolPress(PointerInteraction& p, uint32_t modifiers, uint32_t point, bool doubleClick) {
  // An open edit takes the press wherever it falls, so none of the cases below run until that edit
  // is closed.
  if (IsContentEditOpen()) {
    TextEdit_Press(modifiers, point);
    return;
  }
  const SketchPoint at = UnpackPoint(point);
  // A label is the object's, not empty space: it is dragged, and a double
  // click edits it in the object's properties.
  if (GObj* labelled = FindLabelAt(at)) {
    if (doubleClick) {
      ShowObjectProperties(false, labelled, kPropLabel, nullptr);
      return;
    }
    BeginLabelDrag(labelled, at);
    p.state = kPointerDraggingLabel;
    return;
  }
  uint8_t flags = 0;
  GObj* hit = HitTest_AtPoint(at, nullptr, false, &flags, nullptr);
  // A hit on a label or an axis handle counts as empty space from here on, so a press there can
  // begin a new text box.
  if (hit && (flags & (hit_flag::kLabel | hit_flag::kAxisHandle))) hit = nullptr;
  if (hit && hit->kind == kTextKind) {
    if (IsMeasuredText(hit)) {
      if (p.previousRefusalCode == kRefusalMeasured) {
        Error_Show(kErrMeasuredText, false);
      } else {
        p.refusalCode = kRefusalMeasured;
      }
      return;
    }
    if (hit->constraint == kTiedTextRow) {
      if (p.previousRefusalCode == kRefusalMerged) {
        OfferUnmergeText(hit);
      } else {
        p.refusalCode = kRefusalMerged;
      }
      return;
    }
    // The double-click flag plays no part here: a single press is enough to edit an ordinary text.
    StartEditAndPress(hit, modifiers, point);
    return;
  }
  if (hit) {
    // A click shows a hidden label where it was clicked, or hides a shown one.
    if (KindHasLabel(hit) && !doubleClick) {
      // The double click is left out above because its second press would at once undo the toggle
      // made by the first.
      ShowObjectLabel(hit, hit->label.shown == 0, &at, true);
      // A link other than kNoLink means the object is selected, so commands that depend on the
      // selection's labels need refreshing.
      if (hit->nextSelected != kNoLink) {
        MarkCommandGroupDirty(kSelectionCommandGroup);
        MarkCommandGroupDirty(kTextStyleCommandGroup);
      }
    }
    return;
  }
  if (doubleClick) {
    // The button is still down here, so the new edit is given the press, unlike the click path in
    // TextToolFinish.
    if (CreateTextBox(at.x, at.y, 0, 0)) TextEdit_Press(modifiers, point);
    return;
  }
  // Whether this is a click or a band is not known yet, so only the starting point and the hold
  // deadline are kept.
  p.pressPoint = point;
  p.holdDeadline = DeadlineAfter(kHoldMs);
  p.rectangle = kEmptyRect16;
  p.state = kPointerTextToolPressed;
}

void TextToolDrag(PointerInteraction& p) {
  const SketchPoint a = UnpackPoint(p.pressPoint);
  const SketchPoint b = UnpackPoint(p.currentPoint);
  if (p.state == kPointerTextToolPressed) {
    const bool near = std::abs(a.x - b.x) <= kDragThreshold && std::abs(a.y - b.y) <= kDragThreshold;
    // Holding past the deadline also starts the band without enough travel, but it is noticed only
    // when a drag call arrives.
    if (near && !DeadlinePassed(p.holdDeadline)) return;
    p.state = kPointerTextBox;
    p.rectangle = kEmptyRect16;
    // The overlay is given the address of p.rectangle, so the rectangle is updated in place below
    // and the overlay is hidden when the press ends.
    ShowMarqueeOverlay(CurrentSketch(), &p.rectangle);
  }
  Sketch* sketch = CurrentSketch();
  // The old band's area is marked before the rectangle is overwritten and the new one's after, so
  // the old outline is erased as well as the new one drawn.
  if (sketch && !RectIsEmpty(p.rectangle)) UniteDirtyArea(sketch, MarqueePaintArea(p.rectangle));
  // Sorting the corners lets the band be drawn in any direction: a press at (200, 150) dragged to
  // (120, 180) gives left 120, top 150, right 200, bottom 180.
  p.rectangle = Rect16{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  if (sketch) UniteDirtyArea(sketch, MarqueePaintArea(p.rectangle));
}

void TextToolFinish(PointerInteraction& p, uint32_t, bool real) {
  if (p.state == kPointerTextToolPressed) {
    // A click on empty space makes a text box there. The button is already
    // up: the empty text's caret needs no press, and one would leave a
    // selecting tracker that later moves of the pointer would carry on.
    p.state = kPointerIdle;
    // With real false the press is only cleaned up and no text is made; the band path below does
    // the same after hiding the overlay.
    if (!real) return;
    const SketchPoint at = UnpackPoint(p.pressPoint);
    CreateTextBox(at.x, at.y, 0, 0);
    return;
  }
  if (p.state != kPointerTextBox) return;
  p.state = kPointerIdle;
  HideMarqueeOverlay();
  // Copied before clearing, since both the repaint and the new box still need the band.
  const Rect16 r = p.rectangle;
  p.rectangle = kEmptyRect16;
  if (Sketch* sketch = CurrentSketch(); sketch && !RectIsEmpty(r)) UniteDirtyArea(sketch, MarqueePaintArea(r));
  if (!real || RectIsEmpty(r)) return;
  // A band 150 wide passes 139 as the width. One 31 wide leaves 20, which is not above the
  // minimum, so 0 is passed and the view decides.
  const int32_t drawn = r.right - r.left - 11;
  const int16_t x = static_cast<int16_t>(r.left + kTextMarginX - 3);
  const int16_t y = static_cast<int16_t>(r.top + kTextMarginY - 1);
  // The release lies on the new box's wrap handle: pressing there would start a
  // width drag that no release ever ends, and the next move would narrow the box.
  CreateTextBox(x, y, drawn > kMinimumWidth ? drawn : 0, std::max(0, r.bottom - r.top - 6));
}

int32_t TextToolHoverCursor(uint32_t point) {
  const SketchPoint at = UnpackPoint(point);
  if (FindLabelAt(at)) return kCursorLabel;
  uint8_t flags = 0;
  GObj* hit = HitTest_AtPoint(at, nullptr, false, &flags, nullptr);
  if (!hit || (flags & (hit_flag::kLabel | hit_flag::kAxisHandle))) return kCursorCannotEdit;
  if (hit->kind == kTextKind) {
    // Measured and merged texts get the refusal cursor, matching the presses that TextToolPress
    // turns down.
    return IsMeasuredText(hit) || hit->constraint == kTiedTextRow ? kCursorCannotEdit : kCursorEditable;
  }
  const ClassDescriptor* kind = KindDescriptorOf(hit);
  return kind && kind->hasLabel && kind->hasLabel(hit) ? kCursorLabelToggle : kCursorCannotEdit;
}

}  // namespace vgp
