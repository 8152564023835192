#pragma once
// The keys of the keyboard that the sketch takes as navigation keys, turned
// into the core's key codes and handed to its keyboard input.

#include <Qt>
#include <cstdint>

namespace vgp {

// The core's code of a key with its modifiers; 0 when it is no navigation
// key. Alt goes only with the arrows, Ctrl only with Left and Right; any
// other key with Alt or Ctrl held is none. Shift-Tab arrives as Backtab.
uint16_t NavigationKeyCode(int key, Qt::KeyboardModifiers modifiers);

// With the front sketch: the key to the core's key handler, Shift passed on.
// True when the core took it.
bool TranslateNavigationKey(int key, Qt::KeyboardModifiers modifiers);

}  // namespace vgp
