// Starting the motions of buttons, the motion commands and their wiring.

#include "VGPCore/interaction/motion/motion_commands.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "VGPCore/base/packed_float32.h"
#include "VGPCore/construction/commands/motion_undo.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/work_link_chain.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/buttons/button_services.h"
#include "VGPCore/interaction/command_state_sources.h"
#include "VGPCore/interaction/drag/axis_handle.h"
#include "VGPCore/interaction/drag/drag_move.h"
#include "VGPCore/interaction/drag/drag_records.h"
#include "VGPCore/interaction/drag/moving_set.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/interaction/motion/motion_engine.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/interaction/touch/touch_contacts.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/points/point_rows.h"
#include "VGPCore/values/objects/animation_settings.h"
#include "VGPCore/values/objects/parameters.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/string_list_table.h"

namespace vgp {
namespace {

// Builds motions for selected objects, button targets and touch contacts, hands them to the engine
// and records undo for what began to move. A motion is created first, then given its settings or
// touch state, and only then passed to StartMotion; objects whose start is reported as fresh are
// gathered into one undo record. Buttons, touch contacts and command states reach these functions
// through routine tables, so InstallMotionEngine has to run before they can. Touch contacts hold a
// bare motion pointer, which is looked up in the engine's list before it is used.
constexpr int32_t kErrNoMotion = 100;
constexpr int32_t kErrPathGone = 102;
constexpr int32_t kErrNotAParameter = 104;
constexpr int32_t kErrPointUndefined = 108;
constexpr int32_t kErrValueUndefined = 109;
constexpr int32_t kErrPointsThere = 110;
constexpr int32_t kErrFixedAxisUnit = 141;
constexpr int32_t kErrValuesThere = 111;
constexpr uint16_t kAnimateUndoName = 21;
constexpr uint16_t kTouchUndoName = 22;
// Three steps in the same direction double or halve the speed, since this factor cubed is 2.
constexpr double kCubeRootOfTwo = 1.2599210498948732;
constexpr int32_t kMotionBarGroup = 8;
constexpr int32_t kMeasuredValueGenus = 18;
constexpr int32_t kMessageList = 9;
constexpr int32_t kDependentMovesItem = 60;
constexpr int32_t kMotionTitleItem = 8;
// Multiples of the motion speed unit, indexed by a button's speed option. With the default unit of
// 1.188, index 1 gives 3.564 pixels per tick.
constexpr double kSpeedClasses[3] = {1.0, 3.0, 5.0};
constexpr int32_t kAtOnceIndex = 3;
constexpr double kValueOnlyDistance = 400.0;
enum SettingWord { kFlagsWord = 0, kSpeedWord = 1, kPeriodWord = 2 };
// The top bit of the flags word is the once flag, and the three bits below it (28 to 30) hold the
// mode. So 0x20000000 is mode 2, and 0x80000000 is mode 0 run once.
constexpr uint32_t kOnceFlag = 1u << 31;
constexpr uint32_t kModeShift = 28;
constexpr uint32_t kBounceSetting = 2;

GObj* FirstParent(const GObj* object) {
  size_t count = 0;
  GObj* const* parents = ParentsOf(object, &count);
  return count ? parents[0] : nullptr;
}

// Wider than IsParameter: a value can pass here and still be refused as a moving object, because
// only parameters can be driven to a destination.
bool IsValue(const GObj* object) { return GenusIsA(GenusRow{object->genus}, GenusRow{kMeasuredValueGenus}); }

bool HasEnds(const GObj* path) {
  const PathMethods* methods = PathMethodsOf(path);
  // A path without methods or without an endType slot counts as having no ends, so its points wrap
  // instead of bouncing.
  return methods && methods->endType && methods->endType(path) != 0;
}

std::vector<GObj*> TargetsOf(GObj* button) { return ParentsCopy(button); }

GObj* Chain(const std::vector<GObj*>& objects) { return ChainByWorkLink(objects); }

int32_t RecordStartUndo(const std::vector<GObj*>& objects) {
  const UndoDescription description{kAnimateUndoName, -1, false, nullptr};
  return RecordMotionUndo(description, Chain(objects));
}

int32_t MoveButton(GObj* button) {
  const ButtonObject* b = ButtonOf(button);
  const std::vector<GObj*> targets = TargetsOf(button);
  std::vector<std::pair<GObj*, GObj*>> pairs;
  // The targets are a flat list of object, destination, object, destination. Testing i + 1 drops
  // an unpaired last entry and copes with an empty list: five targets give the pairs (0,1) and
  // (2,3).
  for (size_t i = 0; i + 1 < targets.size(); i += 2) pairs.emplace_back(targets[i], targets[i + 1]);
  // Bit 0 of the option value asks for a destination that is followed.
  const bool once = (b->optionValue & 1) == 0;
  return StartMoveButtonMotions(pairs, b->options, once, button);
}

void StopOfButton(GObj* button) { StopMotionsOfButton(button); }
void StopAll() { Command_StopMotions(0); }
// A motion waiting to be stopped is still on the list, so it counts as running here, unlike in
// TouchMotionRunning.
bool AnyRunning() { return MotionList() != nullptr; }

}  // namespace

namespace {

bool CanAnimate(const GObj* o) { return IsAnimatableObject(o); }

// The motion the Animate command gives a point that moves: a walk for a free
// point, a run along its path for a point on one, an oscillation for a point
// that sets an axis's unit; null for any other point.
Motion* PointMotion(GObj* point, double speed) {
  if (point->constraint == kFreeRow) return Motion_Create(kMotionRandomWalk, point, nullptr, 0, speed);
  if (point->constraint == kPointOnPathRow) {
    GObj* path = FirstParent(point);
    return Motion_Create(kMotionAlongPath, point, path, path && HasEnds(path) ? kBounce : kWrap, speed);
  }
  if (IsUnitPointWithDistance(point->constraint)) {
    return Motion_Create(kMotionUnitPoint, point, FirstParent(point), 0, speed);
  }
  return nullptr;
}

// The motion role the command states read: how the moving-object set moves
// the object (0 when it does not).
int32_t MotionRole(const GObj* o) { return o ? o->motionState : 0; }

}  // namespace

// Sorts the objects into points on paths, parameters and the rest, since each group gets its
// motions differently. The result holds motions not yet started, and the caller must either pass
// each to StartMotion or release it with Motion_Free. Their order is not that of the input: points
// from the drag records come first, then points on paths, then parameters.
std::vector<Motion*> BuildAnimateMotions(const std::vector<GObj*>& objects) {
  std::vector<Motion*> motions;
  const double speed = 3 * MotionSpeedUnit();
  std::vector<GObj*> onPaths;
  std::vector<GObj*> values;
  std::vector<GObj*> rest;
  for (GObj* o : objects) {
    if (!IsAnimatableObject(o)) continue;
    if (o->kind == kPointKind && o->constraint == kPointOnPathRow) {
      onPaths.push_back(o);
    } else if (IsParameter(o)) {
      values.push_back(o);
    } else {
      rest.push_back(o);
    }
  }
  // Everything else moves as a drag would move it: by the points it rests on.
  if (!rest.empty()) {
    DragRecordsPtr records = BuildDragRecords(kDragTranslate, Chain(rest));
    // Without drag records the whole call yields an empty list, even when points on paths or
    // parameters were also given.
    if (!records) return motions;
    for (const DragRecord& record : records->records) {
      GObj* point = record.object;
      if (!point || point->kind != kPointKind) continue;
      if (Motion* m = PointMotion(point, speed)) motions.push_back(m);
      // A point on a path may be given directly and also carry another given object. Once the drag
      // records have dealt with it, it leaves onPaths, so that it does not get a second motion
      // below.
      onPaths.erase(std::remove(onPaths.begin(), onPaths.end(), point), onPaths.end());
    }
  }
  for (GObj* o : onPaths) {
    if (Motion* m = PointMotion(o, speed)) motions.push_back(m);
  }
  for (GObj* o : values) {
    if (Motion* m = Motion_Create(kMotionParameter, o, nullptr, 0, speed)) motions.push_back(m);
  }
  return motions;
}

bool BuildAnimationSettings(const std::vector<GObj*>& objects, std::vector<GObj*>* targets,
                            std::vector<AnimationSetting>* settings) {
  // Real motions are built only to learn which objects would move and by which kind; none is
  // started, and all are freed at the end.
  const std::vector<Motion*> motions = BuildAnimateMotions(objects);
  targets->clear();
  settings->clear();
  bool ok = true;
  try {
    for (Motion* m : motions) {
      AnimationSetting setting;
      InitAnimationSetting(setting);
      if (m->kind == kMotionAlongPath && HasEnds(m->path.path)) {
        setting.flags = kBounceSetting << animation_flag::kModeShift;
      } else if (m->kind == kMotionParameter) {
        AnimationSettingFromParameter(m->object, setting);
      }
      targets->push_back(m->object);
      settings->push_back(setting);
    }
  } catch (const std::bad_alloc&) {
    // Both lists are emptied together, so the caller never sees targets and settings of different
    // lengths. The motions are still freed, because that loop stands after the handler.
    targets->clear();
    settings->clear();
    ok = false;
  }
  for (Motion* m : motions) Motion_Free(m);
  return ok;
}

// Has to run before StartMotion, because for path and parameter motions it runs the kind's init
// slot again and so replaces the state set at creation.
void ApplyAnimationSetting(Motion* m, const uint32_t* setting) {
  const bool once = (setting[kFlagsWord] & kOnceFlag) != 0;
  const uint32_t mode = (setting[kFlagsWord] >> kModeShift) & 0x7;
  // The speed is stored as a multiple of the unit, so a stored 3 means 3.564 pixels per tick at
  // the default unit of 1.188.
  const double speed = UnpackFloat32(setting[kSpeedWord]) * MotionSpeedUnit();
  const MotionKind* kind = nullptr;
  switch (m->kind) {
    case kMotionAlongPath: {
      // The path is saved first because resetting m->path below clears the pointer that init
      // needs.
      GObj* path = m->path.path;
      int32_t pathMode = kWrap;
      int32_t direction = 1;
      if (mode == 0 || mode == 1) {
        pathMode = once ? kOnceAround : kWrap;
        // Modes 0 and 1 differ only in the direction handed to init.
        direction = mode == 0 ? 1 : 0;
      } else if (mode == 2) {
        pathMode = kBounce;
      } else if (mode == 3) {
        // Random jumps share the path state but have their own slots. The kind is changed before
        // MotionKindOf looks it up, so that the matching init runs.
        m->kind = kMotionRandomJumps;
        pathMode = once ? kOnceAround : kWrap;
      } else {
        // Modes 4 to 7 leave the motion just as it was built, speed included.
        return;
      }
      kind = &MotionKindOf(m->kind);
      m->path = PathMotionState{};
      kind->init(*m, path, m->kind, pathMode, direction, speed);
      break;
    }
    case kMotionRandomWalk:
    case kMotionUnitPoint:
      m->speed = speed;
      // The unit point keeps its signed step apart from the general speed, and init is not run
      // again here, so both have to be set.
      if (m->kind == kMotionUnitPoint) m->unit.step = speed;
      break;
    case kMotionParameter:
      // Only the once flag is taken from the setting here; the speed word is left unused and the
      // motion keeps the speed it has.
      MotionKindOf(m->kind).init(*m, nullptr, m->kind, once ? kOnceAround : kWrap, 1, m->speed);
      break;
    default:
      break;
  }
}

int32_t StartAnimateButtonMotions(GObj* button) {
  const std::vector<GObj*> targets = TargetsOf(button);
  size_t settingCount = 0;
  uint32_t* settings = Button_AnimationSettings(button, &settingCount);
  if (settings) {
    // The smaller count bounds the call, so neither array is overrun when the button has more
    // targets than settings or the reverse.
    SyncParameterAnimationSettings(targets.data(), std::min(targets.size(), settingCount),
                                   reinterpret_cast<AnimationSetting*>(settings));
  }
  std::vector<Motion*> motions = BuildAnimateMotions(targets);
  if (motions.empty()) return kErrNoMotion;
  for (Motion* m : motions) {
    for (size_t i = 0; i < targets.size() && i < settingCount; ++i) {
      // Settings are matched by object, not by position, since the motions come in another order
      // than the targets. A motion for a point that is not itself a target, such as one the drag
      // records brought in, finds no match and keeps its defaults.
      if (targets[i] == m->object) {
        ApplyAnimationSetting(m, settings + i * kAnimationSettingWords);
        break;
      }
    }
  }
  int32_t first = 0;
  bool started = false;
  std::vector<GObj*> moved;
  for (Motion* m : motions) {
    // Taken out before the start, so that the motion need not be read afterwards, whatever became
    // of it.
    GObj* object = m->object;
    bool fresh = false;
    const int32_t result = StartMotion(m, button, &fresh);
    if (result == 0) {
      started = true;
      if (fresh) moved.push_back(object);
    } else if (first == 0 && result != kErrPathGone) {
      // The first error is kept for the case that nothing starts. A path that is gone is not
      // reported: if that is the only failure, the function returns 0.
      first = result;
    }
  }
  if (!moved.empty()) RecordStartUndo(moved);
  return started ? 0 : first;
}

// Works in two passes so that all objects arrive together. The first measures each distance, and
// the longest one at the chosen speed fixes a common duration; the second gives each object its
// own speed. At 3.564 pixels per tick, distances of 356.4 and 178.2 give 100 ticks and speeds of
// 3.564 and 1.782.
int32_t StartMoveButtonMotions(const std::vector<std::pair<GObj*, GObj*>>& pairs, int32_t speedIndex, bool once,
                               GObj* button) {
  // Index 3 and above moves at once, with speed and duration 0. A negative index is clamped to the
  // slowest class.
  const bool atOnce = speedIndex >= kAtOnceIndex;
  const double speed = atOnce ? 0.0 : kSpeedClasses[std::clamp(speedIndex, 0, 2)] * MotionSpeedUnit();
  int32_t error = 0;
  double largestPoint = 0, largestValue = 0;
  std::vector<double> distances;
  for (const auto& [object, destination] : pairs) {
    const bool value = IsValue(object);
    double distance = 0;
    if (!object->defined) {
      error = value ? kErrValueUndefined : kErrPointUndefined;
    } else if (value) {
      double a = 0, b = 0;
      ObjectKindServicesInUse().ParameterValue(object, a);
      ObjectKindServicesInUse().ParameterValue(destination, b);
      distance = std::fabs(b - a);
      largestValue = std::max(largestValue, distance);
    } else {
      const PointD a = PointPosition(object), b = PointPosition(destination);
      distance = std::hypot(b.x - a.x, b.y - a.y);
      largestPoint = std::max(largestPoint, distance);
    }
    if (object->defined && distance == 0) error = value ? kErrValuesThere : kErrPointsThere;
    // Pushed for undefined objects too, as 0, so that distances[i] keeps belonging to pairs[i] in
    // the second pass.
    distances.push_back(distance);
  }
  // With no distance to cover, the error of the last pair that set one is returned; an empty list
  // of pairs gives 0.
  if (largestPoint == 0 && largestValue == 0) return error;
  // Points set the pace when any of them moves, and values take the same time. A batch of values
  // alone has no length on the sketch, so it lasts as long as a move of 400 pixels: about 112
  // ticks at 3.564.
  const double duration = atOnce ? 0.0 : (largestPoint > 0 ? largestPoint / speed : kValueOnlyDistance / speed);
  int32_t count = 0;
  std::vector<Motion*> batch;
  std::vector<GObj*> moved;
  // Complaints from the measuring pass are dropped, because at least one object can move and the
  // others are simply skipped.
  error = 0;
  for (size_t i = 0; i < pairs.size(); ++i) {
    GObj* object = pairs[i].first;
    if (distances[i] == 0 || !object->defined) continue;
    if (IsValue(object) && !IsParameter(object)) {
      error = kErrNotAParameter;
      continue;
    }
    // The guard avoids dividing by the zero duration of a move made at once; a speed of 0 is
    // passed for it instead.
    const double own = atOnce || duration == 0 ? 0.0 : distances[i] / duration;
    Motion* m = Motion_Create(kMotionToDestination, object, pairs[i].second, once ? 2 : 0, own);
    if (!m) return kErrNoMotion;
    // Set before the start, so that the scan after the loop can tell this press's motions from
    // older ones on the list.
    m->batch = 1;
    bool fresh = false;
    const int32_t result = StartMotion(m, button, &fresh);
    if (result != 0) {
      if (error == 0) error = result;
      continue;
    }
    ++count;
    batch.push_back(m);
    if (fresh) moved.push_back(object);
  }
  // Motions of this press that a later one of the same press replaced have
  // left the list: their points depend on one another.
  for (Motion* m = MotionList(); m; m = m->next) {
    if (m->batch == 1) {
      m->batch = 0;
      // count began as the number started and loses one for each motion still listed, which leaves
      // the number replaced. Three started with two still listed leaves 1, and the message is
      // shown.
      --count;
    }
  }
  if (!moved.empty()) RecordStartUndo(moved);
  if (count != 0 && CurrentIsFront()) {
    // The pause command is a toggle, so it is called only if the motions were running, and once
    // more after the message to resume them. Motions the user had already paused stay paused.
    const bool wasPaused = MotionsPaused();
    if (!wasPaused) Command_PauseMotions();
    Host().ShowMessageBoxTitled(kMotionTitleItem, GetListString(kMessageList, kDependentMovesItem), 1);
    if (!wasPaused) Command_PauseMotions();
  }
  return count == 0 && batch.empty() ? error : 0;
}

Motion* StartTouchMotion(PointD at, const std::vector<GObj*>& objects, int32_t* error) {
  int32_t ignored = 0;
  int32_t& result = error ? *error : ignored;
  // Set in advance, so that the early returns below already carry an error; a caller that passes
  // null gets the result only as a null motion.
  result = kErrNoMotion;
  if (objects.empty()) return nullptr;
  std::vector<GObj*> moved;
  GObj* axis = nullptr;
  double value = 0, offset = 0;
  try {
    moved = objects;
    if (objects.size() == 1 && objects[0] && objects[0]->kind == kAxisKind) {
      // The contact's place as the hit tests take it: whole 16-bit coordinates.
      const SketchPoint rounded{static_cast<int16_t>(std::clamp(std::round(at.x), -30000.0, 30000.0)),
                                static_cast<int16_t>(std::clamp(std::round(at.y), -30000.0, 30000.0))};
      // The coordinates were clamped to 30000 either way before the cast, because converting a
      // double outside the range of int16_t is undefined: 40000.4 becomes 30000. A contact
      // elsewhere on the axis fails these tests and drags the axis itself.
      if (IsAxisHandleAt(objects[0], rounded) &&
          AxisHandleHit(objects[0], PointD{double(rounded.x), double(rounded.y)}, value, offset)) {
        GObj* scalePoint = nullptr;
        if (!Axis_ScalePoint(objects[0], &scalePoint) || !scalePoint) {
          result = kErrFixedAxisUnit;
          return nullptr;
        }
        axis = objects[0];
        // The point that sets the axis's unit replaces the axis as the dragged object; the axis is
        // kept to convert the contact's later positions.
        moved.assign(1, scalePoint);
      }
    }
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  Motion* m = Motion_Create(kMotionTouchDrag, moved[0], nullptr, 0, 0);
  if (!m) return nullptr;
  m->touch.objects = std::move(moved);
  // Equal positions mean no displacement until the contact moves. The touch state is filled before
  // StartMotion, so that whatever the start reads is in place.
  m->touch.previous = m->touch.current = at;
  m->touch.axis = axis;
  m->touch.axisValue = value;
  m->touch.axisOffset = offset;
  m->touch.axisStart = at;
  bool fresh = false;
  if (const int32_t started = StartMotion(m, nullptr, &fresh); started != 0) {
    result = started;
    return nullptr;
  }
  if (fresh) {
    const UndoDescription description{kTouchUndoName, kDisplayCodeFromSelection, false, nullptr};
    // The list is read back from the motion because the local one was moved into it above.
    RecordMotionUndo(description, Chain(m->touch.objects));
  }
  result = 0;
  return m;
}

bool TouchMotionRunning(const Motion* motion) {
  for (const Motion* m = MotionList(); m; m = m->next) {
    // Only addresses are compared, so null or a motion no longer listed gives false without being
    // read. A listed motion whose stop is pending also counts as ended.
    if (m == motion) return !m->stopPending;
  }
  return false;
}

void TouchMotionMoveTo(Motion* motion, PointD at) {
  // The running test has to come first, since motion->kind may be read only once the pointer has
  // been found on the list.
  if (!TouchMotionRunning(motion) || motion->kind != kMotionTouchDrag) return;
  TouchDragState& touch = motion->touch;
  // Only the newest place is kept. previous is left alone, so several moves in a row add up to one
  // displacement.
  touch.current =
      touch.axis ? AxisHandlePosition(touch.axis, touch.axisValue, touch.axisOffset, at, touch.axisStart) : at;
  touch.moved = true;
}

namespace {

void* TouchStart(GObj* const* objects, int32_t count, double x, double y) {
  // A negative count is taken as 0, which gives an empty list and so a null motion.
  return StartTouchMotion(PointD{x, y}, std::vector<GObj*>(objects, objects + std::max(count, 0)));
}
void TouchMoveTo(void* motion, double x, double y) { TouchMotionMoveTo(static_cast<Motion*>(motion), PointD{x, y}); }
// The contact's pointer is only compared until it is found among the
// sketch's motions, so a motion that has gone is never touched.
void TouchStop(void* motion) {
  if (TouchMotionRunning(static_cast<Motion*>(motion))) StopOneMotion(static_cast<Motion*>(motion));
}
bool TouchStopped(void* motion) { return !TouchMotionRunning(static_cast<Motion*>(motion)); }

}  // namespace

void Command_AnimateExecute(int32_t) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  std::vector<GObj*> selected;
  for (GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) selected.push_back(o);
  // The selection list runs newest first; motions start oldest first.
  std::reverse(selected.begin(), selected.end());
  std::vector<GObj*> moved;
  for (Motion* m : BuildAnimateMotions(selected)) {
    GObj* object = m->object;
    bool fresh = false;
    // Failed starts are passed over silently here, whereas a button's start returns an error code
    // when nothing moves.
    if (StartMotion(m, nullptr, &fresh) == 0 && fresh) moved.push_back(object);
  }
  if (!moved.empty()) RecordStartUndo(moved);
}

void Command_MotionSpeedExecute(int32_t argument) {
  // Bit 1 of the argument chooses faster or slower, and bit 0 limits the change to the selection's
  // motions. So 3 speeds those up by about 1.26, and 0 slows all motions by the same factor.
  const double factor = (argument & 2) ? kCubeRootOfTwo : 1.0 / kCubeRootOfTwo;
  SetMotionSpeed((argument & 1) != 0, factor, true);
  MarkCommandGroupDirty(kMotionBarGroup);
}

void Command_StopMotionsExecute(int32_t flags) { Command_StopMotions(flags); }
void Command_PauseMotionsExecute(int32_t) { Command_PauseMotions(); }
void Command_StopAllSketchesExecute(int32_t) { Command_StopAllSketches(); }

// Hands out the function pointers by which buttons, undo, command states and touch contacts reach
// the motions, so that those parts need not call this code by name.
void InstallMotionEngine() {
  ButtonMotionRoutines routines;
  routines.animate = &StartAnimateButtonMotions;
  routines.move = &MoveButton;
  routines.stopOfButton = &StopOfButton;
  routines.stopAll = &StopAll;
  routines.anyRunning = &AnyRunning;
  SetButtonMotionRoutines(routines);
  SetMotionObjectMarker(&MarkMotionObjects);
  // Undo of a motion's start records what the moving-object set marks.
  InstallMovingSetRoutines();
  CommandStateSources sources;
  sources.sketchesWithMotions = &ProgramRunningMotionCount;
  sources.refreshMotionRoles = &EnsureMovingSet;
  sources.motionRole = &MotionRole;
  sources.canAnimate = &CanAnimate;
  InstallCommandStateSources(sources);
  TouchMotionRoutines touch;
  touch.start = &TouchStart;
  touch.moveTo = &TouchMoveTo;
  touch.stop = &TouchStop;
  touch.stopped = &TouchStopped;
  touch.flushDeferredStops = &FlushDeferredStops;
  SetTouchMotionRoutines(touch);
}

// Undoes the touch, button and marker connections; the moving-set routines and the command state
// sources stay installed.
void RemoveMotionEngine() {
  SetTouchMotionRoutines({});
  SetButtonMotionRoutines({});
  SetMotionObjectMarker(nullptr);
}

}  // namespace vgp
