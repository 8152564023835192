// Motion kind 4: moving a point or a parameter to a destination, freely or
// along the point's path, at a speed that makes all moves of one press
// arrive together.

#include <cmath>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/work_link_chain.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/drag/drag_move.h"
#include "VGPCore/interaction/drag/drag_records.h"
#include "VGPCore/interaction/motion/motion.h"
#include "VGPCore/interaction/motion/motion_kind_slots.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/points/point_object.h"

namespace vgp {
namespace {

// Carries an object to a target, one step per tick. DestinationInit stores the request, and
// DestinationStart then chooses how to move: along the point's path, by translating the objects a
// constrained point is built on, or by placing the object directly. Aim turns the remaining
// distance and the speed into a share per tick, and DestinationStep adds that share and places the
// result through Install. They share the DestinationState in m.move, where reaim and
// destinationMoved ask the next step for a new aim. DestinationStop frees the drag records.
constexpr int32_t kErrNoMemory = 100;
constexpr int32_t kErrMoveTargetGone = 107;
constexpr int32_t kErrAlreadyThere = 110;
constexpr int32_t kMeasuredValueGenus = 18;
// Compared with the x and y differences separately, not with the straight distance.
constexpr double kArrivedDistance = 0.05;

// kCaptureOnce reads the destination at the first successful aim and then turns into kFixed;
// kFixed uses the stored target and reads no object; kFollow reads the destination again at each
// aim.
enum DestinationMode : int32_t { kCaptureOnce = 0, kFixed = 1, kFollow = 2 };

bool IsValueObject(const GObj* object) { return GenusIsA(GenusRow{object->genus}, GenusRow{kMeasuredValueGenus}); }

bool HasFreeParameter(const GObj* object) {
  const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{object->constraint});
  return row && (row->flags & constraint_flag::kFreeParameter);
}

GObj* FirstParent(const GObj* object) {
  size_t count = 0;
  GObj* const* parents = ParentsOf(object, &count);
  return count ? parents[0] : nullptr;
}

// The object's place: a point's position, a value's number in x.
bool PlaceOf(const GObj* object, bool value, PointD& at) {
  if (!object || !object->defined) return false;
  if (!value) {
    at = PointPosition(object);
    return true;
  }
  double number = 0;
  if (!ObjectKindServicesInUse().ParameterValue(object, number)) return false;
  at = PointD{number, 0};
  return true;
}

// A number goes into x with y at 0, so the same distance arithmetic serves values and points.
bool ValueOfDestination(const DestinationState& s, PointD& at) {
  if (s.toValue) {
    if (!s.destination || !s.destination->defined) return false;
    double number = 0;
    if (!ObjectKindServicesInUse().ParameterValue(s.destination, number)) return false;
    at = PointD{number, 0};
    return true;
  }
  return PlaceOf(s.destination, false, at);
}

bool CaptureDestination(DestinationState& s) {
  if (s.mode == kFixed) return true;
  PointD at;
  if (!ValueOfDestination(s, at)) return false;
  s.target = at;
  // DestinationStep compares this count with the destination's own to notice that it was
  // recomputed.
  s.destinationStamp = s.destination->recomputeCount;
  if (s.mode == kCaptureOnce) {
    s.mode = kFixed;
    s.destination = nullptr;
  }
  return true;
}

// Clears the pointer too, so a stop after a failed start frees nothing twice.
void FreeRecords(DestinationState& s) {
  if (s.records) DragRecordsDeleter{}(s.records);
  s.records = nullptr;
}

// The objects the motion moves itself: its object, or the moving objects of
// its drag records.
template <typename Visit>
void ForEachMoved(const Motion& m, Visit visit) {
  if (!m.move.records) {
    visit(m.object);
    return;
  }
  for (const DragRecord& record : m.move.records->records) {
    // The first record without an object ends the list.
    if (!record.object) break;
    if (DragRecordMovesObject(record)) visit(record.object);
  }
}

int32_t AimAlongPath(Motion& m) {
  DestinationState& s = m.move;
  const PathMethods* methods = s.path ? PathMethodsOf(s.path) : nullptr;
  if (!methods || !s.path->defined || !m.object->defined || !methods->nearestParameter || !methods->intervalBetween) {
    return kErrMoveTargetGone;
  }
  // Without reaim the point goes on from its stored parameter rather than being projected onto the
  // path again.
  if (s.reaim) s.current = methods->nearestParameter(s.path, PointPosition(m.object)).t;
  if (s.destinationMoved) s.destinationT = methods->nearestParameter(s.path, s.target).t;
  s.pathStamp = s.path->recomputeCount;
  s.reaim = s.destinationMoved = false;
  s.aimedSinceArrival = true;
  if (s.atOnce) {
    s.progress = 1;
    // Progress is already 1, so the step goes straight to destinationT and needs no interval.
    return 0;
  }
  const PathDistance between = methods->intervalBetween(s.path, s.current, s.destinationT);
  s.t0 = between.domain.low;
  s.t1 = between.domain.high;
  if (s.current == s.destinationT || between.length == 0) {
    s.progress = s.progressPerTick = 1;
    return kErrAlreadyThere;
  }
  double d = 0;
  if (between.ascending) {
    // The second form runs through the end of the domain: over 0 to 1, ascending from 0.9 to 0.2
    // gives 0.1 + 0.2 = 0.3. The descending case mirrors this with a negative result.
    d = s.destinationT > s.current ? s.destinationT - s.current : (s.t1 - s.current) + (s.destinationT - s.t0);
  } else {
    d = s.destinationT < s.current ? -(s.current - s.destinationT) : -((s.current - s.t0) + (s.t1 - s.destinationT));
  }
  // Whole ticks, at least one: length 25 at speed 10 gives 2 ticks, so progress grows by 0.5 and
  // the parameter by d / 2.
  const double ticks = std::max(1.0, std::trunc(between.length / m.speed));
  s.progress = 0;
  s.progressPerTick = 1 / ticks;
  s.parameterStep = d / ticks;
  return 0;
}

int32_t Aim(Motion& m) {
  DestinationState& s = m.move;
  if (s.mode != kFixed && !CaptureDestination(s)) return kErrMoveTargetGone;
  s.destinationMoved = s.destinationMoved || s.path;
  if (s.path) return AimAlongPath(m);
  PointD at;
  const bool value = IsValueObject(m.object);
  if (!PlaceOf(m.object, value, at)) return kErrMoveTargetGone;
  const double dx = s.target.x - at.x, dy = s.target.y - at.y;
  const double d2 = dx * dx + dy * dy;
  s.destinationMoved = false;
  // An object with a free parameter is aimed again on each step, from wherever it then stands.
  s.reaim = HasFreeParameter(m.object);
  s.aimedSinceArrival = true;
  if (d2 == 0) {
    s.progress = 1;
    return kErrAlreadyThere;
  }
  if (s.atOnce) {
    s.progress = 1;
    s.progressPerTick = 0;
    return 0;
  }
  // For an offset of (30, 40) at speed 25 the distance is 50, so progress grows by 0.5 and each
  // tick moves (15, 20).
  s.progressPerTick = m.speed / std::sqrt(d2);
  s.progress = 0;
  s.stepPerTick = PointD{dx * s.progressPerTick, dy * s.progressPerTick};
  s.arrivePending = true;
  return 0;
}

void DestinationInit(Motion& m, GObj* second, int32_t, int32_t mode, int32_t, double speed) {
  DestinationState& s = m.move;
  s.toValue = second && IsValueObject(second);
  s.destination = second;
  s.mode = mode;
  m.speed = speed;
}

int32_t DestinationStart(Motion& m) {
  DestinationState& s = m.move;
  PointD ignored;
  // A destination that is to be read once must be readable now; a following motion may start
  // without one.
  if (s.mode != kFollow && s.mode != kFixed && !ValueOfDestination(s, ignored)) return kErrMoveTargetGone;
  s.atOnce = m.speed == 0;
  s.arrivePending = !s.atOnce;
  if (m.object->kind == kPointKind && m.object->constraint == kPointOnPathRow) {
    s.path = FirstParent(m.object);
    s.reaim = s.destinationMoved = true;
  } else if (m.object->kind == kPointKind && m.object->constraint != kFreeRow && !HasFreeParameter(m.object)) {
    // A constrained point gets there by moving what it is built on.
    GObj* const chain[] = {m.object};
    m.object->workLink = nullptr;
    DragRecordsPtr records = BuildDragRecords(kDragTranslate, ChainByWorkLink(chain));
    if (!records) return kErrNoMemory;
    // From here the state owns the records through a plain pointer, and FreeRecords must release
    // them.
    s.records = records.release();
  }
  int32_t result = Aim(m);
  // DestinationStep waits while a followed destination is undefined and aims once it has been
  // recomputed.
  if (result == kErrMoveTargetGone && s.mode == kFollow) result = 0;
  // On a path, being there only means standing at the path's nearest point to the target. If the
  // target itself is farther off, the motion starts all the same.
  if (result == kErrAlreadyThere && s.path) {
    const PointD at = PointPosition(m.object);
    const bool there =
        std::fabs(at.x - s.target.x) <= kArrivedDistance && std::fabs(at.y - s.target.y) <= kArrivedDistance;
    if (!there) result = 0;
  }
  if (result != 0) FreeRecords(s);
  return result;
}

void DestinationStop(Motion& m) { FreeRecords(m.move); }

void DestinationSpeed(Motion& m, double value, bool relative) {
  m.speed = ClampMotionSpeed(relative ? m.speed * value : value);
  // The share per tick was worked out from the old speed, so the next step has to aim again.
  m.move.reaim = true;
}

void DestinationHold(Motion& m, bool) { m.move.reaim = true; }

bool Install(Motion& m, PointD at) {
  if (IsValueObject(m.object)) return ObjectKindServicesInUse().SetParameterValue(m.object, at.x);
  if (m.move.records) {
    const PointD now = PointPosition(m.object);
    // The records take an offset, so the wanted place is turned into the difference from where the
    // object is now.
    TranslateDragRecords(*m.move.records, at.x - now.x, at.y - now.y);
    ForEachMoved(m, [&](GObj* moved) {
      if (HasFreeParameter(moved)) m.move.reaim = true;
    });
    return true;
  }
  const double* parameter = nullptr;
  double t = m.move.current;
  // A point on a path is given its parameter together with the position; other points pass null.
  if (m.move.path) parameter = &t;
  Point_SetPosition(m.object, at.x, at.y, 1, parameter, false);
  return true;
}

bool DestinationStep(Motion& m) {
  DestinationState& s = m.move;
  if (s.mode != kFixed && s.destination && s.destination->recomputeCount != s.destinationStamp) {
    s.destinationMoved = true;
  }
  // A recomputed path may have changed shape, so both the point and the target are projected onto
  // it again.
  if (s.path && s.path->recomputeCount != s.pathStamp) s.reaim = s.destinationMoved = true;
  if (s.atOnce) {
    // The first step leaves the object where it is; the next one moves it.
    s.atOnce = false;
    s.progress = 1;
    return true;
  }
  if (s.destinationMoved || s.reaim) {
    const int32_t result = Aim(m);
    if (result == kErrAlreadyThere && !s.path) return false;
    // A failed aim leaves its request flags set, so the motion stays alive and the next step tries
    // again.
    if (result != 0 && result != kErrAlreadyThere) return true;
  } else if (s.mode != kFixed && s.destination && !s.destination->defined) {
    return true;
  }
  s.progress += s.progressPerTick;
  const bool arrived = s.progress >= 1;
  PointD next;
  if (s.path) {
    const PathMethods* methods = PathMethodsOf(s.path);
    if (!arrived) {
      s.current += s.parameterStep;
      const bool ends = methods->endType && methods->endType(s.path) != 0;
      if (s.current > s.t1 || s.current < s.t0) {
        // A path with ends stops here: progress 1 makes the line below put the point on
        // destinationT. Otherwise the parameter wraps: over 0 to 1, 1.05 becomes 0.05.
        if (ends) {
          s.current = s.current > s.t1 ? s.t1 : s.t0;
          s.progress = 1;
        } else {
          s.current += s.current > s.t1 ? -(s.t1 - s.t0) : (s.t1 - s.t0);
        }
      }
    }
    // The last tick takes the exact parameter, so rounding from the added steps does not remain.
    if (s.progress >= 1) s.current = s.destinationT;
    // Where the path yields no point, the object keeps its present position for this tick.
    if (!methods->pointAt || !methods->pointAt(s.path, s.current, next)) next = PointPosition(m.object);
  } else {
    PointD at;
    if (!PlaceOf(m.object, IsValueObject(m.object), at)) return false;
    // Steps are added to the object's actual place, while arrival uses the target itself and so
    // ends exactly on it.
    next = arrived ? s.target : PointD{at.x + s.stepPerTick.x, at.y + s.stepPerTick.y};
  }
  if (!Install(m, next)) return false;
  if (s.progress < 1) return true;
  // A jump ends as soon as it has been made, without the extra step below.
  if (m.speed == 0) return false;
  if (s.path) {
    const PointD at = PointPosition(m.object);
    const bool there =
        std::fabs(at.x - s.target.x) <= kArrivedDistance && std::fabs(at.y - s.target.y) <= kArrivedDistance;
    // While the path does not come near enough to the target, the motion keeps running with the
    // point at the nearest parameter.
    if (!there) return true;
  }
  // The first arrival after an aim runs one more step, in case the aim moves.
  if (s.aimedSinceArrival) {
    s.aimedSinceArrival = false;
    return true;
  }
  return false;
}

bool DestinationEnumerate(Motion& m, int32_t index, GObj** object, bool* valueFlag) {
  GObj* found = nullptr;
  int32_t at = 0;
  ForEachMoved(m, [&](GObj* moved) {
    // Index counts only the objects that move, from 0; past the last one the answer is false and
    // the outputs are untouched.
    if (at++ == index) found = moved;
  });
  if (!found) return false;
  *object = found;
  *valueFlag = IsValueObject(found);
  return true;
}

bool DestinationChanged(Motion& m, const GObj* object) {
  if (object == m.object || object == m.move.destination || (m.move.path && object == m.move.path)) return true;
  bool concerned = false;
  ForEachMoved(m, [&](GObj* moved) {
    if (moved == object) concerned = true;
    // A moved point that sits on a path is also concerned when that path changes.
    if (moved->kind == kPointKind && moved->constraint == kPointOnPathRow && FirstParent(moved) == object) {
      concerned = true;
    }
  });
  return concerned;
}

}  // namespace

MotionKind DestinationKind() {
  MotionKind k;
  k.init = &DestinationInit;
  k.start = &DestinationStart;
  k.speed = &DestinationSpeed;
  k.stop = &DestinationStop;
  k.hold = &DestinationHold;
  k.step = &DestinationStep;
  k.enumerate = &DestinationEnumerate;
  k.changed = &DestinationChanged;
  return k;
}

}  // namespace vgp
