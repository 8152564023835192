#pragma once
// A motion: one activity that changes the current sketch by itself over
// time, of one of seven kinds, each of which brings its behaviour as nine
// slots. The engine (motion_engine.h) keeps the sketch's motions, starts,
// steps and stops them.

#include <cstdint>
#include <vector>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

struct PathMethods;
struct Motion;
struct DragRecords;

enum MotionKindNumber : int32_t {
  kMotionAlongPath = 0,
  kMotionRandomWalk = 1,
  kMotionRandomJumps = 2,
  kMotionUnitPoint = 3,
  kMotionToDestination = 4,
  kMotionParameter = 5,
  kMotionTouchDrag = 6,
  kMotionKindCount = 7,
};

// Motion modes of the path kinds: wrap, bounce, once around.
enum PathMotionMode : int32_t { kWrap = 0, kBounce = 1, kOnceAround = 2 };

// The nine slots; an empty one is skipped by every caller.
struct MotionKind {
  void (*init)(Motion& m, GObj* second, int32_t kind, int32_t mode, int32_t direction, double speed) = nullptr;
  int32_t (*start)(Motion& m) = nullptr;
  void (*speed)(Motion& m, double value, bool relative) = nullptr;
  void (*reverse)(Motion& m) = nullptr;
  void (*stop)(Motion& m) = nullptr;
  void (*hold)(Motion& m, bool held) = nullptr;
  bool (*step)(Motion& m) = nullptr;
  // The index-th driven object; false when there is none.
  bool (*enumerate)(Motion& m, int32_t index, GObj** object, bool* valueFlag) = nullptr;
  bool (*changed)(Motion& m, const GObj* object) = nullptr;
};

// The state of a point along a path (kinds 0 and 2).
struct PathMotionState {
  GObj* path = nullptr;
  const PathMethods* methods = nullptr;
  bool onOwnPath = false;
  int32_t pathStamp = 0;
  double t = 0;
  double step = 0;
  double stop = 0;
  double t0 = 0;
  double t1 = 0;
  int32_t mode = kWrap;
  bool backward = false;
  // Kind 2.
  double width = 0;
  int64_t nextJump = 0;
  bool keepRunning = true;
};

struct RandomWalkState {
  double heading = 0;
  bool keepRunning = true;
};

struct UnitPointState {
  double step = 0;  // signed
  double low = 0;
  double high = 0;
};

struct DestinationState {
  bool toValue = false;
  GObj* destination = nullptr;
  PointD target;     // a value has its number in x
  int32_t mode = 0;  // 0 capture once, 1 fixed, 2 follow
  double progress = 0;
  double progressPerTick = 0;
  PointD stepPerTick;
  int32_t destinationStamp = 0;
  bool reaim = false;
  bool destinationMoved = false;
  bool atOnce = false;
  bool arrivePending = false;
  bool aimedSinceArrival = false;
  // A constrained point moves through its free ancestors: the drag records
  // of them, owned; null otherwise.
  DragRecords* records = nullptr;
  // Along a path.
  GObj* path = nullptr;
  int32_t pathStamp = 0;
  double current = 0;
  double destinationT = 0;
  double t0 = 0;
  double t1 = 0;
  double parameterStep = 0;
};

struct ParameterMotionState {
  bool continuous = true;
  double increment = 0;
  int64_t nextStep = 0;
  int64_t periodMs = 0;
  double baseIncrement = 0;
  double duration = 0;
  double stopValue = 0;
  double low = 0;
  double high = 0;
  int32_t mode = kWrap;  // 0 wrap, 1 bounce, 2 once
  bool decreasing = false;
  bool random = false;
  int32_t genus = 0;
  int32_t unit = 0;
};

// A drag by a secondary touch contact (kind 6): what moves is rebuilt when
// the sketch's structure or its snapping changes; points on paths and
// snapped free points keep their unprojected place, so that projection and
// snapping never accumulate.
struct TouchDragState {
  struct Place {
    GObj* object = nullptr;
    double x = 0;
    double y = 0;
    int32_t pathStamp = 0;
  };
  std::vector<GObj*> objects;
  DragRecords* records = nullptr;  // owned
  int32_t structureStamp = 0;
  int32_t snap = 0;
  PointD previous;
  PointD current;
  bool moved = false;
  std::vector<Place> places;
  // A contact on an axis's number drags the axis's unit point: the contact's
  // positions are converted as a mouse drag of the number converts them.
  GObj* axis = nullptr;
  double axisValue = 0;
  double axisOffset = 0;
  PointD axisStart;
};

inline Motion* const kNotLinked = reinterpret_cast<Motion*>(intptr_t{-1});

struct Motion {
  Motion* collectedLink = kNotLinked;
  GObj* startingButton = nullptr;
  uint32_t touchKey = 0;
  int32_t batch = 0;
  Motion* next = kNotLinked;
  int32_t stopPending = 0;
  int32_t kind = 0;
  int32_t held = 0;
  int32_t isNew = 0;
  int32_t hasDeadline = 0;
  int64_t deadline = 0;
  GObj* object = nullptr;
  double speed = 0;
  PathMotionState path;
  RandomWalkState walk;
  UnitPointState unit;
  DestinationState move;
  ParameterMotionState parameter;
  TouchDragState touch;
};

// The seven kinds' slots.
const MotionKind& MotionKindOf(int32_t kind);

// The motion speed unit, the motion speed of the preferences (default 1.188
// pixels per tick): the default speed is three of it.
double MotionSpeedUnit();
// A speed held between 0.00003 and 30000 units.
double ClampMotionSpeed(double speed);

// The motions' pseudo-random generator: draws 0..32767 in a fixed order from
// its seed, so that a run repeats from the same seed.
int32_t MotionRandom();
void SetMotionRandomSeed(uint32_t seed);
uint32_t MotionRandomSeed();

}  // namespace vgp
