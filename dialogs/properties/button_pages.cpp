// The hide/show, move and scroll button pages.

#include "dialogs/properties/button_pages.h"

#include <QAbstractButton>
#include <QComboBox>

#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int kShowButton = 1266;
constexpr int kHideButton = 1267;
constexpr int kToggleButton = 1268;
constexpr int kSelectBox = 1129;
constexpr int kSpeedCombo = 1130;
constexpr int kFinalPositionButton = 1266;
constexpr int kInitialPositionButton = 1267;
constexpr int kPropertyTextList = 17;
constexpr int kFirstSpeedItem = 9;
constexpr int kSpeedItems = 4;
// The speed whose choice would disable the target radios: no item reaches it.
constexpr int kSpeedWithoutTargets = 8;
// The scroll page measures itself by its first control without an id.
constexpr int kFirstUnnamedControl = 65535;

int FieldCount(int aspect) { return static_cast<int>(PropertyGroupTable[aspect].fieldCount); }

}  // namespace

PropHideShowButtonPage::PropHideShowButtonPage(PropertyField* fields, GObj* object)
    : CoreGroupPage({182, 1721, kPropHideShowButton, FieldCount(kPropHideShowButton), 12}, fields, object) {}

void PropHideShowButtonPage::OnInitDialog() { EnableSelectBox(); }

void PropHideShowButtonPage::EnableSelectBox() {
  auto* show = qobject_cast<QAbstractButton*>(Control(kShowButton));
  auto* toggle = qobject_cast<QAbstractButton*>(Control(kToggleButton));
  if (QWidget* box = Control(kSelectBox))
    box->setEnabled((show && show->isChecked()) || (toggle && toggle->isChecked()));
}

void PropHideShowButtonPage::AfterLoad() { EnableSelectBox(); }

void PropHideShowButtonPage::OnClicked(int id) {
  if (id == kShowButton || id == kHideButton || id == kToggleButton) EnableSelectBox();
}

PropMoveButtonPage::PropMoveButtonPage(PropertyField* fields, GObj* object)
    : CoreGroupPage({184, 1720, kPropMoveButton, FieldCount(kPropMoveButton), 13}, fields, object) {}

void PropMoveButtonPage::OnInitDialog() {
  auto* combo = qobject_cast<QComboBox*>(Control(kSpeedCombo));
  if (!combo) return;
  for (int i = 0; i < kSpeedItems; ++i)
    combo->addItem(DialogText(GetListString(kPropertyTextList, kFirstSpeedItem + i)));
  QObject::connect(combo, &QComboBox::currentIndexChanged, this, [this] { EnableTargetChoice(); });
}

// The radios are disabled for one speed index that none of the four items
// has, so they stay enabled; whether some speed should disable them is an
// open question kept as the rule stands.
void PropMoveButtonPage::EnableTargetChoice() {
  auto* combo = qobject_cast<QComboBox*>(Control(kSpeedCombo));
  const bool enabled = !combo || combo->currentIndex() != kSpeedWithoutTargets;
  for (int id : {kFinalPositionButton, kInitialPositionButton}) {
    if (QWidget* radio = Control(id)) radio->setEnabled(enabled);
  }
}

void PropMoveButtonPage::AfterLoad() { EnableTargetChoice(); }

PropButtonPage::PropButtonPage(PropertyField* fields, GObj* object)
    : CoreGroupPage({186, kFirstUnnamedControl, kPropScrollButton, FieldCount(kPropScrollButton), 14}, fields, object) {
}

}  // namespace vgp
