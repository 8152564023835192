// Playing a script into the front sketch.

#include "VGPCore/interaction/custom_tools/script_playback.h"

#include <memory>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/mark_defaults.h"
#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/step_animations.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/script_state.h"
#include "VGPCore/interaction/custom_tools/script_view_services.h"
#include "VGPCore/interaction/custom_tools/tool_application.h"
#include "VGPCore/interaction/custom_tools/tool_sketch_builder.h"
#include "VGPCore/interaction/custom_tools/tool_sketch_scope.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/platform_services.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int kMessageList = 9;
constexpr int kPlaybackTitle = 160;
constexpr int kStopForDeleteQuestion = 161;
constexpr int kUndefinedStepNotice = 162;
constexpr int32_t kIterationRuleKind = 14;
constexpr int32_t kIteratedImageKindHere = 15;
constexpr int32_t kIteratedRow = 106;
constexpr int32_t kSingleRefreshLimit = 100;
constexpr int32_t kSelectAllLimit = 99;
constexpr uint16_t kHiddenUndoName = 7;
constexpr int32_t kResultOkCode = 0;

GObj* ToolObject(const ScriptState& st, int32_t index) { return ToolObjectAt(st.script, index); }

// Maps the givens from the last to the first: a coordinate-system given takes
// the sketch's marked system, every other one the next selected object, the
// most recently selected first. False when no coordinate system can be had.
bool MapGivens(ScriptState& st) {
  Sketch* sketch = CurrentSketch();
  const ToolDefinitionData& data = st.script->toolDefinition;
  GObj* next = sketch->selectionHead;
  for (int32_t i = data.pairCount - 1; i >= 0; --i) {
    const GenusPair& given = data.genusPairs[i];
    const int32_t slot = given.object ? given.object->givenIndex : -1;
    if (slot < 0 || slot >= st.play.slotCount) return false;
    GObj* object = nullptr;
    if (given.genus == kCoordinateSystemGenus) {
      int32_t changed = 0;
      object = Marks_SystemToUse(&changed);
      if (!object) return false;
    } else {
      object = next;
      if (next) next = next->nextSelected;
      if (object) SetFlagMark(object, kFlagMarkScriptStep);
    }
    st.play.mapping[slot] = ToolMapping{object, kMappedSupplied};
  }
  return true;
}

void ReleaseMarks(ScriptState& st) {
  if (!st.play.mapping) return;
  for (int32_t i = 0; i < st.play.slotCount; ++i) {
    if (GObj* o = st.play.mapping[i].object) {
      ClearFlagMark(o, kFlagMarkScriptStep);
      o->toolStepMark = 0;
    }
  }
}

// Keeps the line of the step that comes next in sight, with its marks.
void ShowPlayPosition(const ScriptState& st) {
  if (const GObj* next = ToolObject(st, st.playPosition)) {
    if (const int32_t line = LineOfScriptObject(next); line > 0) ScriptView().ScrollStepIntoView(line);
  }
  ScriptView().UpdateStepControls();
}

void Refresh(ScriptState& st, bool single) {
  ShowPlayPosition(st);
  // Playback holds the program in its loop: the due idle work runs here, and
  // the background sketches' tick delay adapts to how late it ran.
  RunIdleTasksAdaptive();
  Host().FlushDirtyRegion(false);
  // A single step shows its derivatives exact at once; a run of all steps
  // leaves them to the end of playback.
  if (single) ToolApplication_RecomputeDerivatives(st.play);
}

