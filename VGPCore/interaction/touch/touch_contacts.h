#pragma once
// The contacts that are down on a touch surface (the mouse may stand for one
// of them). A contact that lands on an object while the mouse drags, or
// while another contact already drives one, moves that object with a touch
// motion of its own, so that two objects can be moved at once. The list is
// the program's one list, newest first; it lives on the main thread.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

inline constexpr int32_t kMouseContactId = -1;

struct TouchContact {
  int32_t id = 0;
  void* motion = nullptr;  // the touch motion the contact drives
  int32_t active = 0;
  TouchContact* next = nullptr;
};

// The one console line of the program, written when a contact starts a touch motion.
inline constexpr char kTouchMotionConsoleLine[] = "setting SecondaryTouchMotion_Modality state\n";

void Touch_Down(double x, double y, int32_t id);
void Touch_Move(int32_t id, double x, double y);
void Touch_Up(int32_t id, double x, double y);
void EndAllTouchContacts();
bool AnyTouchContactActive();
inline bool NoTouchContactActive() { return !AnyTouchContactActive(); }
bool IsMouseContactDown();

// The list itself: the head (newest) and the primitives.
TouchContact* TouchContactList();
void TouchList_Push(TouchContact* contact);
TouchContact* TouchList_Pop();
void TouchList_Remove(TouchContact* contact);
TouchContact* TouchList_Find(int32_t id);

// The motions belong to the motion engine: a started motion for a list of
// objects at the point (null when none starts), its new point, its stop (in
// the sketch's motion-stepping bracket) and whether it has stopped already.
// Until the engine installs them no contact starts a motion.
struct TouchMotionRoutines {
  void* (*start)(GObj* const* objects, int32_t count, double x, double y) = nullptr;
  void (*moveTo)(void* motion, double x, double y) = nullptr;
  void (*stop)(void* motion) = nullptr;
  bool (*stopped)(void* motion) = nullptr;
  void (*flushDeferredStops)() = nullptr;
};
void SetTouchMotionRoutines(const TouchMotionRoutines& routines);

// Where the console line goes (standard output unless a test redirects it).
using ConsoleLineSink = void (*)(const char* line);
void SetConsoleLineSink(ConsoleLineSink sink);

}  // namespace vgp
