// The tool table's small operations: names, use counts, flags and words,
// and exchanging entries while one of them is the current tool.

#include "VGPCore/interaction/custom_tools/tool_table_operations.h"

#include <gtest/gtest.h>

#include "VGPCore/document/file/tool_table.h"
#include "custom_tools_fixture.h"
#include "platform/services/string_list_table.h"

namespace vgp::testing {
namespace {

// Exercises the index-based operations of a tool table against a fresh table of three entries:
// titled sketches at 0 and 1 and an entry without a sketch at 2. The tests act through the
// functions and then read either the matching getter or table_->entries directly. Refusals at
// index 2 and past the end are checked beside the successful calls.
class ToolTableOperationsTest : public CustomToolsTest {
 protected:
  void SetUp() override {
    CustomToolsTest::SetUp();
    table_ = ToolTable_Create(0, nullptr);
    ASSERT_NE(table_, nullptr);
    for (const char16_t* title : {u"First", u"Second"}) {
      Sketch* tool = Sketch_Create(nullptr);
      Sketch_SetTitle(title, tool);
      ASSERT_TRUE(ToolTable_Add(table_, tool));
    }
    ASSERT_TRUE(AppendToolTableEntry(table_, nullptr));  // an entry without sketch
  }
  void TearDown() override {
    // The exchange test leaves an entry of table_ as the current tool, so that hold is given up
    // before the table is freed.
    ReleaseCurrentTool(table_);
    FreeToolTable(table_);
    SetCurrentSketch(sketch_);
    CustomToolsTest::TearDown();
  }
  ToolTable* table_ = nullptr;
};

TEST_F(ToolTableOperationsTest, NamesAndRenaming) {
  EXPECT_EQ(GetToolTableCount(table_), 3);
  EXPECT_EQ(GetToolTableCount(nullptr), 0);
  EXPECT_EQ(GetToolName(table_, 0), u"First");
  // Without a sketch there is no title to return, so the name is compared with the string list's
  // own text, not a literal.
  EXPECT_EQ(GetToolName(table_, 2), GetListString(3, 2));
  EXPECT_TRUE(RenameTool(table_, 1, u"Renamed"));
  EXPECT_EQ(GetToolName(table_, 1), u"Renamed");
  EXPECT_FALSE(RenameTool(table_, 2, u"Nothing to rename"));
  EXPECT_FALSE(RenameTool(table_, 7, u"Out of range"));
}

TEST_F(ToolTableOperationsTest, AcquiringRaisesTheUseCountAndAnEmptyEntryIsRefused) {
  Sketch* tool = nullptr;
  EXPECT_EQ(AcquireToolEntry(table_, 1, &tool), 0);
  EXPECT_EQ(tool, table_->entries[1].toolSketch);
  EXPECT_EQ(table_->entries[1].useCount, 1);
  ReleaseToolEntry(table_, 1);
  ReleaseToolEntry(table_, 1);  // never below zero
  EXPECT_EQ(table_->entries[1].useCount, 0);
  // tool still points at the sketch acquired above, so the null check after this call proves that
  // a refusal also clears the output.
  EXPECT_EQ(AcquireToolEntry(table_, 2, &tool), kToolEntryWithoutSketch);
  EXPECT_EQ(tool, nullptr);
}

TEST_F(ToolTableOperationsTest, FlagsAndWords) {
  SetToolEntryFlags(table_, 0, kToolAdded | kToolChanged);
  ClearToolEntryFlags(table_, 0, kToolAdded);
  EXPECT_FALSE(TestToolEntryFlags(table_, 0, kToolAdded));
  EXPECT_TRUE(TestToolEntryFlags(table_, 0, kToolChanged));
  EXPECT_FALSE(TestToolEntryFlags(table_, 9, kToolChanged));
  SetToolEntryWord(table_, 1, 77);
  EXPECT_EQ(GetToolEntryWord(table_, 1), 77);
  EXPECT_EQ(GetToolEntryWord(table_, 9), 0);
}

TEST_F(ToolTableOperationsTest, ExchangingEntriesKeepsTheCurrentToolTheSameTool) {
  Sketch* first = table_->entries[0].toolSketch;
  ToolTable_MakeCurrent(table_, 0);
  // The use count travels with the entry: the 1 held at index 0 is expected at index 1, and index
  // 0 ends with 0.
  SwapToolEntries(table_, 0, 1);
  EXPECT_EQ(table_->entries[1].toolSketch, first);
  ToolTable* current = nullptr;
  int32_t index = -1;
  ASSERT_TRUE(GetCurrentTool(&current, &index));
  EXPECT_EQ(current, table_);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(table_->entries[1].useCount, 1);
  EXPECT_EQ(table_->entries[0].useCount, 0);
}

}  // namespace
}  // namespace vgp::testing
