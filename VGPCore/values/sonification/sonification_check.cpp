// Sampling a function for its audibility and asking about what was found.

#include "VGPCore/values/sonification/sonification_check.h"

#include <cmath>
#include <vector>

#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/values/expressions/vector_program.h"
#include "VGPCore/values/objects/radians_question.h"
#include "VGPCore/values/objects/value_evaluator.h"
#include "VGPCore/values/objects/value_records.h"
#include "platform/services/audio_output.h"

namespace vgp {
namespace {

// Sample spacing in seconds; with 2205 samples a block, it makes each block 0.1 s long.
constexpr double kTimeStep = 1.0 / kAudioSampleRate;
constexpr double kQuietBelow = 0.05;
constexpr int32_t kFewestOscillations = 3;
constexpr int32_t kLowestAudibleHz = 25;
// Turns in a 0.1 s block are twice the cycles of that block: 5 x turns is the
// frequency in Hz.
constexpr int32_t kHzPerTurnInBlock = 5;

}  // namespace

// Resets the result before any early return, so a caller that gets false finds zeros rather than
// figures from an earlier function.
bool Sonify_Sample(GObj* function, SonificationSample& out) {
  out = SonificationSample{};
  if (!function || !function->defined) return false;
  VectorBuildStatus status = VectorBuildStatus::kBuilt;
  const std::shared_ptr<const VectorProgram> program = ValueObject_GetEvaluator(function, &status);
  if (!program || status != VectorBuildStatus::kBuilt) return false;
  std::vector<double> values(kCheckBlockSamples);
  std::vector<int> valid(kCheckBlockSamples);
  bool anyDefined = false;
  bool havePrevious = false;
  double previous = 0;
  // Kept from block to block, like the previous sample, so a reversal that falls on a block
  // boundary is still counted, in the block that sees it.
  int direction = 0;  // +1 rising, -1 falling, 0 none noted yet
  int64_t allTurns = 0;
  int32_t mostTurns = 0;
  for (int32_t block = 0; block < kCheckBlocks; ++block) {
    // Start time and step. The start comes from the block index rather than a running sum, so
    // rounding does not pile up: block 3 starts at 0.3 s.
    const double start[2] = {block * kCheckBlockSamples * kTimeStep, kTimeStep};
    EvaluateOverArray(*program, kCheckBlockSamples, start, true, values.data(), valid.data());
    int32_t turns = 0;
    for (int32_t i = 0; i < kCheckBlockSamples; ++i) {
      const bool defined = valid[i] && std::isfinite(values[i]);
      // An undefined sample stands as 0 in the turn count but stays out of the magnitudes: 1,
      // undefined, 1 reads as a fall and a rise, hence one turn.
      const double d = defined ? values[i] : 0.0;
      if (defined) {
        const double m = std::fabs(d);
        if (!anyDefined) {
          out.largestMagnitude = out.smallestMagnitude = m;
          anyDefined = true;
        } else {
          out.largestMagnitude = std::max(out.largestMagnitude, m);
          out.smallestMagnitude = std::min(out.smallestMagnitude, m);
        }
      }
      // Equal neighbours leave the direction alone, so a plateau hides no turn: 0, 1, 1, 0 gives
      // one.
      if (havePrevious && d != previous) {
        const int now = d > previous ? 1 : -1;
        if (direction != 0 && now != direction) ++turns;
        direction = now;
      }
      previous = d;
      havePrevious = true;
    }
    allTurns += turns;
    mostTurns = std::max(mostTurns, turns);
  }
  out.mostTurnsInBlock = mostTurns;
  // A cycle has two turns, and the half is dropped: 5 turns make 2 oscillations, still under the 3
  // required.
  out.oscillations = static_cast<int32_t>(allTurns / 2);
  return anyDefined;
}

int32_t CheckSonification(GObj* function) {
  SonificationSample s;
  if (!Sonify_Sample(function, s)) return 0;
  if (s.largestMagnitude < kQuietBelow) return kSoundTooQuiet;
  if (s.oscillations < kFewestOscillations) return kSoundNoOscillation;
  // The busiest block decides, so a function that is slow only in places passes: 5 turns give 25
  // Hz and pass, 4 give 20 Hz and do not.
  if (kHzPerTurnInBlock * s.mostTurnsInBlock < kLowestAudibleHz) return kSoundTooSlow;
  // Even the smallest magnitude must exceed 1, so occasional peaks are accepted: values from 2 to
  // 4 are reported, values from 0 to 4 are not.
  if (s.smallestMagnitude > 1.0 && s.largestMagnitude > s.smallestMagnitude) return kSoundClipped;
  return 0;
}

bool ConfirmSonification(std::span<GObj* const> functions) {
  // Runs over all functions before any is sampled, because a switch to radians changes the values
  // that the second loop examines.
  for (GObj* f : functions) {
    const ValueObject* value = f ? ValueObjectOf(f) : nullptr;
    if (value && value->tokens) {
      AskForRadiansIfNeeded(std::span<const ExpressionToken>(value->tokens, value->tokenCount), kTrigonometryQuestion);
    }
  }
  for (GObj* f : functions) {
    const int32_t problem = CheckSonification(f);
    if (problem == 0) continue;
    if (problem == kSoundClipped) {
      Error_Show(problem, false);
      continue;
    }
    // Asked as OK or Cancel: OK makes the button all the same.
    if (!Error_Confirm(1, problem, false)) return false;
  }
  return true;
}

}  // namespace vgp
