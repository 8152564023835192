// The table commands through scripted dialogs: adding one entry or starting
// the timed collection, removing the last or every entry, the double-click,
// and plotting two columns as points in the marked coordinate system.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/interaction/command_state_sources.h"
#include "VGPCore/interaction/commands/plot_table_data.h"
#include "VGPCore/interaction/commands/table_commands.h"
#include "VGPCore/interaction/execute_handlers.h"
#include "VGPCore/interaction/keyboard/sketch_characters.h"
#include "VGPCore/kinds/coordinate_fixture.h"
#include "VGPCore/kinds/tables/table_caption_routines.h"
#include "VGPCore/kinds/tables/table_kind.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/kinds/tables/table_rows.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_text_node.h"

namespace vgp::testing {
namespace {

class TableCommandsTest : public CoordinateTest {
 protected:
  void SetUp() override {
    CoordinateTest::SetUp();
    RegisterTableKind();
    RegisterObjectCaptions();
    // Plain stand-ins for the captions, so that cells hold the numbers as typed.
    TableCaptionRoutines routines = CurrentTableCaptionRoutines();
    routines.columnCaption = [](GObj*, int32_t column, int32_t) {
      return CreateAsciiTextNode(nullptr, (column == 1 ? "a" : "b"));
    };
    routines.valueCaption = [](GObj* object) {
      char text[32];
      std::snprintf(text, sizeof text, "%g", reinterpret_cast<TestValue*>(object)->number);
      return CreateAsciiTextNode(nullptr, text);
    };
    SetTableCaptionRoutines(routines);
  }
  void TearDown() override {
    SetTableCommandStateHooks({});
    ResetCommandStateSources();
    UnregisterObjectCaptions();
    ResetCommandExecuteHandlers();
    CoordinateTest::TearDown();
  }
  TableObject* SelectedTable(double a, double b) {
    a_ = Value(a);
    b_ = Value(b);
    GObj* object = BuildWith(kTableRow, {a_, b_}, nullptr);
    Selection_Clear();
    Selection_Add(object);
    return TableObjectOf(object);
  }
  void Change(GObj* value, double number) {
    SetValue(value, number);
    RecomputeObject(value, nullptr, false);
    RecomputeDependents(value);
  }
  static std::vector<GObj*> ObjectsOf(Sketch* sketch) {
    std::vector<GObj*> objects;
    for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) objects.push_back(o);
    return objects;
  }
  static std::string Cell(const TableObject* table, int32_t row, int32_t column) {
    const MfsNode* caption = table->Cell(row, column).caption;
    return caption ? PrintMfsPlainText(caption, kMfsPrintPlain) : "<empty>";
  }
  void Answer(bool ok, std::function<void(int, void*)> edit = nullptr) {
    host_.dialogAnswers.push_back(ok);
    if (ok) host_.dialogEdits.push_back(std::move(edit));
  }
  int ErrorsShown() const {
    int count = 0;
    for (const std::string& call : host_.calls) count += call.starts_with("ShowErrorMessage") ? 1 : 0;
    return count;
  }

  GObj* a_ = nullptr;
  GObj* b_ = nullptr;
};

TEST_F(TableCommandsTest, AddingOneEntryFreezesTheLiveRow) {
  TableObject* table = SelectedTable(1, 2);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rows, 3);
  Answer(true, [](int kind, void* record) {
    EXPECT_EQ(kind, kDialogTableAdd);
    auto* add = static_cast<TableAddDialogRecord*>(record);
    EXPECT_EQ(add->entries, 10);
    EXPECT_DOUBLE_EQ(add->seconds, 1.0);
    add->onChange = 0;
  });
  CommandExecuteHandlerAt(kAddTableRowsExecute)(0);
  EXPECT_EQ(table->rows, 4);
  Change(a_, 5);
  EXPECT_EQ(Cell(table, 2, 1), "1");
  EXPECT_EQ(Cell(table, 3, 1), "5");
  // Cancelled: nothing.
  Answer(false);
  CommandExecuteHandlerAt(kAddTableRowsExecute)(0);
  EXPECT_EQ(table->rows, 4);
}

