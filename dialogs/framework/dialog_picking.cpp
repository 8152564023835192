// The picking filter's hooks and the chain of picking dialogs.

#include "dialogs/framework/dialog_picking.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "platform/bridge/qt_program_window.h"

namespace vgp {

namespace {

// Holds the shared state of picking: the platform's hooks, the current dialog and two flags. The
// dialog pointer is not owned and does not clear itself, so it must be reset before that dialog
// goes.
DialogPickingHooks& Hooks() {
  static DialogPickingHooks hooks;
  return hooks;
}
CVGPDialog* g_current = nullptr;
bool g_active = false;
bool g_comboOpen = false;

}  // namespace

void SetDialogPickingHooks(DialogPickingHooks hooks) { Hooks() = std::move(hooks); }
const DialogPickingHooks& PickingHooks() { return Hooks(); }
bool PickingFilterAvailable() { return Hooks().install && Hooks().remove; }

CVGPDialog* CurrentPickingDialog() { return g_current; }
void SetCurrentPickingDialog(CVGPDialog* dialog) { g_current = dialog; }
bool& PickingActive() { return g_active; }

bool ComboListOpen() { return g_comboOpen; }
void SetComboListOpen(bool open) {
  g_comboOpen = open;
  // The flag is set first, so a hook that asks ComboListOpen sees the new state.
  if (Hooks().comboListOpen) Hooks().comboListOpen(open);
}

bool TakeActivationBackFromMainWindow(QWidget* dialog) {
  QWidget* main = ProgramMainWindow();
  if (!dialog || dialog->isActiveWindow() || !dialog->isVisible() || !main || QApplication::activeWindow() != main) {
    return false;
  }
  // Activation waits for the event loop, so it does not happen inside the activation change being
  // handled. The dialog as context drops the timer if it is deleted first.
  QTimer::singleShot(0, dialog, [dialog = QPointer<QWidget>(dialog)] {
    if (dialog && dialog->isVisible()) dialog->activateWindow();
  });
  return true;
}

}  // namespace vgp