// One step; false when playback stopped.
bool PlayOneStep(ScriptState& st, bool all) {
  if (st.playPosition > 0 && st.playPosition - 1 >= st.play.firstStep) {
    const GObj* previousSource = ToolObject(st, st.playPosition - 1);
    const ToolMapping& previous = st.play.mapping[st.playPosition - 1];
    if (previousSource && previousSource->visibility != kObjectShown && previous.object &&
        previous.flags != kMappedSupplied) {
      previous.object->toolStepMark = 1;
      InvalidateObject(previous.object);
    }
  }
  GObj* source = ToolObject(st, st.playPosition);
  if (!source) return false;
  Sketch* target = CurrentSketch();
  const int32_t mode = target->creationContext;
  target->creationContext = kCopyApplying;
  const int16_t visibility = source->visibility;
  source->visibility = kObjectShown;
  GObj* made = nullptr;
  // A point on a path starts from a fresh block, which stands at the path's
  // first defining point (on a circle, its centre): it is placed within the
  // window, as the tool applied by clicking places it.
  int32_t result = Tool_CopyObject(st.play, source, &made, true);
  source->visibility = visibility;
  target->creationContext = mode;
  uint16_t flags = 0;
  if (result == kResultOkCode && made) {
    flags = st.play.mapping[st.playPosition].flags;
    uint16_t creation = kCreatedNew;
    if (flags & kMappedSupplied) creation |= kReusedVisible;
    if (flags & kMappedReshown) creation |= kReshown;
    if (!RecordCreationUndo(made, true, creation)) {
      result = 100;
    } else if (flags == 0) {
      made->workLink = nullptr;
      RefreshRelatedObjects(made);
    }
  }
  if (result != kResultOkCode) {
    Error_Show(result, false);
    StopScriptPlayback(true, true, true);
    return false;
  }
  if (!(flags & kMappedSupplied) && made->kind != kIterationRuleKind) {
    if (made->kind == kIteratedImageKindHere || made->constraint == kIteratedRow) {
      RecomputeDependents(made);
    }
    RecomputeAndRedrawObject(made);
  }
  if (made->defined) {
    if (!(all && st.play.objectCount > kSelectAllLimit)) Selection_Add(made);
  } else if (!all && made->kind != kIterationRuleKind && !st.warned) {
    st.warned = true;
    Host().ShowMessageBoxTitled(kPlaybackTitle, GetListString(kMessageList, kUndefinedStepNotice), kMessageOk);
  }
  st.highlighted = made;
  ++st.playPosition;
  SetFlagMark(made, kFlagMarkScriptStep);
  return true;
}

}  // namespace

namespace {

// The last step's motions and redraws run out in the event loop's idle
// passes before playback stops; input arriving meanwhile stops it first, so
// that it acts on the result.
class PlaybackTail final : public StepAnimation {
 public:
  explicit PlaybackTail(Sketch* on) { sketch = on; }
  int32_t Step() override { return -1; }
  void End(bool finished) override {
    CurrentSketchScope scope(sketch);
    // A sketch going away keeps nothing: playback ends as a closing ends it.
    StopScriptPlayback(finished, finished, finished);
  }
};

}  // namespace

bool IsScriptPlaying() { return Script().state == kScriptPlaying; }

void StepScriptPlayback(bool all) {
  ScriptState& st = Script();
  if (!st.script) return;
  if (st.state == kScriptMatching) {
    RefreshGivenMatch();
    st.target = FrontSketch();
    if (st.state != kScriptMatching || !st.target || st.currentGiven != st.script->toolDefinition.pairCount) return;
    if (RefillMemoryReserve()) return;
    if (!ToolApplication_Init(st.play, st.script, false, true)) return;
    Sketch* previous = nullptr;
    SetCurrentSketch(st.target, &previous);
    if (!MapGivens(st)) {
      ReleaseMarks(st);
      ToolApplication_Free(st.play, false);
      Selection_Clear();
      SetCurrentSketch(previous);
      return;
    }
    SetCurrentSketch(previous);
    st.playPosition = st.play.givenCount;
    st.state = kScriptPlaying;
    st.warned = false;
    // The press that starts playback plays its first step as well.
  }
  if (st.state != kScriptPlaying) return;
  Sketch* previous = nullptr;
  SetCurrentSketch(st.target, &previous);
  int32_t batch = 1;
  int32_t sinceRefresh = 0;
  bool running = true;
  while (running && st.state == kScriptPlaying) {
    Selection_Clear();
    if (all && Host().PollUserInterrupt(kInterruptKey | kInterruptClick | kInterruptEscape)) all = false;
    if (!PlayOneStep(st, all)) break;
    const bool single = !all;
    if (single || st.playPosition < kSingleRefreshLimit || ++sinceRefresh >= batch) {
      Refresh(st, single);
      if (!single && st.playPosition >= kSingleRefreshLimit) {
        sinceRefresh = 0;
        ++batch;
      }
    }
    if (st.playPosition >= st.play.objectCount) {
      Host().FlushDirtyRegion(false);
      StartStepAnimation(std::make_unique<PlaybackTail>(st.target), static_cast<int32_t>(kPlaybackTailMs));
      break;
    }
    running = all;
  }
  SetCurrentSketch(previous);
}

