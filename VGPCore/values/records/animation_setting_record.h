#pragma once
// The stored record of one animate-button target: eight words holding its
// mode, flags, speed, period and range. The settings model and the texts that
// describe a target both read it.

#include <cstdint>

namespace vgp {

struct AnimationSetting {
  uint32_t flags = 0;
  uint32_t speed = 0;  // packed: a point's speed, or a parameter's change per period in stored units
  uint32_t period = 0;
  uint32_t low = 0;
  uint32_t high = 0;
  uint32_t reserved[3] = {};
};
static_assert(sizeof(AnimationSetting) == 32);

namespace animation_flag {
inline constexpr uint32_t kModeShift = 28;
inline constexpr uint32_t kModeMask = 0x7u << kModeShift;
inline constexpr uint32_t kOnce = 1u << 31;
inline constexpr uint32_t kDiscrete = 1u << 27;
inline constexpr uint32_t kAngle = 1u << 26;
inline constexpr uint32_t kDistance = 1u << 25;
inline constexpr uint32_t kCustomSpeed = 1u << 24;
}  // namespace animation_flag

inline uint32_t AnimationModeOf(const AnimationSetting& s) {
  return (s.flags & animation_flag::kModeMask) >> animation_flag::kModeShift;
}

// The packed speeds of the slow, medium and fast classes.
inline constexpr double kAnimationSpeedClasses[3] = {1.0, 3.0, 5.0};
// 0..2 for the speed class whose packed speed equals the word exactly, else 3.
int32_t SpeedClassOf(uint32_t packedSpeed);

}  // namespace vgp
