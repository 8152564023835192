// The value page.

#include "dialogs/properties/measure_page.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/properties/page_captions.h"
#include "dialogs/widgets/attach_smart_edit.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Shows how a value is displayed: its precision, its label choice and, for a parameter, its edit
// field and unit. PullSlot and PushSlot translate the label choice between the core's numbers and
// the button positions, and must stay exact inverses. AfterLoad renews the texts and the
// visibility that depend on the object, and a click on a label button saves at once.
constexpr CoreGroupPageForm kForm{170, 1290, kPropValue, 5, 10};
constexpr int kPrecisionCombo = 1078;
constexpr int kSourceButton = 1266;
constexpr int kCurrentButton = 1268;
constexpr int kValueEdit = 1252;
constexpr int kUnitLabel = 1289;
constexpr int kParameterControls[] = {1290, 1291, 1252, 1289, 1715};
constexpr int kDisplaySlot = 1;
constexpr size_t kParameterSlot = 2;
constexpr size_t kUnitSlot = 3;
constexpr uint16_t kFirstPrecisionText = 1398;
constexpr uint16_t kLastPrecisionText = 1403;
constexpr size_t kSourceCaptionCapacity = 256;
constexpr int kUnitList = 7;
constexpr int kPixelItem = 4;
constexpr int kCentimetreItem = 5;
constexpr int kInchItem = 6;
constexpr int kRadianItem = 7;
constexpr int kDegreeItem = 8;
constexpr int kRadianUnit = 0;
// The core's label modes: 3 is the third button's, 2 has none.
constexpr int32_t kCoreCurrentLabel = 3;
constexpr int32_t kCoreOwnText = 2;
constexpr int32_t kNoButton = 4;

}  // namespace

// Gives an empty text when there is no current sketch. Distance unit 0 picks item 4, 1 picks item
// 5, and every other number falls through to item 6.
std::u16string ValueUnitText(int unitClass) {
  const Sketch* sketch = CurrentSketch();
  if (!sketch) return {};
  if (unitClass == 1)
    return GetListString(kUnitList, sketch->preferences.angleUnit == kRadianUnit ? kRadianItem : kDegreeItem);
  if (unitClass == 2) {
    const int32_t unit = sketch->preferences.distanceUnit;
    return GetListString(kUnitList, unit == 0 ? kPixelItem : unit == 1 ? kCentimetreItem : kInchItem);
  }
  return {};
}

PropMeasurePage::PropMeasurePage(PropertyField* fields, GObj* object) : CoreGroupPage(kForm, fields, object) {}

void PropMeasurePage::OnInitDialog() {
  AttachSmartEdit(Controls(), kValueEdit, nullptr);
  // The count check keeps a list that already has entries from being filled twice. Texts 1398 to
  // 1403 make six entries.
  if (auto* combo = qobject_cast<QComboBox*>(Control(kPrecisionCombo)); combo && combo->count() == 0) {
    for (uint16_t id = kFirstPrecisionText; id <= kLastPrecisionText; ++id) combo->addItem(DialogText(LoadString(id)));
  }
}

// The base fills the value first and the label slot is then corrected: 3 becomes 2, the third
// button's index, and 2 becomes 4, which matches no button. Left alone, a core 2 would select the
// third button.
void PropMeasurePage::PullSlot(int slot, const PropertyField& field, DialogValue& value) {
  CoreGroupPage::PullSlot(slot, field, value);
  if (slot != kDisplaySlot) return;
  if (value.value.integer == kCoreCurrentLabel) {
    value.value.integer = 2;
  } else if (value.value.integer == kCoreOwnText) {
    value.value.integer = kNoButton;
  }
}

void PropMeasurePage::PushSlot(int slot, const DialogValue& value, PropertyField& field) {
  if (slot != kDisplaySlot) {
    CoreGroupPage::PushSlot(slot, value, field);
    return;
  }
  // Undoes PullSlot: 2 goes back to 3, 4 back to 2, and 0 and 1 pass unchanged. A core 2 shown as
  // 4 is therefore stored as 2 again if no button is chosen.
  field.value.integer = value.value.integer == 2           ? kCoreCurrentLabel
                        : value.value.integer == kNoButton ? kCoreOwnText
                                                           : value.value.integer;
}

void PropMeasurePage::AfterLoad() {
  PropertyField* fields = Fields();
  if (!fields) return;
  if (auto* source = qobject_cast<QAbstractButton*>(Control(kSourceButton))) {
    char16_t caption[kSourceCaptionCapacity] = {};
    // Starts false, so the source button stays disabled unless the caption call says that it
    // applies.
    bool applies = false;
    ValuePage_SourceCaption(Object(), caption, &applies);
    source->setText(DialogText(caption));
    source->setEnabled(applies);
  }
  if (auto* unit = qobject_cast<QLabel*>(Control(kUnitLabel)))
    unit->setText(DialogText(ValueUnitText(static_cast<int>(fields[kUnitSlot].value.integer))));
  // Bit 2 of slot 2 marks a parameter; for other values all five controls go, the group 1290
  // included.
  const bool parameter = (fields[kParameterSlot].state & 2) != 0;
  for (int id : kParameterControls) {
    if (QWidget* control = Control(id); control && !parameter) control->hide();
  }
  if (parameter) {
    for (int id : {1290, 1291, 1289}) {
      if (QWidget* control = Control(id)) control->show();
    }
  }
}

void PropMeasurePage::OnClicked(int id) {
  // The range test relies on the label buttons having consecutive ids, 1266 to 1268.
  if (id >= kSourceButton && id <= kCurrentButton) SaveAndNotify();
}

}  // namespace vgp
