// The interpreter of the state-rule programs.

#include "VGPCore/interaction/state_rules.h"

#include "VGPCore/interaction/command_conditions.h"
#include "VGPCore/interaction/command_predicates.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/state_rule_programs.h"

namespace vgp {

namespace {

// Decides what a command row shows, whether it is enabled and what it would execute, by running a
// byte program against the current CommandConditions. A program is a chain of alternatives tried
// in order. Within one, the conditions are tested from left to right until one fails or a result
// fills the CommandState and ends the run. A style item also ends the run, but works its answer
// out from the row number. An instruction that would run past its alternative makes that
// alternative fail.
constexpr int32_t kFirstStyleRow = 87;
constexpr int32_t kFirstWidthRow = 90;
constexpr int32_t kFirstPointSizeRow = 94;
constexpr int32_t kLastStyleRow = 97;
constexpr int16_t kStyleExecuteIndex = 39;
constexpr int32_t kStyleDisplayOffset = 93;
constexpr int32_t kDashFamily = 0x80;
constexpr int32_t kWidthFamily = 0xC0;
constexpr int32_t kShiftVariant = 0x100;

// The length of the instruction at pc, or 0 when it runs past the end.
size_t InstructionLength(std::span<const uint8_t> code, size_t pc) {
  if (pc >= code.size()) return 0;
  switch (code[pc]) {
    case kRuleResult:
      return 7;
    case kRuleCountsRelate:
      // Two bytes for opcode and n, then two per pair: n = 3 gives 8. Only the area's end is
      // checked here; RunStateRules compares the length with the alternative's end.
      return pc + 1 < code.size() ? 2 + 2 * size_t{code[pc + 1]} : 0;
    case kRuleCountIsSum:
      return 4;
    case kRuleFlagSet:
    case kRuleFlagClear:
    case kRuleIntersections:
    case kRulePredicateHolds:
    case kRulePredicateFails:
    case kRuleStyleItem:
      return 2;
    case kRuleCountEqualsSum:
    case kRuleSumRelates:
      return pc + 2 < code.size() ? 3 + size_t{code[pc + 2]} : 0;
    default:
      return 1;
  }
}

// A genus row out of range counts as 0 and a flag out of range reads as clear, so kRuleFlagClear
// holds for such a flag.
int32_t Count(const CommandConditions& c, uint8_t genus) { return genus < kConditionGenusCount ? c.counts[genus] : 0; }
bool Flag(const CommandConditions& c, uint8_t f) { return f < kConditionFlagCount && c.flags[f] != 0; }

int32_t Sum(const CommandConditions& c, const uint8_t* genera, size_t n) {
  int32_t total = 0;
  for (size_t i = 0; i < n; ++i) total += Count(c, genera[i]);
  return total;
}

// The style item of rows 87 to 97.
int32_t StyleItem(int32_t row, uint8_t operand, CommandState& out) {
  const CommandConditions& c = Conditions();
  const bool* present = nullptr;
  size_t size = 0;
  int32_t entry = 0;
  int32_t family = 0;
  if (row < kFirstWidthRow) {
    present = c.dashPresent.data();
    size = c.dashPresent.size();
    entry = row - kFirstStyleRow;
    family = kDashFamily;
  } else if (row < kFirstPointSizeRow) {
    present = c.widthPresent.data();
    size = c.widthPresent.size();
    entry = row - kFirstWidthRow;
    family = kWidthFamily;
  } else {
    present = c.pointSizePresent.data();
    size = c.pointSizePresent.size();
    entry = row - kFirstPointSizeRow;
  }
  out.display = static_cast<int16_t>(row + kStyleDisplayOffset);
  out.executeIndex = kStyleExecuteIndex;
  // Row 91 with a nonzero operand gives (1 | 0xC0) + 0x100 = 0x1C1.
  out.argument = (entry | family) + (operand ? kShiftVariant : 0);
  out.mode = kDisplayPlain;
  // The state is filled in before this exit, so a disabled item still has its display and
  // argument.
  if (c.flags[kCondNoSketch]) return 0;
  int32_t presentCount = 0;
  for (size_t i = 0; i < size; ++i) presentCount += present[i] ? 1 : 0;
  // The check needs this entry to be the only one present in its family. In a mixture each present
  // entry gets kDisplayNoCheck, and an absent one stays kDisplayPlain.
  if (present[entry]) out.mode = presentCount == 1 ? kDisplayCheck : kDisplayNoCheck;
  return presentCount > 0;
}

}  // namespace

// For example, 2 holds for exactly 2, 129 for 1 or more, and 193 for 0 or 1.
bool CheckRelation(uint8_t relation, int32_t value) {
  if (relation < 128) return value == relation;
  if (relation < 192) return value >= relation - 128;
  return value <= relation - 192;
}

int32_t RunStateRules(uint16_t slot, int32_t row, uint16_t offset, CommandState& out) {
  const std::span<const uint8_t> area = StateRuleProgramArea();
  const CommandConditions& c = Conditions();
  // The motion controller row is exempt, so its conditions are tested even when there is no
  // sketch.
  const bool noSketch = c.flags[kCondNoSketch] != 0 && row != kMotionControllerCommandRow;
  size_t alternative = offset;
  while (alternative < area.size() && area[alternative] > 0) {
    // The length byte counts itself, so the next alternative starts at this sum; a length byte of
    // 0 ends the program.
    const size_t end = alternative + area[alternative];
    if (end > area.size()) break;
    size_t pc = alternative + 1;
    // Without a sketch only a result stands, unconditionally.
    if (noSketch && pc < end && area[pc] != kRuleResult && area[pc] != kRuleStyleItem) {
      alternative = end;
      continue;
    }
    bool holds = true;
    while (holds && pc < end) {
      const size_t length = InstructionLength(area, pc);
      if (length == 0 || pc + length > end) {
        holds = false;
        break;
      }
      const uint8_t* op = &area[pc];
      switch (op[0]) {
        case kRuleResult: {
          const uint8_t mode = op[2];
          // A mode byte of 0x8A with display byte 10 gives display 266 and mode 10.
          out.display = static_cast<int16_t>(op[1] + ((mode & kRuleDisplayHighBit) ? 256 : 0));
          out.mode = static_cast<int16_t>(mode & ~kRuleDisplayHighBit);
          out.executeIndex = op[4];
          uint32_t argument = static_cast<uint32_t>(op[5] << 8 | op[6]);
          const CommandRecord* record = CommandRowAt(row);
          if (record && (record->flags & command_flag::kMarksFromArgument)) {
            // The argument has only 16 bits in the program, so its two top bits are moved to bits
            // 31 and 30: 0x8005 becomes 0x80000005.
            argument = (argument & 0x3FFFu) | ((argument & 0x8000u) << 16) | ((argument & 0x4000u) << 16);
          }
          out.argument = static_cast<int32_t>(argument);
          // This row hands back the enabled byte itself, whether or not there is a sketch; other
          // rows answer 0 or 1.
          if (row == kMotionControllerCommandRow) return op[3];
          return op[3] != 0 && c.flags[kCondNoSketch] == 0;
        }
        case kRuleCountsRelate:
          for (size_t i = 0; i < op[1] && holds; ++i) holds = CheckRelation(op[3 + 2 * i], Count(c, op[2 + 2 * i]));
          break;
        case kRuleCountIsSum:
          holds = Count(c, op[1]) == Count(c, op[2]) + op[3];
          break;
        case kRuleFlagSet:
          holds = Flag(c, op[1]);
          break;
        case kRuleFlagClear:
          holds = !Flag(c, op[1]);
          break;
        case kRuleIntersections:
          holds = SelectedPairIntersections() == op[1];
          break;
        case kRulePredicateHolds:
          holds = RunCommandPredicate(op[1], slot, row) == 1;
          break;
        case kRulePredicateFails:
          // Compared with 0 rather than negated: a predicate answer other than 0 or 1 fails both
          // opcodes.
          holds = RunCommandPredicate(op[1], slot, row) == 0;
          break;
        case kRuleCountEqualsSum:
          holds = Count(c, op[1]) == Sum(c, op + 3, op[2]);
          break;
        case kRuleStyleItem:
          if (row >= kFirstStyleRow && row <= kLastStyleRow) return StyleItem(row, op[1], out);
          holds = false;
          break;
        case kRuleSumRelates:
          holds = CheckRelation(op[1], Sum(c, op + 3, op[2]));
          break;
        // An unknown opcode counts as one byte and leaves the alternative standing.
        default:
          break;
      }
      pc += length;
    }
    alternative = end;
  }
  // A program always ends in an unconditional result; an area that does not
  // is read as a disabled item.
  out = CommandState{};
  return 0;
}

}  // namespace vgp
