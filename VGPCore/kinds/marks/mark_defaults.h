#pragma once
// What new marks receive when their construction gives no parameters: the
// stroke count and flags of angle marks, and the count, style, direction and
// reserved word of tick marks. The marker tool and the mark-style command
// change them; holding Shift leaves them as they were.

#include <cstdint>

#include "VGPCore/kinds/marks/angle_mark.h"
#include "VGPCore/kinds/marks/tick_mark.h"

namespace vgp {

AngleMarkParameters& AngleMarkDefaults();
TickMarkParameters& TickMarkDefaults();
// Both back to a count of 1, no arrow, strokes pointing towards growing t.
void ResetMarkDefaults();

// The modifier bits that keep a choice from becoming the default (Shift and
// its companions).
inline constexpr uint32_t kKeepDefaultModifiers = 0x123;
inline bool ChangesMarkDefaults(uint32_t modifiers) { return (modifiers & kKeepDefaultModifiers) == 0; }

}  // namespace vgp
