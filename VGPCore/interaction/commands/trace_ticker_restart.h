#pragma once
// Starting the sketch tick again where traces are on screen, so that a
// change of the trace preferences (fading on or off) reaches traces already
// drawn.

#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

// Starts the sketch's tick when it shows traces; nothing otherwise.
void RestartTraceTicker(Sketch* sketch);
// The same for every page of every open document.
void RestartAllTraceTickers();

}  // namespace vgp
