#pragma once
// The Transform command with its real dialogs: a shown main window, the
// program's dialogs registered, and a host that runs the registered dialog of
// the kind the command asks for and counts the dialog's callbacks. Tests act on the open dialog once its run
// has started.

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "../framework/dialog_running_host.h"
#include "../framework/shown_main_window.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/interaction/picking/pick_session.h"
#include "VGPCore/interaction/transform/transform_fixture.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "dialogs/framework/control_ids.h"
#include "dialogs/register_dialogs.h"
#include "dialogs/transform/transform_dialog.h"
#include "dialogs/widgets/mfs_button.h"
#include "platform/bridge/dialog_runners.h"
#include "platform/bridge/qt_program_window.h"
#include "platform/services/string_list_table.h"
#include "support/qt_widget_application.h"

namespace vgp::testing {

class TransformDialogTest : public TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    main_ = ShowProgramMainWindow();
    RegisterDialogs();
    InstallHostBridge(&running_);
  }
  void TearDown() override {
    InstallHostBridge(&host_);
    UnregisterDialogs();
    CloseProgramMainWindow(main_);
    TransformTest::TearDown();
  }

  GObj* Named(double x, double y, std::u16string_view name) {
    GObj* point = Point(x, y);
    SetUserLabel(point, name, false);
    return point;
  }

  // The open dialog of the class, once its run has started.
  template <class Dialog>
  static Dialog* Open() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<Dialog*>(top); dialog && dialog->isVisible()) return dialog;
    }
    return nullptr;
  }
  // Runs the action on the open dialog once the command's dialog is up.
  template <class Dialog>
  static void WhenOpen(std::function<void(Dialog&)> action) {
    QTimer::singleShot(0, [action = std::move(action)] {
      Dialog* dialog = Open<Dialog>();
      ASSERT_NE(dialog, nullptr);
      action(*dialog);
    });
  }

  // A press in the sketch while the dialog is up, as the program handles it:
  // the core takes the click first, then the dialog applies the pick.
  // Answers whether something was picked.
  static bool PickInSketch(CVGPDialog& dialog, SketchPoint at) {
    PickHandler handler = nullptr;
    const bool picked = PickAtPointer(&handler, at);
    dialog.ApplyPickedHandler(handler ? SketchPickHandler(handler) : SketchPickHandler());
    return picked;
  }

  static QRadioButton* Radio(const CVGPDialog& dialog, int id) {
    return qobject_cast<QRadioButton*>(dialog.control(id));
  }
  static QLineEdit* Edit(const CVGPDialog& dialog, int id) { return qobject_cast<QLineEdit*>(dialog.control(id)); }
  static void Press(const CVGPDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.control(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
  }
  // Types over an edit's text as the user would.
  static void TypeInto(const CVGPDialog& dialog, int id, const QString& text) {
    QLineEdit* edit = Edit(dialog, id);
    ASSERT_NE(edit, nullptr) << id;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  }
  // The plain text of a styled-text button; "(none)" when it holds no tree.
  static std::string ButtonText(const CVGPDialog& dialog, int id) {
    auto* button = qobject_cast<CMfsButton*>(dialog.control(id));
    if (!button) return "(no button)";
    return button->Tree() ? PrintMfsPlainText(button->Tree(), 0) : "(none)";
  }
  static QString LabelText(const CVGPDialog& dialog, int id) { return ShownTextOf(dialog.control(id)); }
  static bool Shown(const CVGPDialog& dialog, int id) {
    QWidget* widget = dialog.control(id);
    return widget && !widget->isHidden();
  }
  static bool Enabled(const CVGPDialog& dialog, int id) {
    QWidget* widget = dialog.control(id);
    return widget && widget->isEnabled();
  }
  // How often the host showed the text of a string.
  size_t MessagesOf(uint16_t id) const {
    const std::string wanted = Utf8(LoadString(id));
    size_t count = 0;
    for (const std::string& call : running_.calls) count += call.find(wanted) != std::string::npos ? 1 : 0;
    return count;
  }

  std::unique_ptr<QMainWindow> main_;
  DialogRunningHost running_;
};

}  // namespace vgp::testing
