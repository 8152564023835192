// The motion engine: the sketch's motions, their start, steps and stops.

#include "VGPCore/interaction/motion/motion_engine.h"

#include <algorithm>
#include <new>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/commands/motion_undo.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/buttons/running_buttons.h"
#include "VGPCore/interaction/drag/drag_records.h"
#include "VGPCore/interaction/drag/interactive_drag.h"
#include "VGPCore/interaction/drag/moving_set.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/platform_services.h"

namespace vgp {
namespace {

// Keeps the running motions of each sketch in a linked list hung on the sketch's ticker, and
// starts, steps, pauses and stops them through the slot functions of their kinds. Nearly
// everything acts on the current sketch, so a caller must make the right one current first.
// StepMotions advances the list on a tick and recomputes what moved. Stops asked for while the
// list is being walked only mark the motion, and the marked ones are freed when the depth counter
// is back at zero. The program-wide count and the activity bits are kept in step as motions come
// and go.
constexpr int32_t kPausedFlag = 0x1;

// What the engine keeps for a sketch, hung on its ticker while motions exist.
struct SketchMotions {
  // Newest motion first. While depth is above zero a pass holds pointers into this list, so
  // motions may be marked as stopping but not unlinked; deferred says that at least one is marked.
  Motion* head = nullptr;
  int32_t depth = 0;
  int32_t deferred = 0;
  int32_t frame = 0;
};

// Counts motions of all sketches except touch drags. It goes up when StartMotion links a motion
// and down when StopMotion really removes it, not when a stop is deferred.
int32_t g_programCount = 0;
int32_t g_globalFrame = 0;

SketchMotions* StateOf(Sketch* sketch, bool make) {
  // Null comes back without a sketch, when no state exists and make is false, or when memory is
  // short, so callers that pass true must check as well.
  if (!sketch) return nullptr;
  auto* state = static_cast<SketchMotions*>(sketch->ticker.motionList);
  if (!state && make) {
    void* memory = CoreAlloc(sizeof(SketchMotions));
    if (!memory) return nullptr;
    state = new (memory) SketchMotions();
    sketch->ticker.motionList = state;
  }
  return state;
}

SketchMotions* Current(bool make = false) { return StateOf(CurrentSketch(), make); }

// The state goes once the last motion has and nothing walks the list.
void DropStateWhenIdle(Sketch* sketch) {
  SketchMotions* state = StateOf(sketch, false);
  // A paused sketch keeps its state even with an empty list, which is why Command_PauseMotions
  // calls this again after clearing the flag.
  if (!state || state->head || state->depth > 0 || (sketch->ticker.motionFlags & kPausedFlag)) return;
  CoreFree(state);
  sketch->ticker.motionList = nullptr;
}

bool Paused() {
  const Sketch* sketch = CurrentSketch();
  return sketch && (sketch->ticker.motionFlags & kPausedFlag);
}

void SetPaused(bool paused) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  if (paused) {
    sketch->ticker.motionFlags |= kPausedFlag;
  } else {
    sketch->ticker.motionFlags &= ~kPausedFlag;
  }
}

bool AnyRunningKind(const SketchMotions* state) {
  for (const Motion* m = state ? state->head : nullptr; m; m = m->next) {
    // Touch drags do not count as running: they go on during a pause and have no part in the Stop
    // and Pause state.
    if (m->kind != kMotionTouchDrag) return true;
  }
  return false;
}

void EndButtonAction(Motion* m) {
  if (!m->startingButton) return;
  GObj* button = m->startingButton;
  // The link is cleared before the button is told, so a motion reports its end once, even when a
  // deferred stop passes here a second time. This balances the Button_BeginRun in StartMotion.
  m->startingButton = nullptr;
  Button_ActionDone(ButtonOf(button));
}

void InvalidateDriven(Motion* m) {
  // StepMotions calls this before the kind's step, while the driven objects still have their old
  // state. The enumerate slot is asked with rising indices until it answers false.
  const MotionKind& k = MotionKindOf(m->kind);
  if (!k.enumerate) return;
  GObj* object = nullptr;
  bool value = false;
  for (int32_t i = 0; k.enumerate(*m, i, &object, &value); ++i) {
    ++object->recomputeCount;
    InvalidateObject(object);
  }
}

// Whether an object of the moving set is selected; the walk costs what the
// step's recompute of the set does.
bool MovingSetReachesSelection(const Sketch* sketch) {
  if (!sketch->selectionHead || sketch->selectionHead == kNoLink) return false;
  size_t count = 0;
  GObj* const* objects = MovingSetObjects(&count);
  for (size_t i = 0; i < count; ++i) {
    // kNoLink marks an unselected object. A null nextSelected is the last object of the selection,
    // so it counts as selected here.
    if (objects[i]->nextSelected != kNoLink) return true;
  }
  return false;
}

void Unlink(SketchMotions* state, Motion* m) {
  for (Motion** at = &state->head; *at; at = &(*at)->next) {
    if (*at == m) {
      *at = m->next;
      break;
    }
  }
  // The caller still owns the motion and has to free it; only the list has forgotten it.
  m->next = kNotLinked;
}

// A bracket that defers stops while a pass walks the list.
class SteppingBracket {
 public:
  // Brackets nest, and only the outermost one carries out the stops. The sketch must still be
  // current when the bracket ends, because the flush looks the state up again through the current
  // sketch.
  SteppingBracket() : state_(Current(true)) {
    if (state_) ++state_->depth;
  }
  ~SteppingBracket() {
    if (!state_) return;
    if (--state_->depth == 0) FlushDeferredStops();
    // The flush may already have freed the state, so state_ is not touched after it and the state
    // is fetched afresh from the sketch.
    DropStateWhenIdle(CurrentSketch());
  }
  SteppingBracket(const SteppingBracket&) = delete;
  SteppingBracket& operator=(const SteppingBracket&) = delete;

