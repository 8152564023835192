// Creating and destroying sketches, switching the current sketch and pacing the idle pass.

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/dirty_areas.h"

#include <new>
#include <string>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/construction/sketch/step_animations.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

// At first the whole plane is dirty.
constexpr Rect16 kWholePlane{-32640, -32640, 32639, 32639};
// 32767 on both axes lies beyond the 32639 edge of kWholePlane, so this value cannot be mistaken
// for a point inside that plane.
constexpr SketchPoint kNoPastePosition{0x7fff, 0x7fff};
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPixelUnitDistance = 100.0;

// The static template copied into every new sketch's parameter defaults (the
// translation mode 1 says no vector is marked); the marks and the
// transformation dialogs keep the words afterwards.
constexpr ParameterDefaults kParameterDefaultsTemplate{
    {0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}, 1, 0, {0, 0}, 0, {0, 0},
};

using sketch_detail::g_currentSketch;
// Follows the document of g_currentSketch. It is read when the sketch is switched, so a sketch's
// document pointer has to be set before the sketch is made current.
CoreDocument* g_currentDocument = nullptr;
Sketch* g_frontSketch = nullptr;
CoreDocument* g_frontDocument = nullptr;
// Kept rather than compared on demand, so each change of the current or the front sketch has to
// bring it up to date.
bool g_currentIsFront = false;
// One delay shared by all sketches, in milliseconds. It moves in steps of 30 up and 15 down and
// never drops below 0.
int32_t g_idleDelay = 0;
bool g_lateTick = false;

// The length of one unit of the global distance unit in pixels; 100 for
// pixels, and also for a unit out of range or whose length was never derived,
// so that a damaged preference never gives a zero default distance.
double GlobalUnitLength() {
  const PreferencesRecord& prefs = GlobalPreferences();
  const int32_t unit = prefs.sketch.distanceUnit;
  // The range test comes first because unit indexes pixelsPerUnit. The negated comparison also
  // catches a NaN, which a plain test for <= 0.0 would let through.
  if (unit <= 0 || unit > 2 || !(prefs.pixelsPerUnit[unit] > 0.0)) return kPixelUnitDistance;
  return prefs.pixelsPerUnit[unit];
}

size_t TextLength(const char16_t* text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

}  // namespace

// --- life cycle ------------------------------------------------------------------

Sketch* Sketch_Create(CoreDocument* document) {
  void* memory = CoreAlloc(sizeof(Sketch), kAllocNoReserves);
  PointerListArena* arena = nullptr;
  // Both allocations are made before the record is constructed, so a failure of either has only
  // raw memory to give back.
  if (!memory || !PointerListArena_Create(&arena)) {
    CoreFree(memory);
    return nullptr;
  }
  Sketch* sketch = new (memory) Sketch{};
  // A new sketch is not current, so its arena starts out parked; SetCurrentSketch moves it to the
  // global when the sketch is first made current.
  sketch->parkedArena = arena;
  sketch->preferences = GlobalPreferences().sketch;
  sketch->traceArea = kEmptyRect16;
  sketch->drawingRegion = kEmptyRect16;
  SetDirtyArea(sketch, kWholePlane);

  sketch->parameterDefaults = kParameterDefaultsTemplate;
  // Read once, at creation: the two default distances use the global unit as it is now, 100 pixels
  // each when GlobalUnitLength falls back.
  const double unit = GlobalUnitLength();
  sketch->parameterDefaults.distances[0] = unit;
  sketch->parameterDefaults.distances[1] = unit;
  sketch->parameterDefaults.angles[0] = kHalfPi;
  sketch->parameterDefaults.angles[1] = kHalfPi;
  sketch->parameterDefaults.scalars[0] = 1.0;
  sketch->parameterDefaults.scalars[1] = 2.0;

  // The idle scheduler hands back only the task, so SketchTick finds its sketch through this
  // pointer.
  sketch->ticker.owner = sketch;
  sketch->printSetup.scalePercent = 100.0;
  sketch->printSetup.fitToPage = 0;
  sketch->printSetup.extentOption = 1;
  sketch->lastPastePosition = kNoPastePosition;

  SketchServicesInUse().InitAutoLabelSequences(sketch);
  sketch->observers = nullptr;
  sketch->popupControls = nullptr;
  sketch->activePopupControl = nullptr;
  sketch->customTransformations = nullptr;
  sketch->document = document;
  return sketch;
}

