// Starting the core in stages, undoing them when one fails, and shutting it down.

#include "VGPCore/construction/sketch/core_startup.h"

#include <utility>

#include "VGPCore/base/colour_utils.h"
#include "VGPCore/base/core_allocator.h"
#include "VGPCore/base/deferred_callbacks.h"
#include "VGPCore/base/shutdown_callbacks.h"
#include "VGPCore/construction/sketch/core_lifecycle_services.h"
#include "VGPCore/construction/sketch/output_scale_state.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/preferences_storage.h"
#include "VGPCore/construction/sketch/quit_request.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/construction/sketch/worker_pool.h"
#include "VGPCore/text/styled/boxed_caption.h"
#include "platform/services/code_page_table.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

constexpr int32_t kAllPreferences = 1;

int32_t g_stagesReached = 0;
SharedDataTable* g_sharedData = nullptr;
// Whether the stream table belongs to this core: a table that existed before a
// start-up that then failed is left to its owner.
bool g_ownsStreamTable = false;
CoreStageFailureHook g_failureHook;

CoreLifecycleServices& Services() { return CoreLifecycleServicesInUse(); }

void NothingToUndo() {}

bool StartReserves() {
  // A reserve that cannot be had is simply missing: the allocator copes, and
  // the gate before each action tries again.
  AllocateMemoryReserves();
  return true;
}
void StopReserves() { FreeMemoryReserves(); }

void TearDownWorkers(void*, void*, int32_t) { WorkerPool_Teardown(); }

// The worker pool starts its threads lazily, but every one of them must be
// joined before the core goes; its teardown is the first shutdown callback
// and so runs last.
bool StartShutdownList() { return AddShutdownCallback(nullptr, TearDownWorkers) != nullptr; }
void StopShutdownList() { CloseShutdownCallbacks(); }

bool StartStreamTable() {
  g_ownsStreamTable = false;
  if (Services().StreamTableExists()) return true;
  if (!Services().CreateStreamTable()) return false;
  g_ownsStreamTable = true;
  return true;
}
void StopStreamTable() {
  if (g_ownsStreamTable) Services().FreeStreamTable();
  g_ownsStreamTable = false;
}

// Boxed captions are filled with the current sketch's second scheme colour.
bool CurrentSketchSecondColor(ColorRef* color) {
  const Sketch* sketch = CurrentSketch();
  if (!sketch) return false;
  *color = sketch->preferences.colorScheme[kSchemeSecondColor];
  return true;
}

bool StartTextDefaults() {
  SetDocumentDefaultEncoding(GetDefaultTextEncoding());
  SetMfsSketchFillSource(CurrentSketchSecondColor);
  return true;
}

bool StartCustomColors() {
  SetCustomColors(MakeDefaultCustomColors());
  return true;
}
void StopCustomColors() { SetCustomColors(nullptr); }

bool StartStyleMetrics() {
  Services().ScaleStyleMetrics(1.0);
  return true;
}

bool StartPreferences() {
  PreferencesRecord& prefs = GlobalPreferences();
  PreferencesStorage& storage = PreferencesStorageInUse();
  storage.SetDefaults(prefs, kAllPreferences);
  storage.Read(prefs);  // a missing or unreadable file leaves the defaults
  ++prefs.startCount;
  return true;
}

bool StartViewMetrics() { return SetDefaultViewMetrics() != 0; }

bool StartStatusAndQuit() {
  Services().ResetStatusPrompt();
  ResetQuitRequest();
  return true;
}
void StopStatusAndQuit() { Services().FreeStatusPromptText(); }

bool StartPrintScale() {
  // The printing model lays out with no sketch here: the screen state.
  ResetOutputScale();
  Services().ResetPrintScale();
  return true;
}

bool StartTypeNames() {
  Services().InitTypeNameTable();
  return true;
}

bool StartSharedData() {
  const SharedDataRoutines routines = Services().PictureTableRoutines();
  g_sharedData = SharedDataTable_Create(routines.equal, routines.hash, routines.free);
  return g_sharedData != nullptr;
}
void StopSharedData() {
  SharedDataTable_Destroy(g_sharedData);
  g_sharedData = nullptr;
}

bool StartToolFolderScan() {
  Services().ScheduleToolFolderScan(0);
  return true;
}

struct StageStep {
  bool (*start)();
  void (*undo)();
};

// Indexed by stage - 1.
constexpr StageStep kStages[kCoreStageCount] = {
    {StartReserves, StopReserves},           {StartShutdownList, StopShutdownList},
    {StartStreamTable, StopStreamTable},     {StartTextDefaults, NothingToUndo},
    {StartCustomColors, StopCustomColors},   {StartStyleMetrics, NothingToUndo},
    {StartPreferences, NothingToUndo},       {StartViewMetrics, NothingToUndo},
    {StartStatusAndQuit, StopStatusAndQuit}, {StartPrintScale, NothingToUndo},
    {StartTypeNames, NothingToUndo},         {StartSharedData, StopSharedData},
    {StartToolFolderScan, NothingToUndo},
};

void UndoStagesReached() {
  while (g_stagesReached > 0) {
    const int32_t stage = g_stagesReached--;
    kStages[stage - 1].undo();
  }
}

}  // namespace

bool Core_Startup() {
  if (CoreIsRunning()) return true;
  g_sharedData = nullptr;
  for (int32_t stage = 1; stage <= kCoreStageCount; ++stage) {
    const bool refused = g_failureHook && g_failureHook(stage);
    if (refused || !kStages[stage - 1].start()) {
      UndoStagesReached();
      return false;
    }
    g_stagesReached = stage;
  }
  // From here on the running core owns the stream table, whoever made it.
  g_ownsStreamTable = true;
  return true;
}

void Core_Shutdown() {
  if (!CoreIsRunning()) return;
  CoreLifecycleServices& services = Services();
  // Only the Quit command asks for this; a failed write keeps the old file.
  if (CurrentQuitRequest().writePreferences != 0) PreferencesStorageInUse().Write(GlobalPreferences());
  FlushDeferredCallbacks();
  services.CloseRecentFontObservers();
  services.FreePictureRegistry();
  services.FreeMenuItemBindings();
  UndoStagesReached();
}

int32_t CoreStagesReached() { return g_stagesReached; }
bool CoreIsRunning() { return g_stagesReached == kCoreStageCount; }
SharedDataTable* CoreSharedDataTable() { return g_sharedData; }

void SetCoreStageFailureHook(CoreStageFailureHook hook) { g_failureHook = std::move(hook); }

}  // namespace vgp
