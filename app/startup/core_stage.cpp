// Starting and stopping the core for the shell's start-up stages.

#include "app/startup/core_stage.h"

#include "VGPCore/construction/sketch/core_startup.h"

namespace vgp {

bool StartCoreStage() { return Core_Startup(); }
void StopCoreStage() { Core_Shutdown(); }
bool CoreStageRunning() { return CoreIsRunning(); }

}  // namespace vgp