void Sketch_Destroy(Sketch* sketch) {
  if (!sketch) return;
  SketchServices& services = SketchServicesInUse();
  const bool wasFront = sketch == g_frontSketch;
  Sketch* remembered = nullptr;
  // The sketch is made current because its arena must be the one in the global when
  // PointerListArena_Free runs. If it was current already, remembered stays null and no sketch is
  // current at the end.
  if (sketch != g_currentSketch) SetCurrentSketch(sketch, &remembered);
  DropStepAnimationsOf(sketch);
  DropSpatialIndex(sketch);

  services.ShutdownSketchInteraction(sketch);
  services.ClearUndoHistory(sketch);
  for (GObj* object = sketch->lastObject; object;) {
    // The link is read before the object is destroyed, since it cannot be relied on afterwards.
    // Both null and kNoLink end the walk, which runs from the newest object to the oldest.
    GObj* previous = object->previousInOrder == kNoLink ? nullptr : object->previousInOrder;
    services.DestroyObject(object);
    object = previous;
  }
  // Cleared before the observers are told, so that none of them can reach a destroyed object
  // through the sketch's order.
  sketch->firstObject = nullptr;
  sketch->lastObject = nullptr;
  sketch->linkedObjects = 0;
  ObserverList_Notify(&sketch->observers, sketch, kObserverDestroyed);
  ObserverList_Close(&sketch->observers);

  PointerListArena_Free();
  sketch->parkedArena = nullptr;
  CoreFree(sketch->title);
  sketch->title = nullptr;
  CoreFree(sketch->toolDefinition.givens);
  CoreFree(sketch->toolDefinition.genusPairs);
  CoreFree(sketch->toolDefinition.comment);
  sketch->toolDefinition = ToolDefinitionData{};
  CoreFree(sketch->movingSet.objects);
  sketch->movingSet = MovingSet{};

  // The globals are reset by hand: SetCurrentSketch would swap the arena out and store it in the
  // dying sketch.
  g_currentIsFront = false;
  g_currentSketch = nullptr;
  g_currentDocument = nullptr;
  if (wasFront) {
    // The dying sketch must not be made current again to end its tool
    // tracking: its objects and its arena are gone.
    g_frontSketch = nullptr;
    g_frontDocument = nullptr;
    ActivateCurrentSketch();
  }
  // With null remembered this still matters after ActivateCurrentSketch, which leaves
  // g_currentIsFront true; the call sets it back to false.
  if (remembered != sketch || wasFront) SetCurrentSketch(remembered);

  // The record was built by placement new in CoreAlloc memory, so it is destructed explicitly and
  // then freed, rather than deleted.
  sketch->~Sketch();
  CoreFree(sketch);
}

// The old title is freed before the text is read, so the text must not be the sketch's own title.
// Null text just removes the title. The script view is told in every case, also when the copy
// fails.
int32_t Sketch_SetTitle(const char16_t* text, Sketch* sketch) {
  CoreFree(sketch->title);
  sketch->title = nullptr;
  int32_t result = 0;
  if (text) {
    const size_t length = TextLength(text);
    // The terminator is allocated and copied too: a title of 2 units takes 3 units, 6 bytes.
    auto* copy = static_cast<char16_t*>(CoreAlloc((length + 1) * sizeof(char16_t)));
    if (copy) {
      std::char_traits<char16_t>::copy(copy, text, length + 1);
      sketch->title = copy;
    } else {
      result = kErrOutOfMemory;
    }
  }
  SketchServicesInUse().UpdateScriptViewTitle(sketch);
  return result;
}

// --- the current and front sketch ----------------------------------------------------

