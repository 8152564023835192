// The list of touch contacts and the touch motions they drive.

#include "VGPCore/interaction/touch/touch_contacts.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/interaction/pointer_state.h"

namespace vgp {

namespace {

// Keeps a record for each contact that is down and lets some of them drive a motion of the object
// they landed on. Touch_Down adds a record and may start a motion, Touch_Move passes new points to
// it, and Touch_Up stops it and deletes the record. The motion work goes through the routines in
// g_motions; until those are installed, contacts are listed and counted but start no motion.
TouchContact* g_head = nullptr;
TouchMotionRoutines g_motions;

void WriteToStandardOutput(const char* line) {
  std::fputs(line, stdout);
  std::fflush(stdout);
}
ConsoleLineSink g_console = &WriteToStandardOutput;

int16_t SketchCoordinate(double v) {
  // Written as a negated comparison so that NaN is caught too and becomes the positive limit
  // rather than reaching lround.
  if (!(std::fabs(v) < kSketchCoordinateLimit))
    return static_cast<int16_t>(v < 0 ? -kSketchCoordinateLimit : kSketchCoordinateLimit);
  return static_cast<int16_t>(std::lround(v));
}

// Counts the list afresh, so it must run after each change to it.
void CountContacts() {
  int32_t n = 0;
  for (TouchContact* c = g_head; c; c = c->next) ++n;
  SetTouchContactsDown(n);
}

// The mouse drags objects with an arrow that moves them, or a contact
// already drives a motion: only then does a new contact act.
bool MayAct() {
  const int32_t tool = CurrentTool();
  // The rotating and dilating arrows are excluded.
  if (Pointer().state == kPointerDraggingObjects && tool != kRotateArrowTool && tool != kDilateArrowTool) return true;
  return AnyTouchContactActive();
}

void StopContactMotion(TouchContact* contact) {
  if (!contact->motion || !g_motions.stop) return;
  // A motion that has already stopped by itself must not be stopped twice.
  if (g_motions.stopped && g_motions.stopped(contact->motion)) return;
  g_motions.stop(contact->motion);
  if (g_motions.flushDeferredStops) g_motions.flushDeferredStops();
}

void StartContactMotion(TouchContact* contact, double x, double y) {
  const SketchPoint at{SketchCoordinate(x), SketchCoordinate(y)};
  GObj* hit = HitTest_AtPoint(at, nullptr, false, nullptr, nullptr);
  if (!hit) return;
  // The object hit becomes the whole selection even if no motion starts afterwards.
  Selection_Clear();
  Selection_Add(hit);
  if (!g_motions.start) return;
  GObj* const objects[1] = {hit};
  contact->motion = g_motions.start(objects, 1, x, y);
  if (!contact->motion) return;
  SetActivity(activity::kTouch);
  // Set only once there is a motion, so an active contact has one to move and stop.
  contact->active = 1;
  g_console(kTouchMotionConsoleLine);
}

}  // namespace

void SetTouchMotionRoutines(const TouchMotionRoutines& routines) { g_motions = routines; }
// Null restores standard output, so g_console can be called unchecked.
void SetConsoleLineSink(ConsoleLineSink sink) { g_console = sink ? sink : &WriteToStandardOutput; }

TouchContact* TouchContactList() { return g_head; }

// The contact must come from new, because Touch_Up and EndAllTouchContacts delete it, and must not
// be in the list already, or the links would form a loop.
void TouchList_Push(TouchContact* contact) {
  contact->next = g_head;
  g_head = contact;
}

TouchContact* TouchList_Pop() {
  TouchContact* head = g_head;
  if (head) {
    g_head = head->next;
    head->next = nullptr;
  }
  return head;
}

void TouchList_Remove(TouchContact* contact) {
  // Walking the links rather than the contacts lets the head be removed like any other; a contact
  // not in the list changes nothing.
  for (TouchContact** link = &g_head; *link; link = &(*link)->next) {
    if (*link == contact) {
      *link = contact->next;
      contact->next = nullptr;
      return;
    }
  }
}

TouchContact* TouchList_Find(int32_t id) {
  for (TouchContact* c = g_head; c; c = c->next) {
    if (c->id == id) return c;
  }
  return nullptr;
}

bool AnyTouchContactActive() {
  for (TouchContact* c = g_head; c; c = c->next) {
    if (c->active) return true;
  }
  return false;
}

bool IsMouseContactDown() { return TouchList_Find(kMouseContactId) != nullptr; }

void Touch_Down(double x, double y, int32_t id) {
  if (TouchList_Find(id)) return;
  auto* contact = new (std::nothrow) TouchContact{id, nullptr, 0, nullptr};
  if (!contact) return;
  // Listed before MayAct is asked, which is harmless because the new contact is not yet active.
  // One that may not act stays listed and idle until it lifts.
  TouchList_Push(contact);
  CountContacts();
  if (!MayAct() || !FrontSketch()) return;
  FrontSketchScope scope;
  StartContactMotion(contact, x, y);
}

void Touch_Move(int32_t id, double x, double y) {
  TouchContact* contact = TouchList_Find(id);
  if (!contact || !contact->active || !FrontSketch()) return;
  FrontSketchScope scope;
  if (g_motions.moveTo) g_motions.moveTo(contact->motion, x, y);
}

void Touch_Up(int32_t id, double, double) {
  TouchContact* contact = TouchList_Find(id);
  if (!contact) return;
  if (contact->active) {
    FrontSketchScope scope;
    StopContactMotion(contact);
    // Cleared before the check below, or this contact would itself keep the touch activity
    // running.
    contact->active = 0;
    if (!AnyTouchContactActive()) ClearActivity(activity::kTouch);
  }
  TouchList_Remove(contact);
  delete contact;
  CountContacts();
}

void EndAllTouchContacts() {
  // Contacts the list never held (a count another input keeps) stay as they are.
  if (!g_head) return;
  FrontSketchScope scope;
  while (TouchContact* contact = TouchList_Pop()) {
    if (contact->active) StopContactMotion(contact);
    delete contact;
  }
  ClearActivity(activity::kTouch);
  CountContacts();
}

}  // namespace vgp
