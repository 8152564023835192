#pragma once
// The running buttons: run counts raised while a button's action goes on and
// passed up the chain links to the presentations that run them, and the
// sketch's list of buttons that wait for a deadline (presentations between
// steps, or before they stop) or play a sound, which the sketch tick advances.

#include <cstdint>

#include "VGPCore/kinds/buttons/button_object.h"

namespace vgp {

// The sketch the button belongs to: its running list and the arena of its
// lists, whichever page is current.
Sketch* Button_Home(const ButtonObject* button);
// Raises the run count, redrawing the button when it starts to run.
void Button_BeginRun(ButtonObject* button);
// An action the button started has ended.
void Button_ActionDone(ButtonObject* button);
// Appends the button to the running list, due `tenths` tenths of a second
// from now (at once for 0), and starts the sketch tick.
void Button_Schedule(ButtonObject* button, int32_t tenths);
void Button_LeaveRunning(ButtonObject* button);
bool Button_IsListed(const ButtonObject* button);
// The head of the current sketch's running list.
ButtonObject* RunningButtons();
// One pass over the running list, from the sketch tick.
void Buttons_Tick();
// The button is destroyed or leaves its sketch: nothing may run under it.
void Button_Stop(GObj* button);
// Every playing sound button of the current sketch stops; answers whether
// one played.
bool SoundButtons_StopAll();

// The children (parents in list order) of a presentation.
size_t Presentation_ChildCount(const ButtonObject* presentation);
ButtonObject* Presentation_Child(const ButtonObject* presentation, size_t index);
bool Presentation_IsSequence(const ButtonObject* presentation);
int32_t Presentation_EndMode(const ButtonObject* presentation);

}  // namespace vgp
