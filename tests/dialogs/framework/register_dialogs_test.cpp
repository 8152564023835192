// What the program's dialog registration connects: the sketch's picking filter
// behind picking dialogs and the number field over a dialog's edits.

#include "dialogs/register_dialogs.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>

#include "dialog_fixture.h"
#include "dialogs/framework/dialog_picking.h"
#include "dialogs/framework/smart_edit_seam.h"
#include "dialogs/framework/vgp_dialog.h"
#include "dialogs/widgets/smart_edit.h"

namespace vgp {
namespace {

using RegisterDialogsTest = testing::DialogTest;

TEST_F(RegisterDialogsTest, PickingDialogsGetTheSketchFilterOnlyWhileRegistered) {
  EXPECT_FALSE(PickingFilterAvailable());
  RegisterDialogs();
  EXPECT_TRUE(PickingFilterAvailable());
  UnregisterDialogs();
  EXPECT_FALSE(PickingFilterAvailable());
}

// The field takes the edit's place under its id, and the edit it replaces is
// disposed of once, by the field's attaching alone.
TEST_F(RegisterDialogsTest, ANumberFieldReplacesTheEditUnderItsId) {
  CVGPDialog dialog(140);
  ASSERT_TRUE(dialog.BuildFromTemplate());
  QPointer<QWidget> edit = dialog.control(1019);
  ASSERT_TRUE(qobject_cast<QLineEdit*>(edit.data()));
  EXPECT_EQ(AttachSmartEdit(&dialog, 1019, nullptr), nullptr);  // no field class before registration

  RegisterDialogs();
  SmartEdit* field = AttachSmartEdit(&dialog, 1019, nullptr);
  UnregisterDialogs();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(dialog.control(1019), field);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(edit.isNull());
  delete field;
}

}  // namespace
}  // namespace vgp
