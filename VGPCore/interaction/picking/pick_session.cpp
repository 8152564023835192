// The pick session: hover, click and mode change while a dialog lends itself
// the sketch's pointer.

#include "VGPCore/interaction/picking/pick_session.h"

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/interaction/picking/text_reference_hit.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/kinds/texts/text_object.h"

namespace vgp {

namespace {

// Keeps one global record of the dialog's callbacks, the current hover and the highlights put on
// here, and turns pointer positions into hovers and picks. BeginPickSession has to come first,
// since its reset also turns reference picking off. TrackPickHover runs a hit test whose
// PostFilter consults the accept test, and Hover moves the highlight to the result. PickAtPointer
// repeats that tracking at the click, then hands the hovered object to the pick callback.
struct PickSession {
  bool active = false;
  PickAcceptTest accept = nullptr;
  PickCallback pick = nullptr;
  PickHoverCallback hover = nullptr;
  PickEmptyCallback empty = nullptr;
  uintptr_t data = 0;
  int32_t mode = 0;
  bool referencePicking = false;
  GObj* hovered = nullptr;
  GObj* hoveredText = nullptr;  // the text whose reference is hovered
  int32_t hoveredIndex = -1;
  GObj* highlightedObject = nullptr;  // whose highlight bit this session set
  GObj* highlightedText = nullptr;    // whose reference highlight this session set
  // Of the hit test under way.
  GObj* lastRejected = nullptr;
  GObj* candidate = nullptr;
  int32_t candidateIndex = -1;
};

PickSession g_session;

// Without an accept test every object passes.
bool Accepts(GObj* object, int32_t mode) {
  return g_session.accept ? g_session.accept(object, mode, g_session.data) : true;
}

// Answers 1 to accept the object, 0 to reject it. A text can pass on behalf of an object that one
// of its references names: that object waits in candidate while the hit itself is still the text.
// With no accepted reference under the point, the text is judged like any other object.
int PostFilter(GObj* object, uint32_t* packed, intptr_t) {
  if (g_session.referencePicking) {
    GObj* referenced = nullptr;
    int32_t code = 0;
    const SketchPoint point = packed ? UnpackPoint(*packed) : SketchPoint{};
    if (HitTestTextReference(object, point, &referenced, &code) && Accepts(referenced, g_session.mode)) {
      g_session.candidate = referenced;
      g_session.candidateIndex = TextReferenceIndexOfCode(code);
      return 1;
    }
  }
  if (Accepts(object, g_session.mode)) return 1;
  // Only the first rejection of a hit test is kept, for the empty callback.
  if (!g_session.lastRejected) g_session.lastRejected = object;
  return 0;
}

// Undoes just the highlights recorded as set by this session, so one that was already there stays.
void RemoveHighlights() {
  if (GObj* object = g_session.highlightedObject) {
    SetObjectDrawFlag(object, kDrawFlagHighlighted, false);
    g_session.highlightedObject = nullptr;
  }
  if (GObj* text = g_session.highlightedText) {
    if (TextObject* record = TextObjectOf(text)) record->highlightedReference = 0;
    SketchServicesInUse().InvalidateObject(text);
    g_session.highlightedText = nullptr;
  }
}

void SetHighlights(GObj* object, GObj* text, int32_t index) {
  // SetObjectDrawFlag answers the bit's former state. An object that was highlighted already is
  // not recorded, and RemoveHighlights will leave its bit alone.
  if (object && !SetObjectDrawFlag(object, kDrawFlagHighlighted, true)) g_session.highlightedObject = object;
  TextObject* record = TextObjectOf(text);
  if (record && record->highlightedReference == 0) {
    // Stored one higher because 0 means no reference: index 0 becomes 1.
    record->highlightedReference = index + 1;
    SketchServicesInUse().InvalidateObject(text);
    g_session.highlightedText = text;
  }
}

// Makes the object (with its text and index) the hovered one and tells the
// hover callback when that changed it.
void Hover(GObj* object, GObj* text, int32_t index) {
  if (object == g_session.hovered && text == g_session.hoveredText && index == g_session.hoveredIndex) return;
  GObj* previous = g_session.hovered;
  RemoveHighlights();
  g_session.hovered = object;
  g_session.hoveredText = text;
  g_session.hoveredIndex = index;
  SetHighlights(object, text, index);
  // Moving between two references to the same object moves the highlight but makes no call.
  if (g_session.hover && previous != object) g_session.hover(previous, object, g_session.mode, g_session.data);
}

}  // namespace

void BeginPickSession(PickAcceptTest accept, PickCallback pick, PickHoverCallback hover, PickEmptyCallback empty,
                      uintptr_t data) {
  // The old hover and highlights are known only from g_session, so both are dealt with before the
  // reset.
  GObj* previous = g_session.hovered;
  RemoveHighlights();
  g_session = PickSession{};
  g_session.active = true;
  g_session.accept = accept;
  g_session.pick = pick;
  g_session.hover = hover;
  g_session.empty = empty;
  g_session.data = data;
  if (previous && hover) hover(previous, nullptr, 0, data);
}

void EnableReferencePicking() {
  ClearPickHover();
  g_session.referencePicking = true;
}

bool TrackPickHover(SketchPoint point) {
  if (!g_session.active || !CurrentSketch()) return false;
  // Results of an earlier hit test must not be taken for those of this one.
  g_session.lastRejected = nullptr;
  g_session.candidate = nullptr;
  g_session.candidateIndex = -1;
  HitFilter filter;
  filter.postFilter = &PostFilter;
  uint8_t flags = 0;
  GObj* hit = HitTest_AtPoint(point, nullptr, true, &flags, &filter);
  if (g_session.candidate && hit) {
    Hover(g_session.candidate, hit, g_session.candidateIndex);
  } else if (hit && !(flags & (hit_flag::kLabel | hit_flag::kAxisHandle))) {
    Hover(hit, nullptr, -1);
  } else {
    Hover(nullptr, nullptr, -1);
  }
  return g_session.hovered != nullptr;
}

// Tracking first makes the hover match the click's own position. Over nothing the empty callback
// answers; without one the click stays unhandled.
bool PickAtPointer(PickHandler* result, SketchPoint point) {
  if (result) *result = nullptr;
  if (!g_session.active) return false;
  TrackPickHover(point);
  PickHandler handler = nullptr;
  if (g_session.hovered) {
    if (g_session.pick) {
      g_session.pick(g_session.hovered, g_session.hoveredText, g_session.mode, g_session.data, &handler);
    }
  } else if (g_session.empty) {
    g_session.empty(g_session.lastRejected, 0, g_session.mode, g_session.data, &handler);
  } else {
    return false;
  }
  if (result) *result = handler;
  return true;
}

// The hover is cleared before the callback runs, so a callback that queries the session finds
// nothing hovered.
int32_t ClearPickHover() {
  GObj* previous = g_session.hovered;
  RemoveHighlights();
  g_session.hovered = nullptr;
  g_session.hoveredText = nullptr;
  g_session.hoveredIndex = -1;
  if (!previous || !g_session.hover) return 0;
  return g_session.hover(previous, nullptr, g_session.mode, g_session.data);
}

// A hover that survives makes two calls: (object, null) with the old mode, then (null, object)
// with the new one.
void SetPickMode(int32_t mode) {
  if (mode == g_session.mode) return;
  GObj* object = g_session.hovered;
  GObj* text = g_session.hoveredText;
  const int32_t index = g_session.hoveredIndex;
  ClearPickHover();
  g_session.mode = mode;
  if (object && Accepts(object, mode)) Hover(object, text, index);
}

void EndPickSession() {
  // Must precede the reset, which forgets whose highlights to remove.
  RemoveHighlights();
  g_session = PickSession{};
}

bool PickSessionActive() { return g_session.active; }
int32_t PickSessionMode() { return g_session.mode; }
GObj* PickSessionHoveredObject() { return g_session.hovered; }
GObj* PickSessionHoveredText() { return g_session.hoveredText; }

}  // namespace vgp
