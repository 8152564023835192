// The text page: automatic labels, the text options, and the styles of the
// six kinds of text of new objects, edited in the text-style dialog.

#include <algorithm>

#include "VGPCore/document/preferences/preferences_run.h"
#include "dialogs/fonts/text_style_dialog.h"
#include "dialogs/framework/animation_friendly_dialog.h"
#include "dialogs/preferences/apply_scope.h"
#include "dialogs/preferences/pref_pages.h"

namespace vgp {

PrefTextPage::PrefTextPage(DialogValue* values, PreferencesRunState* run) : PrefPage(kPrefPageText, values, run) {}

void PrefTextPage::OnCommand(int id) {
  if (id != kStylesButton || !Values() || !Run()) return;
  auto* set = static_cast<TextStyleSet*>(Values()[kStylesSlot].value.pointer);
  if (!set) return;
  // The dialog edits a copy and may change the scope as it goes; Cancel
  // takes both back.
  PreferencesRunState& run = *Run();
  const int32_t savedScope = run.target;
  TextStyleTable working;
  for (size_t k = 0; k < working.size(); ++k) {
    for (int f = 0; f < kStyleFieldCount; ++f) working[k][f] = set->styles[k].fields[f];
  }
  int scope = savedScope;
  CVgpTextStyleDialog dialog(this, &Controls(), &working, &scope, run.documentInFront);
  if (dialog.DoModal() == kIdOk) {
    for (size_t k = 0; k < working.size(); ++k) {
      for (int f = 0; f < kStyleFieldCount; ++f) set->styles[k].fields[f] = working[k][f];
    }
    run.target = scope;
  } else {
    run.target = savedScope;
  }
  ShowApplyScope(Controls(), run.target, run.documentInFront);
}

}  // namespace vgp
