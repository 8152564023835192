#pragma once
// The core's staged start-up and its shutdown.
//
// The core is started once and stopped once per run of the program. Start-up
// runs in stages, counted as they complete; when a stage fails, the stages
// already reached are undone in reverse and the core is left as if start-up
// had never run, so that a later attempt starts from scratch. Shutdown first
// does what only a running core can (write the preferences when the user quit
// through the Quit command, release queued work, fonts and pictures), then
// undoes every stage in reverse.
//
// Main thread only. Documents, sketches, idle tasks and the worker pool exist
// only while the core runs.

#include <cstdint>
#include <functional>

#include "VGPCore/base/shared_data_table.h"

namespace vgp {

enum CoreStage : int32_t {
  kCoreStageReserves = 1,    // the memory reserves
  kCoreStageShutdownList,    // the shutdown-callback list, closed when undone
  kCoreStageStreamTable,     // the table of open streams
  kCoreStageTextDefaults,    // the default text encoding and the ellipsis text
  kCoreStageCustomColors,    // the 16 default custom colours
  kCoreStageStyleMetrics,    // style metrics at scale 1
  kCoreStagePreferences,     // defaults, the preferences file, the start-up counter
  kCoreStageViewMetrics,     // screen defaults of the view metrics
  kCoreStageStatusAndQuit,   // the status prompt and the quit request reset
  kCoreStagePrintScale,      // print scale 1
  kCoreStageTypeNames,       // the object-type name index
  kCoreStageSharedData,      // the picture table
  kCoreStageToolFolderScan,  // the custom-tool folder scan scheduled
  kCoreStageCount = kCoreStageToolFolderScan,
};

// True when the core is ready; false when a stage failed, with every stage
// reached undone. A core that runs already answers true at once.
bool Core_Startup();
// Stops a running core; does nothing when the core does not run. No core
// function may be called afterwards except Core_Startup.
void Core_Shutdown();

// Stages completed and not undone: kCoreStageCount while the core runs, 0
// before start-up, after a failed start-up and after shutdown.
int32_t CoreStagesReached();
bool CoreIsRunning();

// The picture table (the program's shared-data table); null while the core
// does not run.
SharedDataTable* CoreSharedDataTable();

// Test seam: asked before each stage starts; a true answer makes that stage
// fail as if its work could not be done. Null removes the hook.
using CoreStageFailureHook = std::function<bool(int32_t stage)>;
void SetCoreStageFailureHook(CoreStageFailureHook hook);

}  // namespace vgp
