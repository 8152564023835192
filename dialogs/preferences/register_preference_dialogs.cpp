// The preferences sheet and the font dialog by kind.

#include "dialogs/preferences/register_preference_dialogs.h"

#include "VGPCore/document/preferences/pref_group_table.h"
#include "dialogs/fonts/font_dialog.h"
#include "dialogs/framework/dialog_kinds.h"
#include "dialogs/preferences/code_page_list.h"
#include "dialogs/preferences/pref_dlg.h"
#include "platform/bridge/dialog_runners.h"

namespace vgp {

void RegisterPreferenceDialogs(bool install) {
  if (!install) {
    for (int kind : {kDialogPreferences, kDialogPreferencesAdvanced, kDialogTextFont})
      RegisterDialogKind(kind, nullptr);
    SetCodePageListOrder(nullptr);
    return;
  }
  InstallCodePageListOrder();
  // The sheets run modally of their own and keep no help topic of the core's.
  RegisterDialogKind(kDialogPreferences, [](int, DialogCompletion callback, void* record, int) {
    return RunPreferencesSheet(false, std::move(callback), record);
  });
  RegisterDialogKind(kDialogPreferencesAdvanced, [](int, DialogCompletion callback, void* record, int) {
    return RunPreferencesSheet(true, std::move(callback), record);
  });
  RegisterVGPDialogKind(kDialogTextFont, [](int, DialogCompletion, void* record) -> std::unique_ptr<CVGPDialog> {
    if (!record) return nullptr;
    return std::make_unique<CVgpFontDialog>(nullptr, static_cast<TextStyleDialogRecord*>(record));
  });
}

}  // namespace vgp
