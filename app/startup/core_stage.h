#pragma once
// The core's stage of the program's start-up, reached without the core's
// headers: they name record fields that Qt defines as macros, so the Qt code
// of the shell asks through here.

namespace vgp {

bool StartCoreStage();
void StopCoreStage();
bool CoreStageRunning();

}  // namespace vgp
