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

// A ghosted box (a button, table or picture drawn as a ghost) is drawn with
// the fade level at 15, so that what of it fades comes out at a quarter of
// its opacity; the level in force comes back when the scope ends.
inline constexpr int32_t kGhostFadeLevel = 15;
class GhostFadeScope {
 public:
  explicit GhostFadeScope(bool ghost) : ghost_(ghost), saved_(GetFadeLevel()) {
    if (ghost_) SetFadeLevel(kGhostFadeLevel);
  }
  ~GhostFadeScope() {
    if (ghost_) SetFadeLevel(saved_);
  }
  GhostFadeScope(const GhostFadeScope&) = delete;
  GhostFadeScope& operator=(const GhostFadeScope&) = delete;

 private:
  bool ghost_;
  int32_t saved_;
};

// What a drawing into a trace layer sets the port's fade countdown to.
inline constexpr int32_t kTraceFadeSteps = 40;
// What each fade step multiplies the trace layers' pixels by.
inline constexpr float kTraceFadeFactor = 0.9375f;

}  // namespace vgp