 private:
  SketchMotions* state_;
};

}  // namespace

Motion* Motion_Create(int32_t kind, GObj* object, GObj* second, int32_t mode, double speed) {
  if (kind < 0 || kind >= kMotionKindCount || !object) return nullptr;
  // The memory comes from CoreAlloc with the constructor run in place, so a motion has to go back
  // through Motion_Free and not through delete. The motion is not in any list until StartMotion
  // takes it.
  void* memory = CoreAlloc(sizeof(Motion));
  if (!memory) return nullptr;
  Motion* m = new (memory) Motion();
  m->kind = kind;
  m->object = object;
  if (const auto init = MotionKindOf(kind).init) init(*m, second, kind, mode, 1, speed);
  return m;
}

void Motion_Free(Motion* motion) {
  if (!motion) return;
  motion->~Motion();
  CoreFree(motion);
}

Motion* MotionList() {
  const SketchMotions* state = Current();
  return state ? state->head : nullptr;
}

bool MotionsPaused() { return Paused(); }

int32_t RunningMotionCount() {
  int32_t count = 0;
  for (const Motion* m = MotionList(); m; m = m->next) count += m->kind != kMotionTouchDrag ? 1 : 0;
  return count;
}

int32_t ProgramRunningMotionCount() { return g_programCount; }

int32_t MotionFrameCounter() {
  const SketchMotions* state = Current();
  return state ? state->frame : 0;
}

Motion* FindMotionFor(const GObj* object, bool valueFlag) {
  for (Motion* m = MotionList(); m; m = m->next) {
    // A motion waiting for its deferred stop no longer owns its objects. Position and value are
    // looked up separately, so one object can be moved by one motion while another changes its
    // value.
    if (m->stopPending) continue;
    const MotionKind& k = MotionKindOf(m->kind);
    if (!k.enumerate) continue;
    GObj* driven = nullptr;
    bool value = false;
    for (int32_t i = 0; k.enumerate(*m, i, &driven, &value); ++i) {
      if (driven == object && value == valueFlag) return m;
    }
  }
  return nullptr;
}

