#pragma once
// The Text menu's and the format bar's style commands: plain, bold,
// underline, italic, the six sizes, larger and smaller, and the fonts of the
// font list; what each makes of the current style, when its item is enabled
// and checked, and carrying it out on the front sketch.

#include <cstdint>

#include "VGPCore/text/styled/mfs_style.h"

namespace vgp {

inline constexpr uint32_t kPlainTextCommand = 32881;
inline constexpr uint32_t kBoldCommand = 32882;
inline constexpr uint32_t kUnderlineCommand = 32883;
inline constexpr uint32_t kItalicCommand = 32884;
// Enabled with the others, it changes nothing: a style has no overline switch.
inline constexpr uint32_t kOverlineCommand = 32885;
inline constexpr uint32_t kFirstSizeCommand = 32886;
inline constexpr uint32_t kLargerCommand = 32892;
inline constexpr uint32_t kSmallerCommand = 32893;
inline constexpr uint32_t kTextStyleDialogCommand = 32894;
// Font n of the system font list (n from 1) is command 32899 + n; the menu
// holds at most 1000 fonts.
inline constexpr uint32_t kFontCommandBase = 32899;
inline constexpr uint32_t kLastFontCommand = 33899;
inline constexpr int32_t kFontMenuLimit = 1000;

bool IsTextStyleCommand(uint32_t command);
// The point size of a size command (32886..32891), 0 for any other.
int16_t TextSizeOfCommand(uint32_t command);

struct TextStyleChange {
  MfsStyle fields;  // 0: left as it is
  int32_t sizeStep = 0;
  bool IsEmpty() const { return fields.IsEmpty() && sizeStep == 0; }
};

// What a style command changes: plain turns bold, italic and underline off;
// a switch goes on when the selection is mixed (below 1), else flips; sizes
// set the size; larger and smaller step it. Nothing for any other command.
TextStyleChange TextStyleChangeFor(uint32_t command, const MfsStyle& current);

struct StyleItemState {
  bool enabled = false;
  bool checked = false;
};
// Without a current style (null) disabled and unchecked; otherwise enabled,
// checked for plain when all three switches are off, for a switch when it is
// on, for a size when the whole selection has it.
StyleItemState TextStyleItemState(uint32_t command, const MfsStyle* current);

// The font list entry of a font command, false outside the commands or for
// an entry the list does not have (such a command is ignored, never run).
bool FontOfFontCommand(uint32_t command, int32_t& fontIndex);

// With the front sketch current: the command's change applied to the text
// being edited or the selection (keepDefaults: the classes' defaults stay),
// and the sketch redrawn. False when nothing had a style or nothing changes.
bool RunTextStyleCommand(uint32_t command, bool keepDefaults);
// The font of a font command applied the same way and moved to the front of
// the recent fonts. False for a command beyond the font list.
bool RunFontMenuCommand(uint32_t command, bool keepDefaults);

}  // namespace vgp