void SetCurrentSketch(Sketch* sketch, Sketch** previous) {
  // Filled in even when nothing changes, so a caller can restore the previous sketch without
  // checking whether a switch took place.
  if (previous) *previous = g_currentSketch;
  if (sketch == g_currentSketch) {
    if (!sketch) g_currentIsFront = false;
    return;
  }
  Sketch* old = g_currentSketch;
  g_currentSketch = sketch;
  g_currentDocument = sketch ? sketch->document : nullptr;
  g_currentIsFront = sketch != nullptr && sketch == g_frontSketch;
  // An arena is either in the global or parked, never both. Going from A to B, the swap installs
  // B's arena and returns A's; B's parked pointer is then cleared and A's set. The swap must come
  // before the clearing, which would otherwise lose B's arena.
  PointerListArena* held = PointerListArena_Swap(sketch ? sketch->parkedArena : nullptr);
  if (sketch) sketch->parkedArena = nullptr;
  if (old) old->parkedArena = held;
}

void ActivateCurrentSketch() {
  SketchServices& services = SketchServicesInUse();
  services.RaiseStatusPromptGeneration();
  std::u16string prompt;
  if (services.TakePendingStatusPrompt(prompt)) Host().SetStatusText(prompt);

  // Tool tracking ends in whichever sketch is current, so the outgoing front sketch is made
  // current for that one call. This has to happen before g_frontSketch is overwritten below.
  if (g_frontSketch && g_frontSketch != g_currentSketch) {
    Sketch* saved = nullptr;
    SetCurrentSketch(g_frontSketch, &saved);
    services.EndToolTracking(0);
    SetCurrentSketch(saved);
  }

  services.RefreshMotionControllerFlags();
  services.StopActivitiesExcept(6);

  g_frontSketch = g_currentSketch;
  g_frontDocument = g_currentSketch ? g_currentSketch->document : nullptr;
  // Replaces the due time that the last tick computed, which may include the extra delay of a
  // background sketch, so the new front sketch does not wait it out.
  if (g_currentSketch && g_currentSketch->ticker.task.active) {
    g_currentSketch->ticker.task.period = kSketchTickPeriodMs;
    g_currentSketch->ticker.task.due = 0;
  }
  // Set directly, because the last switch compared the sketch with the old front sketch. It
  // becomes true even when no sketch is current.
  g_currentIsFront = true;
  services.SyncMotionActivity();
  for (int32_t group = 1; group <= 16; ++group) services.MarkCommandGroupDirty(group);
  services.RemoveSelectionAnalysisTask();
}

// The pointer leads to the live record, not a copy: writing through it changes the sketch's own
// preferences, or the global ones for a tool or script definition.
SketchDefaults* GetCurrentPreferences() {
  if (!g_currentSketch) return nullptr;
  if (g_currentSketch->toolDefinition.givenCount > 0) return &GlobalPreferences().sketch;
  return &g_currentSketch->preferences;
}

// The flag is cleared first, so it reports only ticks of this pass. Late passes raise the delay 0,
// 30, 60; passes in time lower it 60, 45, 30. The ceiling is tested before the step, so 240 still
// goes to 270, and no further.
int32_t RunIdleTasksAdaptive() {
  g_lateTick = false;
  const int32_t remaining = SketchServicesInUse().RunDueIdleTasks();
  if (g_lateTick) {
    if (g_idleDelay < kIdleDelayCeilingMs) g_idleDelay += kIdleDelayStepUpMs;
  } else if (g_idleDelay > 0) {
    g_idleDelay = g_idleDelay > kIdleDelayStepDownMs ? g_idleDelay - kIdleDelayStepDownMs : 0;
  }
  return remaining;
}

CoreDocument* CurrentDocument() { return g_currentDocument; }
Sketch* FrontSketch() { return g_frontSketch; }
CoreDocument* FrontDocument() { return g_frontDocument; }
bool CurrentIsFront() { return g_currentIsFront; }
int32_t IdleDelay() { return g_idleDelay; }
void SetLateTickFlag() { g_lateTick = true; }
bool LateTickFlag() { return g_lateTick; }

}  // namespace vgp
