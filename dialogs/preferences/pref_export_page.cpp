// The export page: arrows, the clipboard bitmap scale and the clipboard formats.

#include "dialogs/preferences/pref_list_filling.h"
#include "dialogs/preferences/pref_pages.h"

namespace vgp {

PrefExportPage::PrefExportPage(DialogValue* values, PreferencesRunState* run)
    : PrefPage(kPrefPageExport, values, run) {}

// "100%" .. "800%".
void PrefExportPage::PrepareLoad() { FillWhenEmpty(Control(1280), StringRange(1407, 1410)); }

}  // namespace vgp
