// The sampling page: its edits exchange generically; the maximum bounds the
// other two counts, so the core hears of each change of it at once.

#include <QLineEdit>

#include "dialogs/preferences/pref_pages.h"
#include "dialogs/sheets/prop_sheet.h"
#include "dialogs/sheets/value_exchange.h"

namespace vgp {

namespace {
constexpr int kMaximumSlot = 2;
}  // namespace

PrefSamplePage::PrefSamplePage(DialogValue* values, PreferencesRunState* run)
    : PrefPage(kPrefPageSampling, values, run) {
  auto* edit = qobject_cast<QLineEdit*>(Control(kMaximumSamplesEdit));
  if (!edit) return;
  // Only the user's edits: the page's own loading must not save it again.
  // Only the maximum goes to the core, and only once it reads as one: a number
  // still being typed ("9" on the way to "900"), and the other counts, which
  // the new maximum may put out of bounds, wait quietly for the page to be
  // left, where the exchange judges them whole.
  connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
    uint32_t typed = 0;
    if (!Values() || !ReadUnsignedText(text, &typed)) return;
    DialogValue& slot = Values()[kMaximumSlot];
    if (typed < static_cast<uint32_t>(slot.limitLow) || typed > static_cast<uint32_t>(slot.limitHigh)) return;
    slot.value.integer = static_cast<int32_t>(typed);
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
      if (auto* sheet = qobject_cast<CVGPPropSheet*>(up)) {
        sheet->RunCallback();
        return;
      }
    }
  });
}

}  // namespace vgp
