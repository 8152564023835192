// Table entries added and removed through the real dialogs: the command opens
// them over the selected table, the user chooses, and the table follows.

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "../framework/dialog_running_host.h"
#include "../framework/shown_main_window.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/interaction/command_state_sources.h"
#include "VGPCore/interaction/commands/table_commands.h"
#include "VGPCore/interaction/execute_handlers.h"
#include "VGPCore/kinds/coordinate_fixture.h"
#include "VGPCore/kinds/tables/table_caption_routines.h"
#include "VGPCore/kinds/tables/table_kind.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/kinds/tables/table_rows.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "dialogs/register_dialogs.h"
#include "dialogs/tables/table_row_dialogs.h"
#include "platform/bridge/qt_program_window.h"
#include "support/qt_widget_application.h"

namespace vgp::testing {
namespace {

// Runs the commands that add and remove table rows through their real modal dialogs and compares
// the row count of the selected table before and after. SetUp puts caption routines, a main
// window, the registered dialogs and running_ as host in place, and TearDown takes them away
// before the base fixture ends. A test has to call ChooseThenClose before the command handler,
// because the handler stays inside the dialog until the queued clicks close it.
class TableRowSketchTest : public CoordinateTest {
 protected:
  void SetUp() override {
    CoordinateTest::SetUp();
    RegisterTableKind();
    RegisterObjectCaptions();
    TableCaptionRoutines routines = CurrentTableCaptionRoutines();
    routines.columnCaption = [](GObj*, int32_t, int32_t) { return CreateAsciiTextNode(nullptr, "a"); };
    // %g prints at most six significant digits, which fit in the 32 characters; Value(1) gets the
    // caption "1".
    routines.valueCaption = [](GObj* object) {
      char text[32];
      std::snprintf(text, sizeof text, "%g", reinterpret_cast<TestValue*>(object)->number);
      return CreateAsciiTextNode(nullptr, text);
    };
    SetTableCaptionRoutines(routines);
    main_ = ShowProgramMainWindow();
    RegisterDialogs();
    InstallHostBridge(&running_);
  }
  void TearDown() override {
    // running_ is a member of this fixture and goes with it, so the base fixture's host replaces
    // it first.
    InstallHostBridge(&host_);
    UnregisterDialogs();
    CloseProgramMainWindow(main_);
    SetTableCommandStateHooks({});
    ResetCommandStateSources();
    UnregisterObjectCaptions();
    ResetCommandExecuteHandlers();
    CoordinateTest::TearDown();
  }
  TableObject* SelectedTable() {
    GObj* object = BuildWith(kTableRow, {Value(1), Value(2)}, nullptr);
    Selection_Clear();
    Selection_Add(object);
    return TableObjectOf(object);
  }
  // Clicks the control, then the closing button, once the next dialog shows.
  static void ChooseThenClose(int control, int closing = kIdOk) {
    // A zero timer fires when an event loop next runs, here the dialog's own. The ids are captured
    // by value because this function has returned by then.
    QTimer::singleShot(0, [control, closing] {
      auto* dialog = qobject_cast<CVGPDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      qobject_cast<QAbstractButton*>(dialog->control(control))->click();
      qobject_cast<QAbstractButton*>(dialog->control(closing))->click();
    });
  }
  std::unique_ptr<QMainWindow> main_;
  DialogRunningHost running_;
};

TEST_F(TableRowSketchTest, TheDialogsAddAnEntryAndRemoveThemAll) {
  TableObject* table = SelectedTable();
  ASSERT_NE(table, nullptr);
  const int32_t rows = table->rows;
  ChooseThenClose(TableAddDlg::kAddOne);
  CommandExecuteHandlerAt(kAddTableRowsExecute)(0);
  EXPECT_EQ(table->rows, rows + 1);
  // This entry is added without the dialog, so the count stands at rows + 2 and removing them all
  // has two entries to take back, down to rows.
  ASSERT_EQ(Table_AddRow(table), 1);
  ChooseThenClose(TableRemoveDlg::kRemoveAll);
  CommandExecuteHandlerAt(kRemoveTableRowsExecute)(0);
  EXPECT_EQ(table->rows, rows);
  // Cancel leaves the table as it is.
  ASSERT_EQ(Table_AddRow(table), 1);
  // The same choice is clicked as before, so a count still at rows + 1 shows that the click alone
  // removes nothing.
  ChooseThenClose(TableRemoveDlg::kRemoveAll, kIdCancel);
  CommandExecuteHandlerAt(kRemoveTableRowsExecute)(0);
  EXPECT_EQ(table->rows, rows + 1);
}

}  // namespace
}  // namespace vgp::testing
