// The style commands of the Text menu and the format bar.

#include "app/frame/commands/text_style_commands.h"

#include <array>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/commands/text_format.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/text/captions/recent_fonts.h"
#include "platform/bridge/host_bridge.h"
#include "platform/drawing/system_font_list.h"

namespace vgp {

namespace {

// Turns the id of a style or font command into a style change and applies it to the front sketch.
// Working out the change, or an item's enabled and checked state, touches no sketch; the two Run
// functions make the front sketch current for their scope, hand the change to ApplyTextFont and
// flush the dirty region. A field of 0 in a change means left as it is, so switches use 1 for off
// and 2 for on.
constexpr std::array<int16_t, 6> kCommandSizes = {9, 10, 12, 14, 18, 24};

int SwitchField(uint32_t command) {
  switch (command) {
    case kBoldCommand:
      return kStyleWeight;
    case kItalicCommand:
      return kStyleSlant;
    case kUnderlineCommand:
      return kStyleUnderline;
    default:
      // Callers test for >= 0. Overline ends up here too, so its change stays empty.
      return -1;
  }
}

}  // namespace

bool IsTextStyleCommand(uint32_t command) { return command >= kPlainTextCommand && command <= kSmallerCommand; }

int16_t TextSizeOfCommand(uint32_t command) {
  // The lower bound must hold before the unsigned subtraction below, which would otherwise wrap.
  // 32886 gives entry 0, 9 points; 32891 gives entry 5, 24 points.
  if (command < kFirstSizeCommand || command >= kFirstSizeCommand + kCommandSizes.size()) return 0;
  return kCommandSizes[command - kFirstSizeCommand];
}

TextStyleChange TextStyleChangeFor(uint32_t command, const MfsStyle& current) {
  TextStyleChange change;
  if (command == kPlainTextCommand) {
    change.fields[kStyleWeight] = 1;
    change.fields[kStyleSlant] = 1;
    change.fields[kStyleUnderline] = 1;
  } else if (const int field = SwitchField(command); field >= 0) {
    const int16_t value = current[field];
    // 3 - value swaps 1 and 2, so bold at 2 becomes 1, off.
    change.fields[field] = value < 1 ? int16_t{2} : static_cast<int16_t>(3 - value);
  } else if (const int16_t size = TextSizeOfCommand(command); size > 0) {
    change.fields[kStyleSize] = size;
  } else if (command == kLargerCommand) {
    change.sizeStep = 1;
  } else if (command == kSmallerCommand) {
    change.sizeStep = -1;
  }
  return change;
}

StyleItemState TextStyleItemState(uint32_t command, const MfsStyle* current) {
  if (current == nullptr) return {};
  // Larger, smaller and overline match no branch below, so they stay enabled and unchecked.
  StyleItemState state{true, false};
  const MfsStyle& style = *current;
  if (command == kPlainTextCommand) {
    state.checked = style[kStyleWeight] == 1 && style[kStyleSlant] == 1 && style[kStyleUnderline] == 1;
  } else if (const int field = SwitchField(command); field >= 0) {
    state.checked = style[field] == 2;
  } else if (const int16_t size = TextSizeOfCommand(command); size > 0) {
    state.checked = style[kStyleSize] == size;
  }
  return state;
}

bool FontOfFontCommand(uint32_t command, int32_t& fontIndex) {
  // The base id itself is refused, so the index starts at 1: command 32900 gives 1.
  if (command <= kFontCommandBase || command > kLastFontCommand) return false;
  const int32_t index = static_cast<int32_t>(command - kFontCommandBase);
  // Entry 0 is the placeholder of the default font; the list ends at Count() - 1.
  if (index >= SystemFonts().Count()) return false;
  fontIndex = index;
  return true;
}

bool RunTextStyleCommand(uint32_t command, bool keepDefaults) {
  FrontSketchScope scope;
  if (CurrentSketch() == nullptr) return false;
  FlushCommandStates();
  MfsStyle current;
  if (!GetCurrentTextStyle(current)) return false;
  const TextStyleChange change = TextStyleChangeFor(command, current);
  if (change.IsEmpty()) return false;
  const bool applied = ApplyTextFont(change.fields, change.sizeStep, keepDefaults);
  Host().FlushDirtyRegion(true);
  return applied;
}

bool RunFontMenuCommand(uint32_t command, bool keepDefaults) {
  int32_t index = 0;
  if (!FontOfFontCommand(command, index)) return false;
  FrontSketchScope scope;
  if (CurrentSketch() == nullptr) return false;
  MfsStyle change;
  // Stored one up because 0 would mean no change: list entry 1 becomes 2.
  change[kStyleFont] = static_cast<int16_t>(index + 1);
  const bool applied = ApplyTextFont(change, 0, keepDefaults);
  RecentFontList_Touch(SystemFonts()[index].name, index, index);
  Host().FlushDirtyRegion(true);
  return applied;
}

}  // namespace vgp
