// The table-entry dialogs over the core's records: their texts, the greyed
// edits of "添加一个新条目", digits only in the count, the records on OK, and
// a refused count.

#include "dialogs/tables/table_row_dialogs.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../framework/dialog_fixture.h"
#include "../framework/keyboard_reach.h"
#include "VGPCore/interaction/commands/table_commands.h"
#include "dialogs/register_dialogs.h"
#include "dialogs/widgets/smart_edit.h"
#include "platform/bridge/dialog_runners.h"

namespace vgp {
namespace {

class TableRowDialogsTest : public testing::RegisteredDialogTest {
 protected:
  // Names the dialog's class so that the action gets it typed. The action works on the open
  // dialog, and the result tells whether it was closed with OK.
  template <typename Dialog>
  bool Run(int kind, void* record, std::function<void(Dialog&)> action) {
    return RunKind<Dialog>(kind, record, std::move(action));
  }
};

TEST_F(TableRowDialogsTest, AddingOneEntryGreysTheEditsAndChoosingTheOtherWayEnablesThem) {
  TableAddDialogRecord record;
  record.entries = 10;
  record.seconds = 1.5;
  // Filled inside the action, while the dialog exists, and checked once it has closed.
  QString title, one, changing;
  bool greyed = false, enabledAfter = false, savedAtOnce = false;
  QString count;
  std::vector<int> round;
  const bool answer = Run<TableAddDlg>(kDialogTableAdd, &record, [&](TableAddDlg& dialog) {
    title = dialog.windowTitle();
    one = Text(dialog.control(TableAddDlg::kAddOne));
    changing = Text(dialog.control(TableAddDlg::kAddWhileChanging));
    // Read before the click below, which enables both edits.
    greyed = !dialog.CountEdit()->isEnabled() && !dialog.SecondsEdit()->isEnabled();
    count = dialog.CountEdit()->text();
    Click(dialog.control(TableAddDlg::kAddWhileChanging));
    // The choice must reach the record at the click, before OK is pressed.
    savedAtOnce = record.onChange == 1;
    enabledAfter = dialog.CountEdit()->isEnabled() && dialog.SecondsEdit()->isEnabled();
    dialog.CountEdit()->setFocus();
    // Walked only after the edits are enabled, since Tab skips disabled controls and the count and
    // seconds edits are expected in the round.
    round = testing::TabRound(&dialog);
    // The selection makes the typed keys replace the 10. Of "2x5-" the edit keeps 2 and 5, which
    // gives the 25 checked at the end.
    dialog.CountEdit()->selectAll();
    // Only digits go in.
    QTest::keyClicks(dialog.CountEdit(), "2x5-");
    dialog.SecondsEdit()->selectAll();
    QTest::keyClicks(dialog.SecondsEdit(), "0.5");
    Click(dialog.control(kIdOk));
  });
  EXPECT_TRUE(answer);
  EXPECT_EQ(title, QStringLiteral("添加表中数据"));
  EXPECT_EQ(one, QStringLiteral("添加一个新条目"));
  EXPECT_EQ(changing, QStringLiteral("当数值改变时添加"));
  EXPECT_TRUE(greyed);
  EXPECT_EQ(count, QStringLiteral("10"));
  EXPECT_TRUE(savedAtOnce);
  EXPECT_TRUE(enabledAfter);
  EXPECT_TRUE(testing::ReachesAll(
      round, {TableAddDlg::kAddOne, TableAddDlg::kCount, TableAddDlg::kSeconds, kIdOk, kIdCancel, kIdHelp}));
  EXPECT_EQ(record.onChange, 1);
  EXPECT_EQ(record.entries, 25);
  EXPECT_DOUBLE_EQ(record.seconds, 0.5);
}

TEST_F(TableRowDialogsTest, GreyedEditsAreNotReadAndAZeroCountIsRefused) {
  TableAddDialogRecord record;
  record.entries = 7;
  const bool answer =
      Run<TableAddDlg>(kDialogTableAdd, &record, [&](TableAddDlg& dialog) { Click(dialog.control(kIdOk)); });
  // OK is accepted without any typing, and the 7 stays because the edits are disabled while one
  // entry is added.
  EXPECT_TRUE(answer);
  EXPECT_EQ(record.onChange, 0);
  EXPECT_EQ(record.entries, 7);

  TableAddDialogRecord refused;
  // Opens the dialog with the other way already chosen, so the count edit can be typed in and is
  // read on OK.
  refused.onChange = 1;
  bool stayed = false;
  const bool second = Run<TableAddDlg>(kDialogTableAdd, &refused, [&](TableAddDlg& dialog) {
    dialog.CountEdit()->selectAll();
    QTest::keyClicks(dialog.CountEdit(), "0");
    Click(dialog.control(kIdOk));
    // Taken between the two clicks: a refused OK has to leave the dialog open.
    stayed = dialog.isVisible();
    // Ends the dialog after the refusal, and gives the false answer expected below.
    Click(dialog.control(kIdCancel));
  });
  EXPECT_FALSE(second);
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(ErrorShown());
}

TEST_F(TableRowDialogsTest, RemovingChoosesTheLastOrEveryEntry) {
  struct Case {
    int click;
    int32_t all;
  };
  // The pair of cases covers both buttons, each with the value that it must leave in the record.
  for (const Case& c : {Case{TableRemoveDlg::kRemoveAll, 1}, Case{TableRemoveDlg::kRemoveLast, 0}}) {
    TableRemoveDialogRecord record;
    // Starts the record at the opposite choice, for example 0 when 1 is expected, so the check
    // fails if the click has no effect.
    record.all = 1 - c.all;
    QString title, last, all;
    const bool answer = Run<TableRemoveDlg>(kDialogTableRemove, &record, [&](TableRemoveDlg& dialog) {
      title = dialog.windowTitle();
      last = Text(dialog.control(TableRemoveDlg::kRemoveLast));
      all = Text(dialog.control(TableRemoveDlg::kRemoveAll));
      Click(dialog.control(c.click));
      Click(dialog.control(kIdOk));
    });
    EXPECT_TRUE(answer);
    EXPECT_EQ(title, QStringLiteral("删除表中数据"));
    EXPECT_EQ(last, QStringLiteral("删除最后条目"));
    EXPECT_EQ(all, QStringLiteral("删除所有条目"));
    EXPECT_EQ(record.all, c.all);
  }
}

}  // namespace
}  // namespace vgp