void StopScriptPlayback(bool keep, bool reselect, bool recomputeDerivatives) {
  ScriptState& st = Script();
  if (st.state != kScriptPlaying) return;
  Sketch* previous = nullptr;
  Sketch* target = st.target;
  if (target) SetCurrentSketch(target, &previous);
  if (st.highlighted) st.highlighted = nullptr;
  if (target && st.lineHighlight) SetObjectDrawFlag(st.lineHighlight, kDrawFlagHighlighted, false);
  st.lineHighlight = nullptr;
  if (target && reselect) Selection_Clear();
  if (target && keep) {
    // The objects of the tool's hidden steps: hidden in one undo record of
    // their own, so that undo shows them again.
    GObj* chain = nullptr;
    GObj* last = nullptr;
    for (GObj* o = target->firstObject; o; o = o->nextInOrder) {
      if (o->toolStepMark == 0 || !HasFlagMark(o, kFlagMarkScriptStep)) continue;
      o->toolStepMark = 0;
      Selection_RemoveObject(o);
      o->workLink = nullptr;
      if (last)
        last->workLink = o;
      else
        chain = o;
      last = o;
    }
    if (chain) {
      UndoDescription description;
      description.nameCode = kHiddenUndoName;
      description.displayCode = kDisplayCodeFromSelection;
      RecordObjectChainUndo(description, kUndoHidden, chain, true);
    }
  }
  if (target && reselect) SelectNewResults(st.play);
  if (target) {
    ReleaseMarks(st);
    Marks_Unset(kFirstFlagMarkSlot + kFlagMarkScriptStep);
  }
  ToolApplication_Free(st.play, recomputeDerivatives);
  st.state = kScriptMatching;
  st.playPosition = 0;
  const bool front = target == FrontSketch();
  st.target = nullptr;
  if (target) SetCurrentSketch(previous);
  if (front && reselect) {
    SettleGivenMatch();
  } else if (front) {
    RefreshGivenMatch();
  }
  ScriptView().ScrollStepIntoView(1);
  ScriptView().UpdateStepControls();
}

int32_t OnPlaybackObjectChange(int32_t event, GObj* object) {
  ScriptState& st = Script();
  if (st.state != kScriptPlaying || !st.play.mapping) return 1;
  switch (event) {
    case 0:
      for (int32_t i = st.playPosition; i < st.play.slotCount; ++i) {
        if (st.play.mapping[i].object == object) st.play.mapping[i] = ToolMapping{};
      }
      if (st.lineHighlight == object) st.lineHighlight = nullptr;
      // Nor may the derivatives still to be derived again hold it.
      std::erase(st.play.created, object);
      return 1;
    case 1:
      StopScriptPlayback(false, false, false);
      return 0;
    case 2:
      while (st.playPosition > st.play.firstStep && st.play.mapping[st.playPosition].object != object) {
        --st.playPosition;
      }
      if (st.playPosition <= st.play.firstStep && st.play.mapping[st.playPosition].object != object) {
        StopScriptPlayback(false, false, false);
      } else {
        ShowPlayPosition(st);
      }
      return 0;
    case 3:
      ++st.playPosition;
      while (st.playPosition < st.play.objectCount && (st.play.mapping[st.playPosition].flags & kMappedSupplied)) {
        ++st.playPosition;
      }
      ShowPlayPosition(st);
      return 0;
    default:
      return 1;
  }
}

bool ConfirmStopPlaybackForDelete() {
  if (!IsScriptPlaying()) return true;
  const std::u16string question = GetListString(kMessageList, kStopForDeleteQuestion);
  if (!Host().ShowMessageBoxTitled(kPlaybackTitle, question, kMessageYesNo)) return false;
  StopScriptPlayback(true, false, false);
  return true;
}

}  // namespace vgp
