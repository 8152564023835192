// The balloons' answers to the sketch tick, to the end of a sketch's
// interaction and to stopping the pop-up activity.

#include "VGPCore/construction/sketch/sketch_view_services.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/balloons/info_balloons.h"

namespace vgp {

namespace {

// Stopping the pop-ups lets every balloon fade out.
void StopPopups(uint16_t) { FadeOutBalloons(false); }

}  // namespace

void InstallInfoBalloons() {
  SetInfoBalloonRoutines(InfoBalloonRoutines{&TickInfoBalloons, &FreeSketchBalloons});
  SetActivityStopRoutine(activity::kPopups, &StopPopups);
}

void RemoveInfoBalloons() {
  SetInfoBalloonRoutines(InfoBalloonRoutines{});
  SetActivityStopRoutine(activity::kPopups, nullptr);
}

}  // namespace vgp
