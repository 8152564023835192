// Tables of live values: the first entry, the live row, entries added and
// removed, the timed collection on the test clock, and the layout.

#include <gtest/gtest.h>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/kinds/tables/table_fixture.h"
#include "VGPCore/kinds/tables/table_iteration.h"
#include "VGPCore/kinds/tables/table_rows.h"
#include "VGPCore/kinds/tables/table_solve.h"

namespace vgp::testing {
namespace {

// Drives tables through their life: made over values, fed by recomputes, extended, shortened and
// laid out. Row 0 and column 0 are margins that hold sizes, row 1 holds the captions, and entries
// start at row 2. SetValue recomputes the table, which rewrites the last row while the table is
// live and, during a timed collection, may also add an entry. Iteration tables instead get their
// row count first and their steps one by one afterwards. Hooks are global, so the tests that
// install one take it out again.
TEST_F(TableTest, ANewTableHeadsItsColumnsAndTakesTheCurrentValuesAsItsLiveRow) {
  GObj* a = Value(1.5);
  GObj* b = Value(-2);
  GObj* object = Make(kTableRow, {a, b});
  ASSERT_NE(object, nullptr);
  TableObject* table = TableObjectOf(object);
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(object->defined);
  EXPECT_EQ(table->columns, 3);
  // The margin row, the caption row and one entry row, which in a live table is the live row.
  EXPECT_EQ(table->rows, 3);
  EXPECT_EQ(table->live, 1);
  EXPECT_EQ(Row(table, 1), "c1|c2");
  EXPECT_EQ(Row(table, 2), "1.5|-2");
  // Widths: the widest caption plus 2 x 6; heights 10 plus 2 x 2; lines of 1.
  EXPECT_EQ(table->Cell(0, 1).size, 30 + 12);
  EXPECT_EQ(table->Cell(0, 2).size, 20 + 12);
  EXPECT_EQ(table->Cell(1, 0).size, 14);
  // 3 + 43 + 33 = 79: column 1 is as wide as "1.5" at 30 plus 12, column 2 as "c2" or "-2" at 20
  // plus 12, each with its line of 1.
  EXPECT_EQ(table->width, 3 + (1 + 42) + (1 + 32));
  EXPECT_EQ(table->height, 3 + 2 * (1 + 14));
  EXPECT_EQ(object->bounds.right - object->bounds.left, table->width);
}

TEST_F(TableTest, TheLiveRowFollowsItsValuesAndAddedEntriesStayFrozen) {
  GObj* a = Value(1);
  TableObject* table = TableObjectOf(Make(kTableRow, {a}));
  ASSERT_NE(table, nullptr);
  SetValue(a, 2);
  EXPECT_EQ(table->rows, 3);
  EXPECT_EQ(Row(table, 2), "2");
  // Adding an entry to a live table leaves the old live row behind as a frozen one and makes the
  // new last row live. Row 2 therefore keeps "2" when the value moves on to 3.
  ASSERT_EQ(Table_AddRow(table), 1);
  EXPECT_EQ(table->rows, 4);
  SetValue(a, 3);
  EXPECT_EQ(Row(table, 2), "2");
  EXPECT_EQ(Row(table, 3), "3");
  // A frozen table keeps its last row too.
  Table_SetLive(table, 0);
  SetValue(a, 4);
  EXPECT_EQ(Row(table, 3), "3");
}

TEST_F(TableTest, RemovingRefusesTheLastEntryAndKeepsTheLiveRow) {
  GObj* a = Value(1);
  TableObject* table = TableObjectOf(Make(kTableRow, {a}));
  ASSERT_NE(table, nullptr);
  // A table with a single entry row refuses to lose it and returns 0.
  EXPECT_EQ(Table_RemoveRow(table), 0);
  EXPECT_EQ(table->rows, 3);
  ASSERT_EQ(Table_AddRow(table), 1);
  SetValue(a, 7);
  // Rows 2 and 3 hold "1" and "7" here. The frozen row above the live one is dropped, and the live
  // "7" moves up to row 2.
  ASSERT_EQ(Table_RemoveRow(table), 1);
  EXPECT_EQ(table->rows, 3);
  EXPECT_EQ(Row(table, 2), "7");
  // A frozen table loses its last entry itself.
  ASSERT_EQ(Table_AddRow(table), 1);
  SetValue(a, 8);
  Table_SetLive(table, 0);
  ASSERT_EQ(Table_AddRow(table), 1);
  ASSERT_EQ(table->rows, 5);
  // Rows 2 to 4 hold 7, 8 and 8 before the removal, and 7 and 8 remain after it.
  ASSERT_EQ(Table_RemoveRow(table), 1);
  EXPECT_EQ(table->rows, 4);
  EXPECT_EQ(Row(table, 2), "7");
  EXPECT_EQ(Row(table, 3), "8");
}

TEST_F(TableTest, TheMatrixGrowsByTenRowsAndReportsWhenItCannot) {
  GObj* a = Value(1);
  TableObject* table = TableObjectOf(Make(kTableRow, {a}));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCapacity, 10);
  // Seven entries on top of 3 rows fill the capacity of 10 exactly, so the matrix grows only with
  // the eighth.
  for (int i = 0; i < 7; ++i) ASSERT_EQ(Table_AddRow(table), 1);
  EXPECT_EQ(table->rows, 10);
  EXPECT_EQ(table->rowCapacity, 10);
  ASSERT_EQ(Table_AddRow(table), 1);
  EXPECT_EQ(table->rowCapacity, 20);
  for (int i = 0; i < 9; ++i) ASSERT_EQ(Table_AddRow(table), 1);
  ASSERT_EQ(table->rows, 20);
  int32_t shown = 0;
  TableCommandStateHooks hooks;
  static int32_t* errors = &shown;
  hooks.showError = [](int32_t code) { *errors = code; };
  SetTableCommandStateHooks(hooks);
  // Growing allocates a whole new matrix, here 30 rows by 2 columns, and only that size is
  // refused. The old matrix must survive the failure with its 20 rows intact.
  SetHeapRefusalHook([](size_t bytes) { return bytes == 30 * 2 * sizeof(TableCell); });
  EXPECT_EQ(Table_AddRow(table), 0);
  SetHeapRefusalHook(nullptr);
  SetTableCommandStateHooks({});
  EXPECT_EQ(shown, 100);
  EXPECT_EQ(table->rows, 20);
  EXPECT_EQ(Row(table, 19), "1");
}

TEST_F(TableTest, TimedCollectionTakesOneEntryPerIntervalWhileValuesChange) {
  GObj* a = Value(0);
  GObj* object = Make(kTableRow, {a});
  TableObject* table = TableObjectOf(object);
  ASSERT_NE(table, nullptr);
  Table_StartCollection(table, 5, 1000);
  // Within the interval a change only moves the live row.
  SetValue(a, 1);
  EXPECT_EQ(table->rows, 3);
  // A second without a change takes nothing.
  platform_.AdvanceMilliseconds(1000);
  // The interval is over, but a recompute without a changed value must not take an entry.
  RecomputeObject(object, nullptr, false);
  EXPECT_EQ(table->rows, 3);
  for (int second = 1; second <= 7; ++second) {
    SetValue(a, 10 + second);
    // The first pass freezes "1" in row 2 and shows 11 in the live row. After five passes the 5
    // entries are used up and the count stays at 8 rows.
    EXPECT_EQ(table->rows, 3 + std::min(second, 5)) << "second " << second;
    platform_.AdvanceMilliseconds(1000);
  }
  EXPECT_EQ(table->remainingEntries, 0);
  EXPECT_EQ(Row(table, 2), "1");
  // Row 7 is the live row. It still follows the value, from 15 to 17, after the collection has
  // ended.
  EXPECT_EQ(Row(table, 7), "17");
}

// A value recomputed to what it was (its point held still while the sketch
// recomputes it) has not changed: the collection takes no entry for it, in a
// live table and in a frozen one.
TEST_F(TableTest, TimedCollectionTakesNothingWhileTheValuesStandStill) {
  for (const int32_t live : {1, 0}) {
    SCOPED_TRACE(live);
    GObj* a = Value(0);
    GObj* b = Value(5);
    GObj* object = Make(kTableRow, {a, b});
    TableObject* table = TableObjectOf(object);
    ASSERT_NE(table, nullptr);
    Table_SetLive(table, live);
    Table_StartCollection(table, 5, 500);
    SetValue(a, 1);
    platform_.AdvanceMilliseconds(500);
    SetValue(a, 2);
    // The change to 1 came within the first 500 ms and added nothing, while the change to 2 came
    // after them and took one of the 5 entries.
    const int32_t rows = table->rows;
    EXPECT_EQ(rows, 4) << "one move after the interval takes one entry";
    // Three seconds standing still, recomputed every tenth of a second.
    for (int step = 0; step < 30; ++step) {
      platform_.AdvanceMilliseconds(100);
      SetValue(a, 2);
      SetValue(b, 5);
    }
    EXPECT_EQ(table->rows, rows);
    EXPECT_EQ(table->remainingEntries, 4);
    // A change afterwards is taken at once, as due.
    SetValue(b, 6);
    EXPECT_EQ(table->rows, rows + 1);
    EXPECT_EQ(Row(table, rows), "2|6");
    EXPECT_EQ(Row(table, rows - 1), "2|5");
  }
}

TEST_F(TableTest, AColumnNarrowsWhenItsOnlyWidestCaptionIsReplaced) {
  GObj* a = Value(1);
  TableObject* table = TableObjectOf(Make(kTableRow, {a}));
  ASSERT_NE(table, nullptr);
  // The result tells whether the column width changed. The new node now belongs to the table,
  // which must also free the caption it replaces, or the count in TearDown is off.
  EXPECT_TRUE(Table_SetCell(table, 2, 1, CreateAsciiTextNode(nullptr, "123456")));
  EXPECT_EQ(table->Cell(0, 1).size, 60 + 12);
  EXPECT_FALSE(Table_SetCell(table, 2, 1, CreateAsciiTextNode(nullptr, "654321")));
  // Replacing the widest caption by a narrower one means searching the column again, header
  // included.
  EXPECT_TRUE(Table_SetCell(table, 2, 1, CreateAsciiTextNode(nullptr, "1")));
  EXPECT_EQ(table->Cell(0, 1).size, 20 + 12);  // the caption "c1" is widest now
}

TEST_F(TableTest, BothFarEdgesStopAtTheLimitInsteadOfWrapping) {
  GObj* a = Value(1);
  GObj* b = Value(2);
  GObj* object = Make(kTableRow, {a, b});
  TableObject* table = TableObjectOf(object);
  ASSERT_NE(table, nullptr);
  object->bounds.left = 100;
  object->bounds.top = 50;
  // The sizes are set by hand because Table_Layout works from the stored ones. Two columns of
  // 20000 pass the 16-bit range only as a sum, the row of 40000 on its own.
  table->Cell(0, 1).size = 20000;
  table->Cell(0, 2).size = 20000;
  table->Cell(2, 0).size = 40000;
  Table_Layout(table);
  EXPECT_EQ(object->bounds.right, kTableEdgeLimit);
  EXPECT_EQ(object->bounds.bottom, kTableEdgeLimit);
  EXPECT_EQ(table->width, kTableEdgeLimit - 100);
  EXPECT_EQ(table->height, kTableEdgeLimit - 50);
}

TEST_F(TableTest, RelayoutMeasuresEveryCaptionAgain) {
  GObj* a = Value(1);
  TableObject* table = TableObjectOf(Make(kTableRow, {a}));
  ASSERT_NE(table, nullptr);
  const int32_t width = table->width;
  table->Cell(0, 1).size = 999;
  // Spoils the cached measure as well as the margin size. Summing up without measuring again would
  // give 500 + 12 instead of 32.
  table->Cell(1, 1).caption->width = 500;
  Table_Relayout(table);
  EXPECT_EQ(table->Cell(0, 1).size, 20 + 12);
  EXPECT_EQ(table->width, width);
}

// Iteration tables, shaped by hand as the iteration would.
class IterationTableTest : public TableTest {
 protected:
  TableObject* MakeIterationTable(int64_t images) {
    static int64_t count = 0;
    count = images;
    // The images are counted while the table is made, which fixes its first capacity, so the
    // counter is needed only around Make.
    SetIterationImageCounter([](const GObj*) { return count; });
    GObj* object = Make(kIterationTableRow, {Value(0), Value(5)});
    SetIterationImageCounter(nullptr);
    return TableObjectOf(object);
  }
  static void Iterate(TableObject* table, int32_t depth) {
    Table_SetIterationRows(table, depth);
    for (int32_t step = 0; step < depth; ++step) Table_SetIterationRow(table, step, step);
  }
};

TEST_F(IterationTableTest, ADeepIterationShowsNineteenStepsAnEllipsisAndTheLast) {
  TableObject* table = MakeIterationTable(30);
  ASSERT_NE(table, nullptr);
  // Two rows for margin and captions, 19 steps, the ellipsis and the last step make 23.
  EXPECT_EQ(table->rowCapacity, 23);
  Iterate(table, 30);
  ASSERT_EQ(table->rows, 23);
  for (int32_t step = 0; step <= 18; ++step) EXPECT_EQ(Row(table, step + 2), std::to_string(step) + "|5");
  EXPECT_EQ(Row(table, 21), "...|...");
  EXPECT_EQ(Row(table, 22), "29|5");
  EXPECT_EQ(Row(table, 1), "c1|c2");
  RecomputeObject(&table->header, nullptr, false);
  EXPECT_TRUE(table->header.defined);
}

TEST_F(IterationTableTest, AShallowIterationShowsEveryStepAndNoEllipsis) {
  TableObject* table = MakeIterationTable(4);
  ASSERT_NE(table, nullptr);
  Iterate(table, 4);
  ASSERT_EQ(table->rows, 6);
  for (int32_t step = 0; step < 4; ++step) EXPECT_EQ(Row(table, step + 2), std::to_string(step) + "|5");
  // Going shallower drops the rows below.
  Iterate(table, 1);
  EXPECT_EQ(table->rows, 3);
  EXPECT_EQ(Row(table, 2), "0|5");
  // Row 3 now lies past the row count but within the capacity, so it can be read, and its captions
  // are gone.
  EXPECT_EQ(Row(table, 3), "<empty>|<empty>");
}

TEST_F(IterationTableTest, AMatrixThatCannotGrowEndsInTheEllipsisAndTheLastStepSooner) {
  TableObject* table = MakeIterationTable(5);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCapacity, 8);
  SetHeapRefusalHook([](size_t) { return true; });
  EXPECT_EQ(Table_SetIterationRows(table, 30), 0);
  SetHeapRefusalHook(nullptr);
  EXPECT_EQ(table->rows, 8);
  for (int32_t step = 0; step < 30; ++step) Table_SetIterationRow(table, step, step);
  // Of the 8 rows, six are left for entries: steps 0 to 3, the ellipsis and step 29. Steps 4 to 28
  // leave no trace.
  for (int32_t step = 0; step <= 3; ++step) EXPECT_EQ(Row(table, step + 2), std::to_string(step) + "|5");
  EXPECT_EQ(Row(table, 6), "...|...");
  EXPECT_EQ(Row(table, 7), "29|5");
}

TEST_F(IterationTableTest, WithTwoRowsOrFewerTheTableIsUndefined) {
  TableObject* table = MakeIterationTable(0);
  ASSERT_NE(table, nullptr);
  // Depth 0 leaves only the margin and caption rows, and the recompute then marks the table
  // undefined.
  Table_SetIterationRows(table, 0);
  RecomputeObject(&table->header, nullptr, false);
  EXPECT_FALSE(table->header.defined);
}

}  // namespace
}  // namespace vgp::testing
