#pragma once
// The moving-object set of the current sketch: the objects that a drag or a
// motion moves directly, each with how it moves, followed in construction
// order by every object that depends on a moving one, each with how it must
// be recomputed (GObj::motionState, MovingState). Built once when something
// starts to move and reused by every tick until what shapes it changes, so
// that a tick costs what moves rather than what the sketch holds.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Every listed object back to state 0, the list emptied, the set stale.
void InvalidateMovingSet();
// Rebuilds the set when it is stale or objects were added or removed since.
void EnsureMovingSet();
// Builds the set from the drag under way in the front sketch (with onlyNew,
// only when the drag is new, which it then no longer is). When the objects
// moved directly are known, the build visits them and what depends on them
// only, unless they reach a large share of the sketch; objects that motions
// move are found through their states, over the whole construction order.
// Either way no object outside the set may carry a moving state when the
// build starts, except those moved directly.
void BuildMovingSet(bool onlyNew);
// An object's moving state before a change, to be put back.
struct MotionStateWas {
  GObj* object = nullptr;
  int32_t state = 0;
};
struct DragRecords;
// Gives the objects the states the build would give them for a drag of the
// records alone (no motion), without the set, for drawing what does not move
// before that drag begins: objects receives the members in construction
// order, changed every state replaced, first to last, which the caller puts
// back from the last. False, with nothing changed, when memory is short.
bool MarkMovingSetOf(const DragRecords& records, std::vector<GObj*>& objects, std::vector<MotionStateWas>& changed);
// How the build finds the objects that depend on the moved ones: by their
// share of the sketch, always from the moved objects' descendants, or always
// by the walk over the whole construction order. The last two are for tests
// that compare the ways.
enum class BuildMode { kAuto, kDescendants, kWalk };
void SetMovingSetBuildMode(BuildMode mode);
// Recomputes every object of the set in order and makes the changed areas
// dirty.
void RecomputeMovingSet();
// The set as built: its objects in construction order.
GObj* const* MovingSetObjects(size_t* count);
// Marks the objects that motions move (only new motions' with onlyNew) and
// answers how many; first receives the first one when asked.
using MotionObjectMarker = int32_t (*)(bool onlyNew, GObj** first);
void SetMotionObjectMarker(MotionObjectMarker marker);
// Gives RecordMotionUndo the set's builder, its objects and its invalidation.
void InstallMovingSetRoutines();

}  // namespace vgp
