// The picking filter's hooks and the chain of picking dialogs.

#include "dialogs/framework/dialog_picking.h"

#include <utility>

namespace vgp {

namespace {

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
  if (Hooks().comboListOpen) Hooks().comboListOpen(open);
}

}  // namespace vgp
