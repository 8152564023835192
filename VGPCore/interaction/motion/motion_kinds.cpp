// The table of motion kinds, the speed unit and the motions' generator.

#include <algorithm>
#include <array>
#include <cmath>

#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/interaction/motion/motion.h"
#include "VGPCore/interaction/motion/motion_kind_slots.h"

namespace vgp {
namespace {

constexpr double kDefaultSpeedUnit = 1.188;
constexpr double kSlowestSpeed = 0.00003;
constexpr double kFastestSpeed = 30000.0;
// Any fixed start serves; the motions' draws repeat from it.
constexpr uint32_t kInitialSeed = 0x2545F491u;

// Motions draw from a generator of their own, so that what else draws random
// numbers (random points, new page ids) never changes how motions run.
uint32_t g_seed = kInitialSeed;

const std::array<MotionKind, kMotionKindCount>& Table() {
  static const std::array<MotionKind, kMotionKindCount> table = {
      AlongPathKind(),   RandomWalkKind(), RandomJumpsKind(), UnitPointKind(),
      DestinationKind(), ParameterKind(),  TouchDragKind(),
  };
  return table;
}

}  // namespace

const MotionKind& MotionKindOf(int32_t kind) {
  static const MotionKind none;
  return kind >= 0 && kind < kMotionKindCount ? Table()[static_cast<size_t>(kind)] : none;
}

double MotionSpeedUnit() {
  // The user's speed from the preferences; a record that never had one, or
  // holds no usable number, moves at the default.
  const double unit = GlobalPreferences().motionSpeed;
  return std::isfinite(unit) && unit > 0 ? unit : kDefaultSpeedUnit;
}

double ClampMotionSpeed(double speed) {
  const double unit = MotionSpeedUnit();
  return std::clamp(speed, kSlowestSpeed * unit, kFastestSpeed * unit);
}

int32_t MotionRandom() {
  g_seed = g_seed * 1103515245u + 12345u;
  return static_cast<int32_t>((g_seed >> 16) & 0x7FFF);
}

void SetMotionRandomSeed(uint32_t seed) { g_seed = seed; }
uint32_t MotionRandomSeed() { return g_seed; }

}  // namespace vgp
