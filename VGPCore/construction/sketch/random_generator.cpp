// The core's one pseudo-random generator and its seeds.

#include "VGPCore/construction/sketch/random_generator.h"

#include "platform/services/platform_services.h"

namespace vgp {

namespace {

// Main thread only, like every caller; a guard would only hide a misuse.
uint32_t gSeed = kInitialRandomSeed;

}  // namespace

int32_t Random_Next() {
  gSeed = gSeed * 1103515245u + 12345u;
  return static_cast<int32_t>((gSeed >> 16) & 0x7fffu);
}

double Random_NextFraction() { return Random_Next() / static_cast<double>(kRandomMax); }

uint32_t Random_GetSeed() { return gSeed; }

void Random_SetSeed(uint32_t seed) { gSeed = seed; }

void Random_SeedFromClock() { gSeed = Platform().GetTickCount(); }

uint32_t Random_NewRuleSeed() {
  const uint32_t high = static_cast<uint32_t>(Random_Next());
  const uint32_t low = static_cast<uint32_t>(Random_Next());
  return (high << 16) | low;
}

}  // namespace vgp