TEST_F(TableCommandsTest, EntriesOnChangeStartTheCollectionWithTheSecondsCutToMilliseconds) {
  TableObject* table = SelectedTable(1, 2);
  ASSERT_NE(table, nullptr);
  Answer(true, [](int, void* record) {
    auto* add = static_cast<TableAddDialogRecord*>(record);
    add->onChange = 1;
    add->entries = 3;
    add->seconds = 2.5009;
  });
  CommandExecuteHandlerAt(kAddTableRowsExecute)(0);
  EXPECT_EQ(table->remainingEntries, 3);
  EXPECT_EQ(table->interval, 2500);
  EXPECT_EQ(table->collectionDeadline, platform_.now + 2500);
  platform_.AdvanceMilliseconds(2500);
  Change(a_, 4);
  EXPECT_EQ(table->rows, 4);
  EXPECT_EQ(table->remainingEntries, 2);
}

TEST_F(TableCommandsTest, RemovingEveryEntryLeavesOneFreshEntry) {
  TableObject* table = SelectedTable(1, 2);
  ASSERT_NE(table, nullptr);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Table_AddRow(table), 1);
  Change(a_, 7);
  Answer(true, [](int kind, void* record) {
    EXPECT_EQ(kind, kDialogTableRemove);
    static_cast<TableRemoveDialogRecord*>(record)->all = 0;
  });
  CommandExecuteHandlerAt(kRemoveTableRowsExecute)(0);
  EXPECT_EQ(table->rows, 5);
  // A frozen table loses its frozen entries too, and takes the values now.
  Table_SetLive(table, 0);
  Change(a_, 9);
  Answer(true, [](int, void* record) { static_cast<TableRemoveDialogRecord*>(record)->all = 1; });
  CommandExecuteHandlerAt(kRemoveTableRowsExecute)(0);
  EXPECT_EQ(table->rows, 3);
  EXPECT_EQ(Cell(table, 2, 1), "9");
}

// A double-click on a table of values adds an entry, with Shift removes one
// and beeps when only one is left; an iteration's table takes no entries by
// hand and beeps.
TEST_F(TableCommandsTest, ADoubleClickAddsOrRemovesEntriesOfATableOfValuesOnly) {
  struct Case {
    int32_t row;   // the table's construction
    int32_t rows;  // before the double-click
    bool shift;
    int32_t after;  // rows afterwards
    bool changed;   // the answer
    bool beeps;
  };
  const Case cases[] = {
      {kTableRow, 3, false, 4, true, false},         {kTableRow, 4, true, 3, true, false},
      {kTableRow, 3, true, 3, false, true},          {kIterationTableRow, 3, false, 3, false, true},
      {kIterationTableRow, 4, true, 4, false, true},
  };
  for (const Case& c : cases) {
    TableObject* table = SelectedTable(1, 2);
    ASSERT_NE(table, nullptr);
    while (table->rows < c.rows) ASSERT_TRUE(Table_DoubleClick(&table->header, false));
    ASSERT_EQ(table->rows, c.rows);
    // The handler goes by the table's construction; the matrix is the same.
    table->header.constraint = c.row;
    const size_t beeps = platform_.beeps.size();
    EXPECT_EQ(Table_DoubleClick(&table->header, c.shift), c.changed) << c.row << " " << c.rows << " " << c.shift;
    EXPECT_EQ(table->rows, c.after) << c.row << " " << c.rows << " " << c.shift;
    EXPECT_EQ(platform_.beeps.size(), beeps + (c.beeps ? 1 : 0)) << c.row << " " << c.rows << " " << c.shift;
    table->header.constraint = kTableRow;
  }
}

