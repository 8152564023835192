#pragma once
// The command table: one read-only row per menu command of the program, and
// the maps from menu command numbers and the platform's application-command
// codes to rows. A row names the state handler that decides the command's
// text, marks and availability, and the update group of rows that are
// evaluated together when something they show changes.

#include <cstdint>
#include <span>

namespace vgp {

inline constexpr int32_t kCommandRowCount = 149;
// The row number that stands for "no such command" (and, as an application
// command, for the help index).
inline constexpr int32_t kNoCommandRow = 149;
inline constexpr int32_t kMenuCommandCount = 146;
inline constexpr int32_t kCommandUpdateGroupCount = 17;
// A core menu item carries 0x8000 | n; the shell gives a bound item the
// identifier 0x9000 + its binding slot.
inline constexpr uint32_t kCoreMenuCommandBit = 0x8000;
inline constexpr uint32_t kBoundMenuItemBase = 0x9000;

namespace command_flag {
inline constexpr uint8_t kNoReserveCheck = 0x01;     // not refused when the memory reserve is gone
inline constexpr uint8_t kObjectMenu = 0x02;         // belongs in an object's context menu
inline constexpr uint8_t kBlankAreaMenu = 0x04;      // belongs in the empty sketch's context menu
inline constexpr uint8_t kMarksFromArgument = 0x08;  // the two marks come from the evaluated argument
inline constexpr uint8_t kRunsWhileBusy = 0x10;      // may run while the pointer is busy or touched
inline constexpr uint8_t kKeepsTextEdit = 0x20;      // choosing it does not end a text edit first
}  // namespace command_flag

// The two context-menu marks that rows with kMarksFromArgument carry in the
// evaluated 32-bit argument, moved there from bits 15 and 14 of the rule's.
inline constexpr uint32_t kBlankAreaMarkBit = 0x80000000u;
inline constexpr uint32_t kObjectMarkBit = 0x40000000u;

struct CommandRecord {
  // Rule rows: the offset of the row's state-rule program; the packed
  // handlers: display item in bits 7-15, execute index in bits 0-6; other
  // handlers: a small argument of their own.
  uint16_t parameter;
  uint8_t updateGroup;
  uint8_t stateHandler;
  uint8_t flags;
  uint8_t reserved;
};
static_assert(sizeof(CommandRecord) == 6);

// The state handlers, by their index in the command function table.
enum CommandStateHandlerIndex : uint8_t {
  kPackedStateHandler = 0,
  kRuleStateHandler = 1,
  kUndoRedoStateHandler = 2,
  kSplitMergeStateHandler = 3,
  kMotionStateHandler = 4,
  kToolboxStateHandler = 5,
  kSelectAllStateHandler = 6,
  kGridFormStateHandler = 7,
  kGridStateHandler = 8,
  kShowHiddenStateHandler = 9,
  kTracesStateHandler = 10,
  kSnapStateHandler = 11,
  kTextToolbarStateHandler = 12,
  kPackedDocumentStateHandler = 13,
  kSaveStateHandler = 14,
  kSaveAsStateHandler = 15,
  kCloseStateHandler = 16,
  kPreferencesStateHandler = 17,
  kPasteStateHandler = 18,
  kFrontBackStateHandler = 19,
  kArrowheadStateHandler = 20,
  kCustomTransformStateHandler = 21,
};
inline constexpr int32_t kCommandStateHandlerCount = 22;
inline constexpr int32_t kCommandExecuteHandlerCount = 80;

// Rows that code tells apart.
inline constexpr int32_t kQuitCommandRow = 15;
inline constexpr int32_t kUndoCommandRow = 25;
inline constexpr int32_t kRedoCommandRow = 26;
inline constexpr int32_t kSplitMergeCommandRow = 27;
inline constexpr int32_t kLocusCommandRow = 21;
inline constexpr int32_t kMotionControllerCommandRow = 105;
inline constexpr int32_t kIncreaseIterationsCommandRow = 134;
inline constexpr int32_t kCreateCustomTransformCommandRow = 136;

// Packs a display item and an execute index into a packed handler's parameter.
constexpr uint16_t PackedCommandParameter(int32_t displayItem, int32_t executeIndex) {
  return static_cast<uint16_t>((displayItem << 7) | executeIndex);
}

std::span<const CommandRecord, kCommandRowCount> CommandTable();
// The row; null outside the table.
const CommandRecord* CommandRowAt(int32_t row);

// The row of menu command n (0..145); kNoCommandRow for numbers that are not
// commands and for n outside the map.
int32_t MapMenuCommandToRow(int32_t n);
// The row of a platform application-command code, or -1 for codes that have
// no command (find among them).
int32_t MapActionCodeToRow(int32_t code);

}  // namespace vgp
