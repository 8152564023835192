// The units page: distance and angle units and the precisions of new values.

#include "dialogs/preferences/pref_list_filling.h"
#include "dialogs/preferences/pref_pages.h"

namespace vgp {

namespace {

constexpr int kUnitList = 7;
constexpr int kLabelList = 17;
constexpr int kFirstPrecisionText = 1398;  // "单位" .. "十万分之一": 0 to 5 decimals
constexpr int kLastPrecisionText = 1403;
// The labels whose template texts are placeholders, and their list items.
constexpr int kPlaceholderLabels[] = {1113, 1109, 1116, 1117};
constexpr int kFirstLabelItem = 114;

}  // namespace

PrefUnitPage::PrefUnitPage(DialogValue* values, PreferencesRunState* run) : PrefPage(kPrefPageUnits, values, run) {
  const QStringList labels = ListItems(kLabelList, kFirstLabelItem, kFirstLabelItem + 3);
  for (int i = 0; i < 4; ++i) SetLabelText(Control(kPlaceholderLabels[i]), labels[i]);
}

void PrefUnitPage::PrepareLoad() {
  const QStringList precisions = StringRange(kFirstPrecisionText, kLastPrecisionText);
  for (int id : {1108, 1112, 1115}) FillWhenEmpty(Control(id), precisions);
  FillWhenEmpty(Control(1110), ListItems(kUnitList, 4, 6));
  FillWhenEmpty(Control(1111), ListItems(kUnitList, 7, 9));
}

}  // namespace vgp
