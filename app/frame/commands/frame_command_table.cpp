// The ids of the main window's own commands.

#include "app/frame/commands/frame_command_table.h"

#include <iterator>

#include "VGPCore/interaction/commands/text_edit_keys.h"

namespace vgp {

namespace {

// Maps command ids to the kind of work they ask for, and turns ids of two of those kinds into the
// values their handlers need. A lookup walks a table of inclusive id ranges; a math insertion is
// then found by its offset in a second table, and an accent is computed from its offset. The
// helpers check their own bounds and answer 0 for a foreign id.
struct CommandRange {
  uint32_t first;
  uint32_t last;
  FrameCommand kind;
};

// The ranges do not overlap, so their order does not affect the result. An overlapping entry would
// lose to the one listed before it.
constexpr CommandRange kRanges[] = {
    {32858, 32858, FrameCommand::kPreferences},
    {32859, 32874, FrameCommand::kColour},
    {32800, 32803, FrameCommand::kAccent},
    {32804, 32815, FrameCommand::kMathInsert},
    {32819, 32819, FrameCommand::kSymbolPopup},
    {33910, 33910, FrameCommand::kMathBar},
    {1189, 1197, FrameCommand::kMotion},
    {57667, 57667, FrameCommand::kHelpReference},
    {57670, 57671, FrameCommand::kHelpReference},
    {57669, 57669, FrameCommand::kContextHelp},
    {45056, 45119, FrameCommand::kHelpLink},
    {32881, 32893, FrameCommand::kTextStyle},
    {32894, 32894, FrameCommand::kTextStyleDialog},
    {32900, 33900, FrameCommand::kFont},
    {32847, 32847, FrameCommand::kStopAllMotions},
    {33902, 33902, FrameCommand::kExportWebPage},
    {57612, 57612, FrameCommand::kSendMail},
    {34008, 34024, FrameCommand::kSelectTool},
    {57632, 57632, FrameCommand::kDeleteKey},
    {33911, 33911, FrameCommand::kDeleteKey},
    {57606, 57606, FrameCommand::kPrintSetup},
    {57607, 57607, FrameCommand::kPrint},
    {57609, 57609, FrameCommand::kPrintPreview},
    {57664, 57664, FrameCommand::kAbout},
};

// In command order from 32804.
constexpr int32_t kMathInsertCodes[] = {
    kInsertFraction,
    kInsertRoot,
    kInsertSuperscript,
    kInsertSubscript,
    kInsertParentheses,
    kInsertBrackets,
    kInsertBraces,
    kInsertAbsoluteValue,
    2048 + 208 /* angle */,
    2048 + 112 /* pi */,
    2048 + 64 /* congruent */,
    2048 + 176 /* degree */,
};

}  // namespace

FrameCommand FrameCommandOf(uint32_t command) {
  for (const CommandRange& range : kRanges)
    if (command >= range.first && command <= range.last) return range.kind;
  return FrameCommand::kNone;
}

int32_t MathInsertCode(uint32_t command) {
  // The bound follows the table's length: its twelve codes match ids 32804 to 32815. Id 32812 has
  // offset 8 and gives 2048 + 208 = 2256.
  if (command < kFirstMathInsertCommand || command >= kFirstMathInsertCommand + std::size(kMathInsertCodes)) return 0;
  return kMathInsertCodes[command - kFirstMathInsertCommand];
}

int16_t AccentOfCommand(uint32_t command) {
  if (command < kFirstAccentCommand || command > kFirstAccentCommand + 3) return 0;
  // The four accents are numbered from 2 to 5, which keeps them distinct from the 0 for no accent.
  return static_cast<int16_t>(command - kFirstAccentCommand + 2);
}

}  // namespace vgp
