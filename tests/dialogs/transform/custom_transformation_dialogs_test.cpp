// The custom transformation editor (kind 21) around its user-string list, and
// the naming dialog of a new transformation with its OK rule and its copy
// back cut on a character boundary.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <array>
#include <vector>

#include "../framework/dialog_fixture.h"
#include "VGPCore/interaction/custom_transforms/user_string_table.h"
#include "dialogs/register_dialogs.h"
#include "dialogs/transform/custom_transformation_editor.h"
#include "dialogs/transform/transformation_name_dialog.h"
#include "dialogs/widgets/user_string_list_box.h"
#include "platform/bridge/dialog_runners.h"
#include "platform/bridge/qt_host_bridge.h"

namespace vgp {
namespace {

using CustomTransformationDialogsTest = testing::DialogTest;

// Owns the memory behind a UserStringTable of three entries for the editor tests. The table holds
// raw pointers into the two vectors, so neither may grow while it is in use, and a copy of this
// struct would still point into the original.
struct Table {
  std::vector<intptr_t> values{1, 2, 3};
  // Each name fills a fixed block of kUserStringUnits units; the units after the literal are zero
  // and end the string.
  std::vector<std::array<char16_t, kUserStringUnits>> names{{u"一"}, {u"二"}, {u"三"}};
  UserStringTable table;
  Table() {
    table.count = 3;
    table.values = values.data();
    // The blocks lie one after another in the vector, so the core can index them as rows of a
    // plain two-dimensional array.
    table.names = reinterpret_cast<char16_t(*)[kUserStringUnits]>(names.data());
    table.editable = 1;
    table.reorderable = 1;
  }
};

TEST_F(CustomTransformationDialogsTest, TheEditorRenamesAndDeletesThroughItsListAndAnswersOk) {
  Table t;
  // current counts from one: 2 opens the editor on the second entry, whose name the field must
  // show.
  t.table.current = 2;
  RegisterDialogs();
  QString shownName;
  bool deleteWithoutSelection = false;
  // Queued before the run, which returns after the dialog has closed; the captured locals
  // therefore outlive the action.
  WhenShown([&] {
    auto* dialog = qobject_cast<CEditCustTransDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("编辑自定义变换"));
    shownName = dialog->NameEdit()->text();
    dialog->NameEdit()->setText(QStringLiteral("第二"));
    // The entry just renamed is the one deleted, so its new name must not turn up in the table
    // afterwards.
    qobject_cast<QPushButton*>(dialog->control(CEditCustTransDialog::kDeleteButton))->click();
    // With nothing selected the button does nothing.
    dialog->List()->setCurrentRow(-1);
    qobject_cast<QPushButton*>(dialog->control(CEditCustTransDialog::kDeleteButton))->click();
    // The first deletion left two rows; a second one without a selection would leave one.
    deleteWithoutSelection = dialog->List()->count() == 2;
    qobject_cast<QPushButton*>(dialog->control(kIdOk))->click();
  });
  const bool ok = QtHostBridge().RunDialogOfKind(0, nullptr, kDialogCustomTransformation, &t.table, 0);
  UnregisterDialogs();
  EXPECT_TRUE(ok);
  EXPECT_EQ(shownName, QStringLiteral("二"));
  EXPECT_TRUE(deleteWithoutSelection);
  ASSERT_EQ(t.table.count, 2);
  EXPECT_EQ(std::u16string(t.table.names[0]), u"一");
  EXPECT_EQ(std::u16string(t.table.names[1]), u"三");
  // The third value moved down beside its name. The vector itself still has three elements, as the
  // core can change table.count but not the vector's size.
  EXPECT_EQ(t.values[1], 3);
}

// Focus makes the first row current without selecting it; a click on it (or
// on any other row) must still select it and fill the name field.
TEST_F(CustomTransformationDialogsTest, AClickOnAnyRowSelectsItAndFillsTheNameField) {
  Table t;
  t.table.current = 0;
  RegisterDialogs();
  std::vector<QString> names;
  std::vector<bool> enabled;
  std::vector<int32_t> currents;
  WhenShown([&] {
    auto* dialog = qobject_cast<CEditCustTransDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    QListWidget* list = dialog->List();
    // NoUpdate moves the current row without selecting it. The first click then lands on a row
    // that is already current, so a change of the current row cannot be what fills the field.
    list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    const auto click = [&](int row) {
      // visualItemRect answers in viewport coordinates, so the click goes to the viewport and not
      // to the list.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
      names.push_back(dialog->NameEdit()->text());
      enabled.push_back(dialog->NameEdit()->isEnabled());
      // Read while the dialog is still open: the click itself has to write the table, as the run
      // ends with Cancel.
      currents.push_back(t.table.current);
    };
    click(0);
    click(2);
    click(0);
    qobject_cast<QPushButton*>(dialog->control(kIdCancel))->click();
  });
  QtHostBridge().RunDialogOfKind(0, nullptr, kDialogCustomTransformation, &t.table, 0);
  UnregisterDialogs();
  EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("一"), QStringLiteral("三"), QStringLiteral("一")}));
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, true}));
  // Rows 0, 2 and 0 are stored as 1, 3 and 1, one more than the row.
  EXPECT_EQ(currents, (std::vector<int32_t>{1, 3, 1}));
}

TEST_F(CustomTransformationDialogsTest, TheNameDialogOffersOkOnlyForANameThatIsNotBlank) {
  // The flags start at the opposite of what is expected, so the test fails if the action does not
  // run.
  bool okAtStart = true;
  bool okForSpaces = true;
  bool okForName = false;
  WhenShown([&] {
    auto* dialog = qobject_cast<CCustToolDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("创建自定义变换"));
    auto* ok = qobject_cast<QPushButton*>(dialog->control(kIdOk));
    okAtStart = ok->isEnabled();
    dialog->NameEdit()->setText(QStringLiteral("   "));
    okForSpaces = ok->isEnabled();
    dialog->NameEdit()->setText(QStringLiteral("  旋转 "));
    okForName = ok->isEnabled();
    ok->click();
  });
  std::u16string name;
  EXPECT_TRUE(CCustToolDialog::Run(name));
  EXPECT_FALSE(okAtStart);
  EXPECT_FALSE(okForSpaces);
  EXPECT_TRUE(okForName);
  // The spaces around the name are kept; they matter for the OK rule only when nothing else is
  // typed.
  EXPECT_EQ(name, u"  旋转 ");
}

// A name of 300 units once ended the program when it was copied back into the
// core's 255-unit buffer: it comes back cut to 254, never inside a pair.
TEST_F(CustomTransformationDialogsTest, ALongNameComesBackCutTo254UnitsOnACharacter) {
  RegisterDialogs();
  std::u16string typed(253, u'名');
  // Each of these characters takes two units, so the text has 253 + 4 = 257. A cut at 254 would
  // keep the first half of the first pair, so the whole pair goes and 253 units remain.
  typed += u"\U0001D400\U0001D400";
  WhenShown([&] {
    auto* dialog = qobject_cast<CCustToolDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->NameEdit()->setText(QString::fromStdU16String(typed));
    qobject_cast<QPushButton*>(dialog->control(kIdOk))->click();
  });
  // A starting text that differs from the result shows that the name was really replaced.
  std::u16string name = u"start";
  QtHostBridge bridge;
  EXPECT_TRUE(bridge.RunTransformationNameDialog(name));
  UnregisterDialogs();
  EXPECT_EQ(name, std::u16string(253, u'名'));
  EXPECT_EQ(FindTransformationNameDialog(), nullptr);
}

}  // namespace
}  // namespace vgp