TEST_F(TableCommandsTest, PlusAndMinusTypedOnASelectedTableAddAndRemoveEntries) {
  TableObject* table = SelectedTable(1, 2);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rows, 3);
  const size_t beeps = platform_.beeps.size();
  // "+" freezes the live row and opens a new one, which follows the values.
  EXPECT_TRUE(ApplySketchCharacter(u'+'));
  EXPECT_EQ(table->rows, 4);
  Change(a_, 7);
  EXPECT_EQ(Cell(table, 2, 1), "1");
  EXPECT_EQ(Cell(table, 3, 1), "7");
  EXPECT_TRUE(ApplySketchCharacter(u'+'));
  EXPECT_EQ(table->rows, 5);
  EXPECT_TRUE(ApplySketchCharacter(u'-'));
  EXPECT_TRUE(ApplySketchCharacter(u'-'));
  EXPECT_EQ(table->rows, 3);
  EXPECT_EQ(platform_.beeps.size(), beeps);
  // The last entry stays: "-" is refused with a beep.
  EXPECT_FALSE(ApplySketchCharacter(u'-'));
  EXPECT_EQ(table->rows, 3);
  EXPECT_EQ(platform_.beeps.size(), beeps + 1);
  // Without the table selected, nothing.
  Selection_Clear();
  EXPECT_FALSE(ApplySketchCharacter(u'+'));
  EXPECT_EQ(table->rows, 3);
}

TEST_F(TableCommandsTest, CopyingASingleSelectedTableGivesItsTabSeparatedText) {
  TableObject* table = SelectedTable(1.5, 2);
  ASSERT_NE(table, nullptr);
  ClipboardTextRecord text;
  ASSERT_TRUE(Table_SelectionClipboardText(text));
  EXPECT_EQ(text.utf8, "a\tb\r\n1.5\t2\r\n");
  // With something else selected too, there is no table text.
  Selection_Add(a_);
  EXPECT_FALSE(Table_SelectionClipboardText(text));
  Selection_Clear();
  Selection_Add(a_);
  EXPECT_FALSE(Table_SelectionClipboardText(text));
}

// Copy puts a single table on the clipboard both as objects and as its text;
// a table among other objects goes as objects only.
TEST_F(TableCommandsTest, CopyPutsASingleTablesTextBesideTheCopiedObjects) {
  ASSERT_TRUE(StreamTable_Create());
  TableObject* table = SelectedTable(1.5, 2);
  ASSERT_NE(table, nullptr);
  CommandExecuteHandlerAt(54)(0);
  EXPECT_FALSE(host_.privateBlock.empty());
  EXPECT_EQ(host_.copiedText, "a\tb\r\n1.5\t2\r\n");
  Selection_Add(a_);
  CommandExecuteHandlerAt(54)(0);
  EXPECT_FALSE(host_.privateBlock.empty());
  EXPECT_EQ(host_.copiedText, "");
  StreamTable_Destroy();
}

TEST_F(TableCommandsTest, TheCommandStatesReadTheRowsOfATable) {
  TableObject* table = SelectedTable(1, 2);
  ASSERT_NE(table, nullptr);
  InstallTableCommandHooks();
  EXPECT_EQ(StateSources().tableRowCount(&table->header), 3);
  ASSERT_EQ(Table_AddRow(table), 1);
  EXPECT_EQ(StateSources().tableRowCount(&table->header), 4);
  EXPECT_EQ(StateSources().tableRowCount(a_), 0);
}

