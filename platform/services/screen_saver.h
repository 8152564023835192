#pragma once
// Whether the screen saver runs, which pauses the idle work (nothing is
// animated for nobody to see).

namespace vgp {

// True when the answer could be had, with it in running. The desktops this
// program runs on give no common answer, and a screen that is blanked does not
// hold the program back, so the answer is "not running".
bool QueryScreenSaverRunning(bool& running);

}  // namespace vgp
