#pragma once
// What the balloons' own files share and nothing else calls.

#include "VGPCore/interaction/balloons/info_balloons.h"

namespace vgp {

// The overlay routine: the callout, then the caption in it.
void DrawInfoBalloonOverlay(const SketchOverlay& overlay, GraphicsPort& port);
// Every balloon but `keep` starts fading (idle ones) or becomes idle (pinned ones).
void ScheduleFadeExcept(InfoBalloon* keep);
// The hidden marker's check box: the object stays shown after the balloon
// (or no longer does), as one undo step.
void ToggleShownForGood(InfoBalloon* balloon, HotLink* link);

}  // namespace vgp