TEST_F(TableCommandsTest, PlottingMakesOnePointPerRowWithTwoNumbers) {
  const Frame frame = MakeFrame(100, 300, 50);
  ASSERT_TRUE(Marks_Set(kMarkCoordinateSystem, frame.system, nullptr, false));
  TableObject* table = SelectedTable(1, 2);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(Table_AddRow(table), 1);
  Change(a_, 3);
  Change(b_, -1);
  ASSERT_EQ(Table_AddRow(table), 1);
  Table_SetLive(table, 0);
  // A row whose y cell is empty gives no point.
  Table_SetCell(table, 4, 2, nullptr);
  Answer(true, [](int kind, void* record) {
    EXPECT_EQ(kind, kDialogPlotData);
    auto* plot = static_cast<PlotDataDialogRecord*>(record);
    EXPECT_EQ(plot->xIndex, 2);
    EXPECT_EQ(plot->yIndex, 3);
    EXPECT_EQ(plot->polar, 0);
    MfsNode* caption = PlotData_PointCaption(*plot);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(PrintMfsPlainText(caption, kMfsPrintPlain), "(a, b)");
    FreeMfsNode(caption);
  });
  const size_t before = ObjectsOf(CurrentSketch()).size();
  CommandExecuteHandlerAt(kPlotTableDataExecute)(0);
  std::vector<GObj*> points;
  for (GObj* o : ObjectsOf(CurrentSketch())) {
    if (o->constraint == kFirstPlottedRow) points.push_back(o);
  }
  EXPECT_EQ(ObjectsOf(CurrentSketch()).size(), before + 2);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_NEAR(X(points[0]), 150, 1e-9);
  EXPECT_NEAR(Y(points[0]), 200, 1e-9);
  EXPECT_NEAR(X(points[1]), 250, 1e-9);
  EXPECT_NEAR(Y(points[1]), 350, 1e-9);
  EXPECT_EQ(ErrorsShown(), 0);
}

// What a user sees of a table's entries: each cell's text, row by row, and
// whether the last row follows the values.
std::vector<std::string> Entries(const TableObject* table) {
  std::vector<std::string> out = {table->live ? "live" : "frozen"};
  for (int32_t row = 1; row < table->rows; ++row) {
    for (int32_t column = 1; column < table->columns; ++column) {
      const MfsNode* caption = table->Cell(row, column).caption;
      out.push_back(caption ? PrintMfsPlainText(caption, kMfsPrintPlain) : "<empty>");
    }
  }
  return out;
}

// Every way of adding or removing entries is one undo step: Undo gives the
// entries back as they were, Redo as the change left them, and a change that
// is refused leaves no step.
TEST_F(TableCommandsTest, AddingAndRemovingEntriesAreUndoSteps) {
  struct Case {
    const char* what;
    std::function<void(GObj*)> change;
    bool changes;
  };
  const Case cases[] = {
      {"add one from the menu",
       [this](GObj*) {
         Answer(true);
         CommandExecuteHandlerAt(kAddTableRowsExecute)(0);
       },
       true},
      {"remove the last from the menu",
       [this](GObj*) {
         Answer(true);
         CommandExecuteHandlerAt(kRemoveTableRowsExecute)(0);
       },
       true},
      {"remove every entry from the menu",
       [this](GObj*) {
         Answer(true, [](int, void* record) { static_cast<TableRemoveDialogRecord*>(record)->all = 1; });
         CommandExecuteHandlerAt(kRemoveTableRowsExecute)(0);
       },
       true},
      {"double-click", [](GObj* o) { Table_DoubleClick(o, false); }, true},
      {"shift double-click", [](GObj* o) { Table_DoubleClick(o, true); }, true},
      {"plus", [](GObj* o) { Table_StepEntries(o, true); }, true},
      {"minus", [](GObj* o) { Table_StepEntries(o, false); }, true},
  };
  TableObject* table = SelectedTable(1, 2);
  ASSERT_NE(table, nullptr);
  GObj* object = &table->header;
  // Three entries of different values, the last one live.
  for (double a : {4.0, 7.0}) {
    ASSERT_EQ(Table_AddRow(table), 1);
    Change(a_, a);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Selection_Clear();
    Selection_Add(object);
    const std::vector<std::string> before = Entries(table);
    UndoRecord* head = CurrentSketch()->undoHead;
    c.change(object);
    const std::vector<std::string> after = Entries(table);
    ASSERT_NE(after, before);
    ASSERT_NE(CurrentSketch()->undoHead, head) << "no undo step";
    ASSERT_EQ(UndoOrRedo(true), 0);
    EXPECT_EQ(Entries(table), before);
    ASSERT_EQ(UndoOrRedo(false), 0);
    EXPECT_EQ(Entries(table), after);
    // The values move on between the cases, so that each entry differs.
    Change(a_, table->rows * 10.0);
  }
  // Removing the last entry is refused: no step.
  while (Table_RemoveRow(table)) {
  }
  UndoRecord* head = CurrentSketch()->undoHead;
  EXPECT_FALSE(Table_StepEntries(object, false));
  EXPECT_EQ(CurrentSketch()->undoHead, head);
}

