#pragma once
// The byte area that holds the state-rule programs of the command table's
// rule rows, and the instruction set the rule interpreter reads.

#include <cstdint>
#include <span>

namespace vgp {

inline constexpr size_t kStateRuleAreaSize = 4392;

// Opcodes. The relation byte of kCountsRelate and kSumRelates: below 128
// equal to it, 128..191 at least r - 128, 192 and above at most r - 192.
enum StateRuleOpcode : uint8_t {
  kRuleResult = 0,          // display, mode, enabled, execute, argument high, low
  kRuleCountsRelate = 1,    // n, then n pairs (genus row, relation)
  kRuleCountIsSum = 2,      // a, b, k: #a = #b + k
  kRuleFlagSet = 3,         // f
  kRuleFlagClear = 4,       // f
  kRuleIntersections = 5,   // k: the two first selected objects meet k times
  kRulePredicateHolds = 6,  // p
  kRuleCountEqualsSum = 7,  // a, n, then n genus rows
  kRulePredicateFails = 8,  // p
  kRuleStyleItem = 9,       // b: the style item of the line and point style rows
  kRuleSumRelates = 10,     // r, n, then n genus rows
};
// Bit 7 of a result's mode byte adds 256 to its display item.
inline constexpr uint8_t kRuleDisplayHighBit = 0x80;

std::span<const uint8_t, kStateRuleAreaSize> StateRuleProgramArea();

}  // namespace vgp
