#pragma once
// The event by which a field asks its dialog to apply the edit at once (the
// dialog saves its controls and runs its completion callback, so the sketch
// follows each keystroke). It is sent, not posted: the field waits for the
// dialog to finish before it goes on.

#include <QEvent>

namespace vgp {

QEvent::Type LiveUpdateEventType();

}  // namespace vgp
