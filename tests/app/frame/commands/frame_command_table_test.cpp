// The main window's own commands by id, and the math bar's data.

#include "app/frame/commands/frame_command_table.h"

#include <gtest/gtest.h>

#include <set>

namespace vgp {
namespace {

// Checks which kind each command id belongs to and what data the math bar's commands carry. The
// lookups take plain numbers, so no window or sketch is set up. Most ids tried are the ends of a
// range and their neighbours just outside, since a range that slips by one would give a command
// the wrong kind: 32859 and 32874 are both colours, while 32858 is the preferences and 32875 is
// nothing.
TEST(FrameCommandTableTest, EachIdHasItsKindAndTheRangesEndWhereTheyShould) {
  const struct {
    uint32_t command;
    FrameCommand kind;
  } cases[] = {
      {32857, FrameCommand::kNone},
      {32858, FrameCommand::kPreferences},
      {32859, FrameCommand::kColour},
      {32874, FrameCommand::kColour},
      {32875, FrameCommand::kNone},
      {32799, FrameCommand::kNone},
      {32800, FrameCommand::kAccent},
      {32803, FrameCommand::kAccent},
      {32804, FrameCommand::kMathInsert},
      {32815, FrameCommand::kMathInsert},
      {32816, FrameCommand::kNone},
      {32819, FrameCommand::kSymbolPopup},
      {33910, FrameCommand::kMathBar},
      {1188, FrameCommand::kNone},
      {1189, FrameCommand::kMotion},
      {1197, FrameCommand::kMotion},
      {1198, FrameCommand::kNone},
      {57667, FrameCommand::kHelpReference},
      {57668, FrameCommand::kNone},
      {57669, FrameCommand::kContextHelp},
      {57670, FrameCommand::kHelpReference},
      {57671, FrameCommand::kHelpReference},
      {45055, FrameCommand::kNone},
      {45056, FrameCommand::kHelpLink},
      {45119, FrameCommand::kHelpLink},
      {45120, FrameCommand::kNone},
      {32880, FrameCommand::kNone},
      {32881, FrameCommand::kTextStyle},
      {32893, FrameCommand::kTextStyle},
      {32894, FrameCommand::kTextStyleDialog},
      {32899, FrameCommand::kNone},
      {32900, FrameCommand::kFont},
      {33900, FrameCommand::kFont},
      {33901, FrameCommand::kNone},
      {32847, FrameCommand::kStopAllMotions},
      {33902, FrameCommand::kExportWebPage},
      {57612, FrameCommand::kSendMail},
      {57605, FrameCommand::kNone},
      {57606, FrameCommand::kPrintSetup},
      {57607, FrameCommand::kPrint},
      {57608, FrameCommand::kNone},
      {57609, FrameCommand::kPrintPreview},
      {0x9000, FrameCommand::kNone},
  };
  for (const auto& c : cases) EXPECT_EQ(FrameCommandOf(c.command), c.kind) << c.command;
}

// Zero means that the command inserts nothing, as for the accent 32803, the pop-up 32819 and the
// unused 32816. The codes do not rise with the ids (32805 gives 26, 32806 gives 25), so no fixed
// offset can replace the table.
TEST(FrameCommandTableTest, MathInsertionsCarryTheEditorsCodes) {
  const struct {
    uint32_t command;
    int32_t code;
  } cases[] = {{32803, 0},    {32804, 21},   {32805, 26},   {32806, 25}, {32807, 28},
               {32808, 23},   {32809, 22},   {32810, 24},   {32811, 27}, {32812, 2256},
               {32813, 2160}, {32814, 2112}, {32815, 2224}, {32816, 0},  {32819, 0}};
  for (const auto& c : cases) EXPECT_EQ(MathInsertCode(c.command), c.code) << c.command;
}

// Inside the range the accent is the id less 32798, so 32800 gives 2 and 32803 gives 5. The ids on
// either side must give 0, not the 1 and 6 of the same sum.
TEST(FrameCommandTableTest, AccentsFromSegmentToArc) {
  EXPECT_EQ(AccentOfCommand(32799), 0);
  EXPECT_EQ(AccentOfCommand(32800), 2);
  EXPECT_EQ(AccentOfCommand(32801), 3);
  EXPECT_EQ(AccentOfCommand(32802), 4);
  EXPECT_EQ(AccentOfCommand(32803), 5);
  EXPECT_EQ(AccentOfCommand(32804), 0);
}

TEST(FrameCommandTableTest, TheSymbolPopupHoldsFourColumnsOfDistinctSymbols) {
  EXPECT_EQ(kOtherSymbols.size() / kSymbolsPerColumn, 4u);
  // The set drops repeats, so equal sizes mean that no code occurs twice.
  const std::set<int16_t> distinct(kOtherSymbols.begin(), kOtherSymbols.end());
  EXPECT_EQ(distinct.size(), kOtherSymbols.size());
  for (int16_t code : kOtherSymbols) {
    EXPECT_GT(code, 0);
    EXPECT_LE(code, 259);
  }
  EXPECT_EQ(kOtherSymbols.front(), 258);
  EXPECT_EQ(kOtherSymbols.back(), 106);
}

}  // namespace
}  // namespace vgp