// Takes ownership of the motion: on any error it is freed here and the caller must not use it
// again.
int32_t StartMotion(Motion* m, GObj* button, bool* newObjects) {
  if (newObjects) *newObjects = false;
  Sketch* sketch = CurrentSketch();
  SketchMotions* state = Current(true);
  if (!sketch || !state) {
    Motion_Free(m);
    return 100;
  }
  const bool front = CurrentIsFront();
  if (front) MarkCommandGroupsDirty(kMovingCommandGroups);
  m->held = 0;
  m->startingButton = button;
  m->isNew = 1;
  // The run is counted before the start slot is tried, so the error path below has to end the
  // button's action too.
  if (ButtonObject* b = ButtonOf(button)) Button_BeginRun(b);
  const MotionKind& k = MotionKindOf(m->kind);
  const int32_t result = k.start ? k.start(*m) : 0;
  if (result != 0) {
    EndButtonAction(m);
    Motion_Free(m);
    DropStateWhenIdle(sketch);
    return result;
  }
  // A motion it takes an object over from stops once the new one is linked,
  // so that the sketch's motion state lives on meanwhile.
  ++state->depth;
  if (k.enumerate) {
    GObj* object = nullptr;
    bool value = false;
    for (int32_t i = 0; k.enumerate(*m, i, &object, &value); ++i) {
      if (Motion* old = FindMotionFor(object, value)) {
        // A replacement inherits whether the old motion was new, so taking over an object that
        // already moved does not make it count as newly moving.
        m->isNew = old->isNew;
        StopMotion(old);
      } else if (newObjects) {
        *newObjects = true;
      }
    }
  }
  --state->depth;
  InvalidateMovingSet();
  // Tested before the motion is linked, so the bit is set only for the first ordinary motion. A
  // motion being taken over is still in the list and counts, as the bit is then already set.
  if (front && m->kind != kMotionTouchDrag && !AnyRunningKind(state)) SetActivity(activity::kMotionsRunning);
  m->next = state->head;
  state->head = m;
  // A motion started on an object the user is dragging waits for the drop.
  if (front && DragActiveIn(sketch) && TheInteractiveDrag().records) {
    HoldMotionsOfDragged(*TheInteractiveDrag().records);
  }
  StartSketchTicker(sketch);
  // The count rises before the replaced motions are flushed below. Taking over the only motion
  // goes 1, 2, 1 and never reaches zero, so the Stop command's state is not disturbed.
  if (m->kind != kMotionTouchDrag && g_programCount++ == 0) MarkCommandGroupDirty(kMotionCommandGroup);
  // When a pass further out is walking the list, the depth is not zero and the stops wait for the
  // end of that pass.
  if (state->depth == 0) FlushDeferredStops();
  return 0;
}

void StopMotion(Motion* m) {
  Sketch* sketch = CurrentSketch();
  SketchMotions* state = Current();
  if (!m || !state) return;
  // Inside a walk the motion is only marked and its button released at once. It stays linked and
  // allocated, so pointers held by the walk remain good until the flush.
  if (state->depth > 0) {
    m->stopPending = 1;
    state->deferred = 1;
    EndButtonAction(m);
    return;
  }
  const MotionKind& k = MotionKindOf(m->kind);
  if (k.stop) k.stop(*m);
  const bool front = CurrentIsFront();
  if (front) MarkCommandGroupsDirty(kCommandGroupsAfterMoving);
  if (m->kind != kMotionTouchDrag && --g_programCount == 0) MarkCommandGroupDirty(kMotionCommandGroup);
  InvalidateMovingSet();
  Unlink(state, m);
  EndButtonAction(m);
  Motion_Free(m);
  // With the last ordinary motion gone the pause is lifted as well; otherwise the next motion
  // started would stand still. A touch drag may still be in the list.
  if (!AnyRunningKind(state)) {
    SetPaused(false);
    if (front) {
      ClearActivity(activity::kMotionsRunning);
      ClearActivity(activity::kMotionsPaused);
      MarkCommandGroupDirty(kPauseCommandGroup);
    }
    MarkCommandGroupDirty(kMotionCommandGroup);
  }
  DropStateWhenIdle(sketch);
}

void FlushDeferredStops() {
  SketchMotions* state = Current();
  if (!state || !state->deferred) return;
  // Meant for depth zero, since StopMotion would otherwise just mark the motions again. The next
  // pointer is read before each stop because the stop frees the motion, and the last one may free
  // the state too.
  state->deferred = 0;
  Motion* m = state->head;
  while (m) {
    Motion* next = m->next;
    if (m->stopPending) StopMotion(m);
    m = next;
  }
}

