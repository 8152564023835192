// The toolbox description: validation, installation and choosing entries.

#include <algorithm>

#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/toolbox.h"
#include "interaction_fixture.h"

namespace vgp::testing {
namespace {

// Checks a toolbox held as a flat list of entries: a header, a root group, then tools and nested
// groups in order. Install hands such a list to InstallToolbox, and the tests then choose entries
// by a pair of group and entry, where group 0 is the root, and read back the current tool, the
// current pair and the state of dependent commands. Tests that install nothing run on the built-in
// toolbox. The current choice is shared state, so the order of selections within a test matters.
class ToolboxTest : public InteractionTest {
 protected:
  // Installs a description made of the entries (the header first).
  int32_t Install(std::vector<ToolboxEntry> entries) {
    auto* description = new ToolboxDescription{std::move(entries)};
    ToolboxDescription* previous = nullptr;
    const int32_t result = InstallToolbox(&previous, description);
    // Ownership follows the result. On success, or when only unknown tools were dropped, the new
    // description is in use and the old one is freed here; on any other result the old one stays
    // installed and the new one is freed.
    if (result == 0 || result == kErrUnknownToolsDropped) {
      delete previous;
    } else {
      delete description;
    }
    return result;
  }
  static ToolboxEntry T(uint16_t id) { return {kToolboxTool, id, 0, 0}; }
  // The count covers direct children only, so a nested group counts as one entry however many
  // tools it holds.
  static ToolboxEntry G(uint16_t count) { return {kToolboxGroup, count, 0, 0}; }
  // The leading 0 is the format word. The default is an index into the flat list with the header
  // at 0 and the root group at 1, so Header(2) names the root's first child.
  static ToolboxEntry Header(uint16_t defaultEntry) { return {0, defaultEntry, 0, 0}; }
  size_t Refreshes() const {
    return static_cast<size_t>(std::count(host_.calls.begin(), host_.calls.end(), "RefreshToolbox"));
  }
  static std::pair<uint16_t, uint16_t> Current() {
    uint16_t group = 0;
    uint16_t entry = 0;
    GetCurrentToolboxEntry(group, entry);
    return {group, entry};
  }
};

TEST_F(ToolboxTest, TheBuiltInToolboxStartsWithTheMoveArrow) {
  EXPECT_EQ(Current(), std::make_pair(uint16_t{1}, uint16_t{1}));
  EXPECT_EQ(CurrentTool(), kMoveArrowTool);
  EXPECT_EQ(CountToolboxGroupEntries(1), 3);
  EXPECT_EQ(CountToolboxGroupEntries(2), 1);
  EXPECT_EQ(CountToolboxGroupEntries(10), 0);
  int32_t tool = 0;
  bool isGroup = false;
  EXPECT_TRUE(GetToolboxEntry(tool, 1, 1, isGroup));
  EXPECT_EQ(tool, kMoveArrowTool);
  // The result is false here, yet the tool is still filled in, so false does not mean that the
  // entry is missing.
  EXPECT_FALSE(GetToolboxEntry(tool, 5, 3, isGroup));
  EXPECT_EQ(tool, kPolygonEdgesTool);
  uint16_t group = 0;
  uint16_t entry = 0;
  ASSERT_TRUE(FindToolboxToolTop(kRayTool, group, entry));
  EXPECT_EQ(group, 4);
  EXPECT_EQ(entry, 2);
  // A tool that sits directly in the root is reported as group 0 with its root position.
  ASSERT_TRUE(FindToolboxToolTop(kMarkerTool, group, entry));
  EXPECT_EQ(group, 0);
  EXPECT_EQ(entry, 7);
}

TEST_F(ToolboxTest, ChoosingAnEntryMakesItsToolCurrentAndMarksSelectAll) {
  // Runs the pending command updates until none are left, so that the dirty bit checked below can
  // only come from the selection.
  while (RunCommandStateTask()) {
  }
  SelectToolboxEntry(4, 1, false);
  EXPECT_EQ(CurrentTool(), kSegmentTool);
  EXPECT_EQ(Current(), std::make_pair(uint16_t{4}, uint16_t{1}));
  EXPECT_NE(DirtyCommandGroups() & (1u << kSelectAllCommandGroup), 0u);
  // Choosing a group chooses its current entry.
  SelectToolboxEntry(0, 1, false);
  EXPECT_EQ(CurrentTool(), kMoveArrowTool);
  SelectToolboxEntry(0, 4, false);
  EXPECT_EQ(CurrentTool(), kSegmentTool);
  // Choosing the current entry again does nothing.
  const size_t refreshes = Refreshes();
  // Root position 4 resolved to entry 1 of group 4, so this names the entry that is already
  // current.
  SelectToolboxEntry(4, 1, false);
  EXPECT_EQ(Refreshes(), refreshes);
  SelectToolboxEntry(0, kNoToolboxPosition, false);
  EXPECT_EQ(CurrentTool(), kMoveArrowTool);
  EXPECT_EQ(Current().second, kNoToolboxPosition);
  EXPECT_EQ(Refreshes(), refreshes + 1);
}

TEST_F(ToolboxTest, DescriptionsThatCannotBeInstalledLeaveTheToolboxAsItWas) {
  // The point tool is not the starting tool, so a failed install that reset the choice would show
  // up.
  SelectToolboxEntry(0, 2, false);  // the point tool
  struct Case {
    const char* name;
    std::vector<ToolboxEntry> entries;
    int32_t result;
  };
  std::vector<ToolboxEntry> tooMany = {Header(2), G(101)};
  // The list really holds the 101 tools its group announces, so only the size of the root can
  // cause the refusal.
  for (int i = 0; i < 101; ++i) tooMany.push_back(T(kPointTool));
  const Case cases[] = {
      {"root of one entry", {Header(2), G(1), T(kPointTool)}, kErrBadToolbox},
      {"root of 101 entries", tooMany, kErrBadToolbox},
      {"format word not 0", {{1, 2, 0, 0}, G(2), T(1), T(4)}, kErrBadToolbox},
      {"unknown entry type", {Header(2), G(2), T(1), {7, 1, 0, 0}}, kErrBadToolbox},
      {"a group that runs past the end", {Header(2), G(3), T(1), T(4)}, kErrBadToolbox},
      {"nothing usable", {Header(2), G(2), T(15), {kToolboxCustomToolSlot, 0, 0, 0}}, kErrNoToolLeft},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Install(c.entries), c.result) << c.name;
    EXPECT_EQ(CurrentTool(), kPointTool) << c.name;
    EXPECT_EQ(Current(), std::make_pair(uint16_t{0}, uint16_t{2})) << c.name;
  }
}

TEST_F(ToolboxTest, UnknownToolsAreDroppedAndSkipped) {
  // 15 and 18 are no tools; a group of unusable tools does not count.
  ASSERT_EQ(Install({Header(3), G(4), T(15), T(kSegmentTool), G(2), T(18), T(15), T(kTextTool)}),
            kErrUnknownToolsDropped);
  EXPECT_EQ(CurrentTool(), kSegmentTool);
  // Positions are counted after dropping: the segment tool was second in the root and becomes
  // entry 1 once tool 15 is gone.
  EXPECT_EQ(Current(), std::make_pair(uint16_t{0}, uint16_t{1}));
  EXPECT_EQ(CountToolboxGroupEntries(2), 1);  // the text tool, past the unusable group
  int32_t tool = 0;
  bool isGroup = false;
  GetToolboxEntry(tool, 2, 0, isGroup);
  EXPECT_EQ(tool, kTextTool);
  uint16_t group = 0;
  uint16_t entry = 0;
  EXPECT_FALSE(FindToolboxToolTop(18, group, entry));
}

TEST_F(ToolboxTest, AnUnusableDefaultFallsBackToTheFirstUsableToolBeforeIt) {
  // The default entry (index 4) is the unknown tool 15.
  ASSERT_EQ(Install({Header(4), G(3), T(kRayTool), T(kLineTool), T(15)}), kErrUnknownToolsDropped);
  EXPECT_EQ(CurrentTool(), kRayTool);
  // No usable tool before the default: no entry, the move arrow.
  ASSERT_EQ(Install({Header(2), G(2), T(15), T(kLineTool)}), kErrUnknownToolsDropped);
  // The line tool after the default is usable but is not taken, because the search only goes
  // backwards from index 2.
  EXPECT_EQ(Current().second, kNoToolboxPosition);
  EXPECT_EQ(CurrentTool(), kMoveArrowTool);
}

TEST_F(ToolboxTest, TheArrowsGiveTheirModes) {
  struct Case {
    uint16_t group;
    uint16_t entry;
    int32_t mode;
  };
  // The last case is the point tool, which also gives mode 0, so mode 0 alone does not tell that
  // the move arrow is current.
  for (const Case c : {Case{1, 1, 0}, Case{1, 2, 1}, Case{1, 3, 2}, Case{0, 2, 0}}) {
    SelectToolboxEntry(c.group, c.entry, false);
    EXPECT_EQ(GetArrowToolMode(), c.mode) << c.group << "," << c.entry;
  }
  // The arrow group remembers its last entry.
  SelectToolboxEntry(1, 3, false);
  // Leaves the arrow group, so that choosing root position 1 next has to recall entry 3.
  SelectToolboxEntry(0, 2, false);
  SelectToolboxEntry(0, 1, false);
  EXPECT_EQ(CurrentTool(), kDilateArrowTool);
}

TEST_F(ToolboxTest, LeavingTheCustomToolsEntryChoosesTheDefault) {
  uint16_t group = 0;
  uint16_t entry = 0;
  ASSERT_TRUE(FindToolboxToolTop(kCustomToolsTool, group, entry));
  SelectToolboxEntry(group, entry, false);
  EXPECT_EQ(CurrentTool(), kCustomToolsTool);
  LeaveCustomToolsEntry();
  EXPECT_EQ(CurrentTool(), kMoveArrowTool);
  EXPECT_EQ(Current(), std::make_pair(uint16_t{1}, uint16_t{1}));
}

TEST_F(ToolboxTest, SelectAllFollowsTheCurrentTool) {
  struct Case {
    uint16_t group;
    uint16_t entry;
    int16_t display;
    int32_t genus;
  };
  // The display and the argument vary with the tool while the execute index stays 23; entry 1 of
  // group 4, the segment tool, gives 118 and 14. The last case gives the same pair as the move
  // arrow, 116 and 1.
  for (const Case c :
       {Case{1, 1, 116, 1}, Case{0, 2, 117, 4}, Case{0, 3, 121, 22}, Case{4, 1, 118, 14}, Case{4, 2, 119, 13},
        Case{4, 3, 120, 12}, Case{5, 2, 123, 15}, Case{0, 6, 122, 17}, Case{0, 7, 124, 73}, Case{0, 8, 116, 1}}) {
    SelectToolboxEntry(c.group, c.entry, false);
    int32_t enabled = 0;
    const CommandState state = StateOf(48, &enabled);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(state.display, c.display) << c.group << "," << c.entry;
    EXPECT_EQ(state.executeIndex, 23);
    EXPECT_EQ(state.argument, c.genus);
  }
}

}  // namespace
}  // namespace vgp::testing