// The plotted points are one undo step: Undo takes each away once, Redo puts
// each back once, with the sketch's order as it was.
TEST_F(TableCommandsTest, PlottedPointsGoAndComeBackAsOneStep) {
  const Frame frame = MakeFrame(100, 300, 50);
  ASSERT_TRUE(Marks_Set(kMarkCoordinateSystem, frame.system, nullptr, false));
  TableObject* table = SelectedTable(1, 2);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(Table_AddRow(table), 1);
  Change(a_, 3);
  Change(b_, -1);
  ASSERT_EQ(Table_AddRow(table), 1);
  const std::vector<GObj*> before = ObjectsOf(CurrentSketch());
  Answer(true);
  CommandExecuteHandlerAt(kPlotTableDataExecute)(0);
  const std::vector<GObj*> after = ObjectsOf(CurrentSketch());
  ASSERT_GT(after.size(), before.size());
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(ObjectsOf(CurrentSketch()), before);
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(ObjectsOf(CurrentSketch()), after);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(ObjectsOf(CurrentSketch()), before);
}

TEST_F(TableCommandsTest, PolarPlotsTakeTheirAnglesInTheSketchsUnit) {
  const Frame frame = MakeFrame(100, 300, 50);
  ASSERT_TRUE(Marks_Set(kMarkCoordinateSystem, frame.system, nullptr, false));
  SketchDefaults* prefs = GetCurrentPreferences();
  (prefs ? *prefs : GlobalPreferences().sketch).angleUnit = 1;  // degrees
  TableObject* table = SelectedTable(2, 90);
  ASSERT_NE(table, nullptr);
  Answer(true, [](int, void* record) { static_cast<PlotDataDialogRecord*>(record)->polar = 1; });
  CommandExecuteHandlerAt(kPlotTableDataExecute)(0);
  GObj* point = nullptr;
  for (GObj* o : ObjectsOf(CurrentSketch())) {
    if (o->constraint == kFirstPolarPlottedRow) point = o;
  }
  ASSERT_NE(point, nullptr);
  EXPECT_NEAR(X(point), 100, 1e-9);
  EXPECT_NEAR(Y(point), 200, 1e-9);
}

TEST_F(TableCommandsTest, ATableWithoutNumbersIsRefusedWithItsError) {
  const Frame frame = MakeFrame(100, 300, 50);
  ASSERT_TRUE(Marks_Set(kMarkCoordinateSystem, frame.system, nullptr, false));
  TableObject* table = SelectedTable(1, 2);
  ASSERT_NE(table, nullptr);
  Table_SetLive(table, 0);
  Table_SetCell(table, 2, 1, CreateAsciiTextNode(nullptr, "none"));
  Table_SetCell(table, 2, 2, CreateAsciiTextNode(nullptr, "word"));
  const size_t before = ObjectsOf(CurrentSketch()).size();
  CommandExecuteHandlerAt(kPlotTableDataExecute)(0);
  EXPECT_EQ(ErrorsShown(), 1);
  EXPECT_EQ(ObjectsOf(CurrentSketch()).size(), before);
  for (const std::string& call : host_.calls) EXPECT_FALSE(call.starts_with("RunDialogOfKind")) << call;
}

}  // namespace
}  // namespace vgp::testing
