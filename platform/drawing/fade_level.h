#pragma once
// How far fading objects are dimmed (0 none .. 20), and how long a drawing
// into a trace layer stays before it has faded. Process-wide, main thread
// only. The pace of the fading is the sketch ticker's.

#include <cstdint>

namespace vgp {

inline constexpr int32_t kMaxFadeLevel = 20;

// Levels outside 0..20 are held at the nearer end.
void SetFadeLevel(int32_t level);
int32_t GetFadeLevel();

// What a drawing into a trace layer sets the port's fade countdown to.
inline constexpr int32_t kTraceFadeSteps = 40;

}  // namespace vgp