void StopOneMotion(Motion* motion) {
  // The stop is deferred and then carried out as the bracket closes, so the motion is gone on
  // return unless an outer pass is still running.
  SteppingBracket bracket;
  StopMotion(motion);
}

void StopAllMotions() {
  SteppingBracket bracket;
  for (Motion* m = MotionList(); m; m = m->next) {
    if (!m->stopPending) StopMotion(m);
  }
}

void StopMotionsOfButton(GObj* button) {
  SteppingBracket bracket;
  for (Motion* m = MotionList(); m; m = m->next) {
    // A deferred stop clears startingButton, so a motion already stopped no longer matches the
    // button.
    if (m->startingButton == button && !m->stopPending) StopMotion(m);
  }
}

int32_t StepMotions() {
  Sketch* sketch = CurrentSketch();
  SketchMotions* state = Current();
  if (!sketch) return 0;
  EnsureMovingSet();
  if (!state || !state->head) return 0;
  bool runs = false;
  bool stopped = false;
  const bool paused = Paused();
  {
    SteppingBracket bracket;
    // Motions started during the pass are linked at the head, behind the walk, and take their
    // first step on the next tick.
    for (Motion* m = state->head; m;) {
      Motion* next = m->next;
      // Held motions are skipped along with their deadline check, so a motion that expires while
      // held ends only after its release. A pause stops all kinds but touch drags.
      if (!m->held && !m->stopPending && (!paused || m->kind == kMotionTouchDrag)) {
        const bool expired = m->hasDeadline && DeadlinePassed(m->deadline);
        InvalidateDriven(m);
        const MotionKind& k = MotionKindOf(m->kind);
        if (expired || !k.step || !k.step(*m)) {
          StopMotion(m);
          stopped = true;
        } else {
          runs = true;
        }
      }
      m = next;
    }
    // A motion's last step can still have changed its object, so the recompute also follows when
    // motions are only ending. It has to come before the bracket closes, as the flush invalidates
    // the moving set.
    if (runs || state->deferred) RecomputeMovingSet();
  }
  // A menu can open while motions run, so the selection's rules follow each
  // step that moved part of the selection; other steps leave the state task
  // idle.
  if (runs && CurrentIsFront() && MovingSetReachesSelection(sketch)) MarkCommandGroupDirty(kSelectionCommandGroup);
  if (runs || stopped) {
    // The bracket's end may have freed the state together with the last motion, so it is looked up
    // again.
    if (SketchMotions* still = Current()) ++still->frame;
    ++g_globalFrame;
  }
  if (runs) return 1;
  // A paused sketch keeps its tick although nothing moved.
  return Paused() ? 1 : 0;
}

namespace {

// The selected object's ancestors, entered through those that only follow
// what moves (states 1 to 3); those moved or changed by a motion (4 to 8)
// bring their motions.
void CollectThroughAncestors(GObj* object, int32_t stamp, Motion**& tail, int32_t& left) {
  std::vector<GObj*> pending{object};
  while (!pending.empty() && left > 0) {
    GObj* o = pending.back();
    pending.pop_back();
    // The stamp is shared by the whole selection, so an ancestor common to several selected
    // objects is entered once.
    if (o->visitStamp == stamp) continue;
    o->visitStamp = stamp;
    const int32_t state = o->motionState;
    if (state >= kMovingFunctionDefinition && state <= kMovingDriven) {
      size_t count = 0;
      GObj* const* parents = ParentsOf(o, &count);
      // Pushed in reverse, so that the first parent is the first one taken off the stack.
      for (size_t i = count; i-- > 0;) pending.push_back(parents[i]);
    } else if (state >= kMovedBox && state <= kMovedAndValueChanged) {
      for (const bool value : {true, false}) {
        Motion* m = FindMotionFor(o, value);
        // A link other than kNotLinked means the motion is already in the collected list; null is
        // the link of its last member.
        if (!m || m->kind == kMotionTouchDrag || m->collectedLink != kNotLinked) continue;
        m->collectedLink = nullptr;
        *tail = m;
        tail = &m->collectedLink;
        --left;
      }
    }
  }
}

}  // namespace

