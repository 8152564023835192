// The tools page: pick sensitivity, polygons, information objects and the marker.

#include <QLineEdit>
#include <cmath>

#include "VGPCore/text/styled/numbers/number_text.h"
#include "dialogs/preferences/pref_list_filling.h"
#include "dialogs/preferences/pref_pages.h"

namespace vgp {

namespace {

constexpr int kListOfTexts = 17;
constexpr int kOpacityTextCapacity = 64;

}  // namespace

PrefStylusPage::PrefStylusPage(DialogValue* values, PreferencesRunState* run) : PrefPage(kPrefPageTools, values, run) {}

void PrefStylusPage::PrepareLoad() {
  FillWhenEmpty(Control(1442), ListItems(kListOfTexts, 118, 120));  // low, middle, high
  FillWhenEmpty(Control(1556), ListItems(kListOfTexts, 121, 123));  // smooth, freehand, automatic
}

// The opacity is kept to tenths of a percent as the user reads it.
void PrefStylusPage::AfterLoad() {
  auto* edit = qobject_cast<QLineEdit*>(Control(kOpacityEdit));
  if (!edit || !Values()) return;
  const double rounded = std::floor(Values()[kOpacitySlot].value.number * 10.0 + 0.5) / 10.0;
  edit->setText(QString::fromStdU16String(FormatNumberText(rounded, kOpacityTextCapacity, 0)));
}

}  // namespace vgp
