// The pointer interaction's state, its tool tracker and the touch-contact count.

#include "VGPCore/interaction/pointer_state.h"

namespace vgp {

namespace {

// Keeps the one pointer record and the touch count that callers share through the accessors here.
// Arming first passes through idle, which closes a tracker still armed, and both ways of ending a
// tracker run CloseTracker. Its callback thus gets a last kTrackEnd call before the item is
// dropped.
PointerInteraction g_pointer;
int32_t g_touchContacts = 0;

void CloseTracker() {
  ToolTrackCallback callback = g_pointer.tracker;
  // Cleared before the call, so a callback that ends tracking again finds no tracker and is not
  // called twice.
  g_pointer.tracker = nullptr;
  if (callback) callback(g_pointer.trackedItem, &g_pointer.currentPoint, 0, kTrackEnd, &g_pointer.trackerData, nullptr);
  g_pointer.trackedItem = nullptr;
  g_pointer.cursorCode = 0;
  g_pointer.currentPoint = kNoPackedPoint;
}

}  // namespace

PointerInteraction& Pointer() { return g_pointer; }

void SetPointerState(int32_t state) {
  // Only the armed state closes here; a tracker in kPointerTrackerActive is closed by
  // EndToolTracking.
  if (g_pointer.state == kPointerTrackerArmed) CloseTracker();
  g_pointer.state = state;
}

void EndToolTracking(ToolTrackCallback callback) {
  if (g_pointer.state != kPointerTrackerArmed && g_pointer.state != kPointerTrackerActive) return;
  if (callback && callback != g_pointer.tracker) return;
  CloseTracker();
  g_pointer.state = kPointerIdle;
}

void ArmToolTracker(ToolTrackCallback callback, void* item, int64_t data, int32_t cursor) {
  SetPointerState(kPointerIdle);
  g_pointer.tracker = callback;
  g_pointer.trackedItem = item;
  g_pointer.trackerData = data;
  g_pointer.cursorCode = cursor;
  g_pointer.state = kPointerTrackerArmed;
}

int32_t TouchContactsDown() { return g_touchContacts; }
void SetTouchContactsDown(int32_t count) { g_touchContacts = count; }

void ResetPointerInteraction() {
  g_pointer = PointerInteraction{};
  g_touchContacts = 0;
}

}  // namespace vgp
