#pragma once
// Picking in the sketch while a dialog is up. A picking dialog keeps the main
// window usable behind it; the clicks there are filtered so that only picks in
// the front sketch reach the core. The filter belongs to the platform; the
// dialogs install and remove it through the hooks here as they are activated
// and deactivated, and chain themselves so that the main window knows the
// current picking dialog.

#include <functional>

class QWidget;

namespace vgp {

class CVGPDialog;

// What a pick in the sketch does with a dialog's record; non-zero asks the
// dialog to reload its controls.
using SketchPickHandler = std::function<int(void* context)>;

// Installs the picking filter over a dialog or removes it; applyPick is how the
// filter hands the handler of a pick (empty when the pick gave none) to the dialog.
struct DialogPickingHooks {
  std::function<void(QWidget* dialog, std::function<void(const SketchPickHandler&)> applyPick)> install;
  std::function<void(QWidget* dialog)> remove;
  std::function<void(bool open)> comboListOpen;  // a combo box of a dialog dropped its list down
};

// Installed by the shell once the filter exists; until then picking dialogs run
// as plain modal dialogs.
void SetDialogPickingHooks(DialogPickingHooks hooks);
const DialogPickingHooks& PickingHooks();
bool PickingFilterAvailable();

// The main window's chain of picking dialogs: its head is the current one.
CVGPDialog* CurrentPickingDialog();
void SetCurrentPickingDialog(CVGPDialog* dialog);
// Set while the current picking dialog takes picks from the sketch.
bool& PickingActive();

// Set while a combo box of a dialog has its list dropped down.
bool ComboListOpen();
void SetComboListOpen(bool open);

// A click in the sketch behind a picking dialog activates the main window
// before the picking filter sees it: the dialog keeps taking picks and takes
// the activation back, since the keys belong to it (Escape closes it, and the
// main window's shortcuts wait until it is gone). Called as the dialog's
// activation changes; true when the dialog takes it back.
bool TakeActivationBackFromMainWindow(QWidget* dialog);

}  // namespace vgp
