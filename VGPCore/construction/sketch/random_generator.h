#pragma once
// The one pseudo-random generator of the core. Random points on paths, random
// iteration positions, the colours of new interiors, random motions and the
// construction tool all draw from it, so the order of draws is observable:
// iterated images store a seed with their rule and must replay the same
// positions from it.

#include <cstdint>

namespace vgp {

// Draws are 0..32767.
inline constexpr int32_t kRandomMax = 32767;

// The seed holds 1 until the main window seeds it from the clock.
inline constexpr uint32_t kInitialRandomSeed = 1;

// Advances the seed (seed x 1103515245 + 12345, modulo 2^32) and answers bits
// 16 to 30 of the new seed.
int32_t Random_Next();

// A draw as a fraction in [0, 1]: Random_Next() / 32767.
double Random_NextFraction();

uint32_t Random_GetSeed();
void Random_SetSeed(uint32_t seed);
// Seeds from the system's millisecond tick count (through the platform
// services), so that each run draws a sequence of its own. The main window
// calls it when it is made.
void Random_SeedFromClock();

// A fresh seed for an iteration rule: two draws, the first in the upper half.
uint32_t Random_NewRuleSeed();

// Runs with another seed and puts the previous one back afterwards, as an
// iteration rule does while it replays its own sequence.
class ScopedRandomSeed {
 public:
  explicit ScopedRandomSeed(uint32_t seed) : saved_(Random_GetSeed()) { Random_SetSeed(seed); }
  ~ScopedRandomSeed() { Random_SetSeed(saved_); }
  ScopedRandomSeed(const ScopedRandomSeed&) = delete;
  ScopedRandomSeed& operator=(const ScopedRandomSeed&) = delete;

 private:
  uint32_t saved_;
};

}  // namespace vgp