Motion* CollectMotions(bool selectedOnly) {
  EnsureMovingSet();
  Motion* head = nullptr;
  Motion** tail = &head;
  Sketch* sketch = CurrentSketch();
  int32_t left = 0;
  std::vector<Motion*> all;
  for (Motion* m = MotionList(); m; m = m->next) {
    // The links live in the motions themselves, so a second call destroys the list an earlier one
    // returned. Walk a list to its end before collecting again.
    m->collectedLink = kNotLinked;
    if (m->kind != kMotionTouchDrag) {
      all.push_back(m);
      ++left;
    }
  }
  if (!selectedOnly || !sketch) {
    // The list runs newest first; the collected list oldest first.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      (*it)->collectedLink = nullptr;
      *tail = *it;
      tail = &(*it)->collectedLink;
    }
    return head;
  }
  const int32_t stamp = ++sketch->visitStamp;
  for (GObj* s = sketch->selectionHead; s && s != kNoLink && left > 0; s = s->nextSelected) {
    CollectThroughAncestors(s, stamp, tail, left);
  }
  return head;
}

void SetMotionSpeed(bool selectedOnly, double value, bool relative) {
  // An absolute value counts in normal speeds of three units: with a unit of 1.188, a value of 2
  // gives 7.128. A relative value is passed on as a plain factor.
  const double speed = relative ? value : value * 3 * MotionSpeedUnit();
  for (Motion* m = CollectMotions(selectedOnly); m; m = m->collectedLink) {
    if (const auto slot = MotionKindOf(m->kind).speed) slot(*m, speed, relative);
  }
}

void ReverseMotions(bool selectedOnly) {
  for (Motion* m = CollectMotions(selectedOnly); m; m = m->collectedLink) {
    if (const auto slot = MotionKindOf(m->kind).reverse) slot(*m);
  }
}

void Command_StopMotions(int32_t flags) {
  Motion* collected = CollectMotions((flags & 2) != 0);
  std::vector<GObj*> toSelect;
  {
    // The bracket keeps stopped motions allocated, and the selection is changed only after it has
    // closed.
    SteppingBracket bracket;
    for (Motion* m = collected; m;) {
      Motion* next = m->collectedLink;
      if ((flags & 1) && IsDefinedAndShown(m->object)) toSelect.push_back(m->object);
      StopMotion(m);
      m = next;
    }
  }
  for (GObj* object : toSelect) {
    // An object both moved and changed in value can be listed twice; the test keeps it from being
    // added again.
    if (object->nextSelected == kNoLink) Selection_Add(object);
  }
}

void Command_PauseMotions() {
  const bool paused = !Paused();
  SetPaused(paused);
  if (paused) {
    SetActivity(activity::kMotionsPaused);
  } else {
    ClearActivity(activity::kMotionsPaused);
  }
  if (CurrentIsFront()) MarkCommandGroupsDirty(kMovingCommandGroups);
  DropStateWhenIdle(CurrentSketch());
}

void Command_StopAllSketches() {
  Sketch* previous = CurrentSketch();
  Host().ForEachOpenDocument(
      [](CoreDocument*, Sketch* sketch, intptr_t) {
        if (!sketch) return;
        // Stopping works on the current sketch, so each one is made current in turn and the
        // caller's is restored afterwards.
        SetCurrentSketch(sketch);
        Command_StopMotions(0);
      },
      0);
  SetCurrentSketch(previous);
}

bool GetMotionSpeedRange(bool selectedOnly, double* smallest, double* largest, bool* reversible) {
  *smallest = *largest = 0.0;
  *reversible = false;
  bool found = false;
  const double unit = 3 * MotionSpeedUnit();
  for (Motion* m = CollectMotions(selectedOnly); m; m = m->collectedLink) {
    if (m->kind == kMotionAlongPath || (m->kind == kMotionParameter && !m->parameter.random)) *reversible = true;
    // Motions with no speed are left out of the range but can still make it reversible. Without
    // any speed the answer is false and both ends stay 0.
    if (m->speed == 0) continue;
    const double factor = m->speed / unit;
    if (!found || factor < *smallest) *smallest = factor;
    if (!found || factor > *largest) *largest = factor;
    found = true;
  }
  return found;
}

