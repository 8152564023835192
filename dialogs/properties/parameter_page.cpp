// The parameter page.

#include "dialogs/properties/parameter_page.h"

#include <QLabel>

#include "VGPCore/values/records/value_records.h"
#include "dialogs/widgets/attach_smart_edit.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Edits a parameter's numbers and its mode, with a unit text that follows the mode. The mode is
// one flag inside an integer field: PullSlot reduces it to button index 0 or 1, and PushSlot puts
// back that flag alone.
constexpr CoreGroupPageForm kForm{245, 1723, kPropParameter, 6, 18};
constexpr int kNumberEdits[] = {1307, 1257, 1258, 1253, 1254};
constexpr int kContinuousButton = 1266;
constexpr int kDiscreteButton = 1267;
constexpr int kUnitText = 1308;
constexpr int kModeSlot = 5;
constexpr uint16_t kContinuousUnitText = 1414;
constexpr uint16_t kDiscreteUnitText = 1415;

}  // namespace

PropParameterPage::PropParameterPage(PropertyField* fields, GObj* object) : CoreGroupPage(kForm, fields, object) {}

void PropParameterPage::OnInitDialog() {
  for (int id : kNumberEdits) AttachSmartEdit(Controls(), id, nullptr);
  // Without fields the text is the continuous one.
  const bool discrete = Fields() && (Fields()[kModeSlot].value.integer & kParameterDiscrete) != 0;
  ShowUnitText(discrete);
}

void PropParameterPage::ShowUnitText(bool discrete) {
  if (auto* label = qobject_cast<QLabel*>(Control(kUnitText)))
    label->setText(DialogText(LoadString(discrete ? kDiscreteUnitText : kContinuousUnitText)));
}

void PropParameterPage::PullSlot(int slot, const PropertyField& field, DialogValue& value) {
  CoreGroupPage::PullSlot(slot, field, value);
  if (slot == kModeSlot) value.value.integer = (field.value.integer & kParameterDiscrete) != 0 ? 1 : 0;
}

void PropParameterPage::PushSlot(int slot, const DialogValue& value, PropertyField& field) {
  if (slot != kModeSlot) {
    CoreGroupPage::PushSlot(slot, value, field);
    return;
  }
  // Only the flag changes; the field's other bits survive. Were the flag 4, a field of 5 would
  // become 1 with the first button and stay 5 with the second. Widening the flag before inverting
  // it keeps the mask a full 64 bits.
  field.value.integer = (field.value.integer & ~int64_t{kParameterDiscrete}) |
                        (value.value.integer != 0 ? int64_t{kParameterDiscrete} : 0);
}

// Changes the text at once without saving; the field takes the new mode only through PushSlot.
void PropParameterPage::OnClicked(int id) {
  if (id == kContinuousButton) ShowUnitText(false);
  if (id == kDiscreteButton) ShowUnitText(true);
}

}  // namespace vgp
