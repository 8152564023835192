// Running the dialogs of the core's kinds, nested in other dialogs.

#include "dialogs/framework/dialog_kinds.h"

#include <QApplication>
#include <utility>

#include "platform/bridge/dialog_runners.h"

namespace vgp {

// Runs dialogs by kind, with the dialog around them disabled meanwhile. The registered function
// calls RunVGPDialogOfKind, which sets up the guard, makes the dialog and runs it.
DialogNesting::DialogNesting() {
  auto* active = qobject_cast<CAnimationFriendlyDialog*>(QApplication::activeModalWidget());
  if (active == nullptr) active = qobject_cast<CAnimationFriendlyDialog*>(QApplication::activeWindow());
  // A dialog that is already disabled is left alone, so this guard does not enable it too early.
  if (active != nullptr && active->InModalLoop() && active->isEnabled()) {
    outer_ = active;
    active->setEnabled(false);
  }
}

DialogNesting::~DialogNesting() {
  if (outer_.isNull()) return;
  outer_->setEnabled(true);
  outer_->activateWindow();
}

bool RunVGPDialogOfKind(const VGPDialogMaker& maker, int picking, DialogCompletion callback, void* record,
                        int helpTopic) {
  // Declared before the dialog, so it is destroyed after it: the outer dialog is enabled once the
  // inner one is gone.
  DialogNesting nesting;
  std::unique_ptr<CVGPDialog> dialog = maker ? maker(picking, std::move(callback), record) : nullptr;
  if (!dialog) return false;
  dialog->SetHelpTopic(helpTopic);
  return dialog->DoModal() == kIdOk;
}

void RegisterVGPDialogKind(int kind, VGPDialogMaker maker) {
  // Wrapping an empty maker would register a callable that is not null.
  if (!maker) {
    RegisterDialogKind(kind, nullptr);
    return;
  }
  RegisterDialogKind(kind,
                     [maker = std::move(maker)](int picking, DialogCompletion callback, void* record, int helpTopic) {
                       return RunVGPDialogOfKind(maker, picking, std::move(callback), record, helpTopic);
                     });
}

}  // namespace vgp