void HoldMotionsOf(GObj* object) {
  for (Motion* m = MotionList(); m; m = m->next) {
    if (m->stopPending) continue;
    const MotionKind& k = MotionKindOf(m->kind);
    GObj* driven = nullptr;
    bool value = false;
    for (int32_t i = 0; k.enumerate && k.enumerate(*m, i, &driven, &value); ++i) {
      // Only motions that move the object are held; one that changes its value runs on during the
      // drag.
      if (driven == object && !value) {
        m->held = 1;
        if (k.hold) k.hold(*m, true);
        break;
      }
    }
  }
}

void HoldMotionsOfDragged(const DragRecords& records) {
  for (const DragRecord& record : records.records) {
    if (record.object && DragRecordMovesObject(record)) HoldMotionsOf(record.object);
  }
}

void ReleaseHeldMotions() {
  for (Motion* m = MotionList(); m; m = m->next) {
    if (!m->held || m->stopPending) continue;
    m->held = 0;
    if (const auto hold = MotionKindOf(m->kind).hold) hold(*m, false);
  }
}

void NotifyMotionsObjectChanged(GObj* object, bool otherKinds, bool parameterKind) {
  if (!MotionList()) return;
  {
    SteppingBracket bracket;
    for (Motion* m = MotionList(); m; m = m->next) {
      if (m->stopPending) continue;
      const bool relevant = m->kind == kMotionParameter ? parameterKind : otherKinds;
      const auto changed = MotionKindOf(m->kind).changed;
      if (relevant && changed && changed(*m, object)) {
        StopMotion(m);
      } else if (m->startingButton == object) {
        // The motion itself goes on; it only lets go of the button that is changing or going away.
        EndButtonAction(m);
      }
    }
  }
  EnsureMovingSet();
  if (object->motionState != 0) InvalidateMovingSet();
}

void SyncMotionActivityMask() {
  // Starting and stopping touch these bits only for the front sketch, so here both are rebuilt
  // from the current sketch's list. Paused is reported only while something runs.
  const bool running = AnyRunningKind(Current());
  const bool paused = running && Paused();
  const bool wasRunning = ActivityRunning(activity::kMotionsRunning);
  const bool wasPaused = ActivityRunning(activity::kMotionsPaused);
  if (running) {
    SetActivity(activity::kMotionsRunning);
  } else {
    ClearActivity(activity::kMotionsRunning);
  }
  if (paused) {
    SetActivity(activity::kMotionsPaused);
  } else {
    ClearActivity(activity::kMotionsPaused);
  }
  if (running != wasRunning || paused != wasPaused) {
    MarkCommandGroupsDirty(kMovingCommandGroups);
  }
}

int32_t MarkMotionObjects(bool onlyNew, GObj** first) {
  int32_t marked = 0;
  for (Motion* m = MotionList(); m; m = m->next) {
    if (m->stopPending || (onlyNew && !m->isNew)) continue;
    if (onlyNew) m->isNew = 0;
    const MotionKind& k = MotionKindOf(m->kind);
    GObj* object = nullptr;
    bool value = false;
    for (int32_t i = 0; k.enumerate && k.enumerate(*m, i, &object, &value); ++i) {
      int32_t state = object->motionState;
      if (value) {
        // An object can be both moved and changed by separate motions, so the marks combine in
        // either order: kValueChanged followed by a move gives kMovedAndValueChanged. Such an
        // object is counted twice in the result.
        state = (state == kMovedDirectly || state == kMovedBox) ? kMovedAndValueChanged : kValueChanged;
      } else if (state == kValueChanged) {
        state = kMovedAndValueChanged;
      } else if (state != kMovedAndValueChanged) {
        const ClassDescriptor* descriptor = KindDescriptorOf(object);
        state = descriptor && descriptor->isBoxObject ? kMovedBox : kMovedDirectly;
      }
      object->motionState = state;
      if (marked++ == 0 && first) *first = object;
    }
  }
  return marked;
}

}  // namespace vgp
