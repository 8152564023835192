// The tracker of a caption's references: their highlight, the object's flash and the button they name.

#include "VGPCore/interaction/textedit/text_reference_tracker.h"

#include <cmath>

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/buttons/button_actions.h"
#include "VGPCore/interaction/picking/text_reference_hit.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/interaction/pointer_state.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "platform/drawing/fade_level.h"

namespace vgp {

// Makes a reference inside a caption respond to the pointer: hovering lights it and its object,
// pressing flashes the object until the press ends, and releasing while still on a reference to a
// button clicks that button. ArmTextReferenceTracker hit-tests the text and hands the reference's
// code to TextReferenceTracker, which starts and stops the flash by phase. In between, FlashTick
// walks the table below on a timer. The flash overwrites the object's visibility, draw flags and
// selection, so it must end through StopReferenceFlash, which restores them from g_flash.
const ReferenceFlashStep kReferenceFlashCycle[kReferenceFlashSteps] = {
    {0.25f, 0.05f, false}, {0.5f, 0.05f, false}, {0.75f, 0.05f, false}, {1.0f, 0.1f, false}, {1.0f, 0.25f, true},
    {0.75f, 0.05f, false}, {0.5f, 0.05f, false}, {0.25f, 0.05f, false}, {0.0f, 0.2f, false},
};

namespace {

constexpr int32_t kButtonCursor = 3;
constexpr int32_t kReferenceCursor = 31;
constexpr int32_t kFadeSteps = 22;
constexpr int32_t kFadeTop = 21;

struct ReferenceFlash {
  IdleTask task;  // first: the scheduler hands the task back
  GObj* object = nullptr;
  GObj* owner = nullptr;
  // Each step overwrites the object's visibility, so the value from before the flash is kept here.
  int32_t savedVisibility = kObjectShown;
  bool wasSelected = false;
  bool running = false;
  int32_t step = 0;
};

ReferenceFlash g_flash;
GObj* g_lit = nullptr;  // the object a hovered reference lights

bool IsButton(const GObj* object) { return object && object->kind == kButtonKind; }

void Redraw(GObj* object) { SketchServicesInUse().InvalidateObject(object); }

void ApplyStep(ReferenceFlash& f) {
  const ReferenceFlashStep& step = kReferenceFlashCycle[f.step];
  Redraw(f.object);
  NoteObjectAreaChanged(f.object);
  f.object->visibility = step.level == 0.0f ? kObjectHiddenBySystem : kObjectShown;
  SetObjectDrawFlag(f.object, kDrawFlagHighlighted, step.highlight);
  // Levels 0.25, 0.5 and 0.75 give 6, 11 and 17, hence fade levels 15, 10 and 4. Level 0 gives 0
  // and level 1 gives 22, both outside the fading range: the object is then plainly hidden or
  // plainly drawn.
  const int32_t c = static_cast<int32_t>(std::trunc(step.level * kFadeSteps + 0.5f));
  if (c <= 0 || c > kFadeTop - 1) {
    SetObjectDrawFlag(f.object, kDrawFlagFading, false);
  } else {
    SetObjectDrawFlag(f.object, kDrawFlagFading, true);
    SetFadeLevel(kFadeTop - c);
  }
  Redraw(f.object);
}

int32_t FlashTick(IdleTask*, int32_t mode) {
  if (!g_flash.running || mode != 0) return 0;
  ApplyStep(g_flash);
  // The delay belongs to the step just applied, so it is read before the index advances; 0.05
  // seconds arms the task for 50 ms. After step 8 the cycle wraps to 0.
  const float seconds = kReferenceFlashCycle[g_flash.step].seconds;
  g_flash.step = (g_flash.step + 1) % kReferenceFlashSteps;
  if (seconds <= 0.0f) return 0;
  IdleTask_Arm(&g_flash.task, 0, static_cast<int32_t>(seconds * 1000.0f + 0.5f));
  return 1;
}

void StartFlash(GObj* object, GObj* owner) {
  // A running flash must be undone first, or its temporary visibility would be saved as the
  // object's own.
  StopReferenceFlash();
  g_flash.object = object;
  g_flash.owner = owner;
  g_flash.savedVisibility = object->visibility;
  g_flash.wasSelected = object->nextSelected != kNoLink;
  if (g_flash.wasSelected) Selection_RemoveObject(object);
  g_flash.step = FirstFlashStep(object);
  g_flash.running = true;
  IdleTask_AddTimed(&g_flash.task, &FlashTick, 0, 0);
}

void Highlight(GObj* text, int32_t code, GObj* object, bool on) {
  TextObject* record = TextObjectOf(text);
  // Stored one-based, since 0 means that no reference is highlighted.
  if (record) record->highlightedReference = on ? TextReferenceIndexOfCode(code) + 1 : 0;
  if (object) SetObjectDrawFlag(object, kDrawFlagHighlighted, on);
  g_lit = on ? object : nullptr;
  Redraw(text);
  if (object) Redraw(object);
}

}  // namespace

// Starts the cycle where the object already is: a shown one begins fading from 0.75, a hidden one
// begins appearing at 0.25. A hidden button starts at step 8, so it stays hidden for 0.2 seconds
// more first.
int32_t FirstFlashStep(const GObj* object) {
  if (object->visibility == kObjectShown) return 5;
  return IsButton(object) ? 8 : 0;
}

// Does nothing when no flash runs, so callers need not check.
void StopReferenceFlash() {
  if (!g_flash.running) return;
  g_flash.running = false;
  IdleTask_Remove(&g_flash.task);
  GObj* object = g_flash.object;
  Redraw(object);
  NoteObjectAreaChanged(object);
  object->visibility = g_flash.savedVisibility;
  SetObjectDrawFlag(object, kDrawFlagFading, false);
  SetObjectDrawFlag(object, kDrawFlagHighlighted, false);
  if (g_flash.wasSelected) Selection_Add(object);
  Redraw(object);
  g_flash.object = nullptr;
  g_flash.owner = nullptr;
}

bool ArmTextReferenceTracker(GObj* text, SketchPoint point) {
  if (!text || text->kind != kTextKind || text->constraint != kTextRow) return false;
  GObj* object = nullptr;
  int32_t code = 0;
  if (!HitTestTextReference(text, point, &object, &code)) return false;
  // Still over the same reference: the tracker stays armed, without arming or redrawing again.
  PointerInteraction& p = Pointer();
  if (p.state == kPointerTrackerArmed && p.tracker == &TextReferenceTracker && p.trackedItem == text &&
      p.trackerData == code) {
    return true;
  }
  ArmToolTracker(&TextReferenceTracker, text, code, IsButton(object) ? kButtonCursor : kReferenceCursor);
  Highlight(text, code, object, true);
  return true;
}

int32_t TextReferenceTracker(void* item, uint32_t* point, uint32_t, int32_t phase, int64_t* data, int32_t* cursor) {
  GObj* text = static_cast<GObj*>(item);
  if (!text) return 0;
  GObj* object = nullptr;
  int32_t code = 0;
  const bool inside =
      HitTestTextReference(text, UnpackPoint(*point), &object, &code) && code == static_cast<int32_t>(*data);
  // During a flash the steps set the object's highlight themselves, so hovering leaves it alone.
  if (!g_flash.running) {
    if (inside) {
      Highlight(text, code, object, true);
    } else if (g_lit) {
      Highlight(text, code, g_lit, false);
    }
  }
  switch (phase) {
    case kTrackHover:
      return inside ? 1 : 0;
    case kTrackPress:
      if (!inside || !object) return 0;
      if (cursor) *cursor = IsButton(object) ? kButtonCursor : kReferenceCursor;
      StartFlash(object, text);
      return 1;
    // The press is kept even off the reference; only the release checks where the pointer is.
    case kTrackDrag:
      return 1;
    default: {
      StopReferenceFlash();
      if (g_lit) Highlight(text, static_cast<int32_t>(*data), g_lit, false);
      // Also clears the mark when the reference had no object, in which case g_lit is null.
      if (TextObject* record = TextObjectOf(text)) record->highlightedReference = 0;
      Redraw(text);
      // The click comes last, once the button has its own visibility and selection back.
      if (phase == kTrackRelease && inside && IsButton(object)) Button_Click(object);
      return 0;
    }
  }
}

}  // namespace vgp
