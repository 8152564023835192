#pragma once
// The value page of measurements and calculations: precision, how the value
// is labelled, and for a parameter its value with the unit beside it. The
// core numbers the label choices 0, 1 and 3 (2 has no button); the page
// shows 3 on the third button and no button for 2, which it keeps.

#include "dialogs/properties/core_group_page.h"

namespace vgp {

class PropMeasurePage : public CoreGroupPage {
 public:
  PropMeasurePage(PropertyField* fields, GObj* object);
  void OnInitDialog() override;

 protected:
  void AfterLoad() override;
  void OnClicked(int id) override;
  void PullSlot(int slot, const PropertyField& field, DialogValue& value) override;
  void PushSlot(int slot, const DialogValue& value, PropertyField& field) override;
};

// The unit text of a value's unit class in the current sketch (1 angle,
// 2 distance); empty for any other class.
std::u16string ValueUnitText(int unitClass);

}  // namespace vgp
