#pragma once
// The parameter page: the range, amount and period of a new animation of
// the parameter, the step of the + and - keys, and whether it changes
// continuously or in steps.

#include "dialogs/properties/core_group_page.h"

namespace vgp {

class PropParameterPage : public CoreGroupPage {
 public:
  PropParameterPage(PropertyField* fields, GObj* object);
  void OnInitDialog() override;

 protected:
  void OnClicked(int id) override;
  // The core keeps the discrete choice as a bit beside the animation mode;
  // the page shows it as its two buttons.
  void PullSlot(int slot, const PropertyField& field, DialogValue& value) override;
  void PushSlot(int slot, const DialogValue& value, PropertyField& field) override;

 private:
  void ShowUnitText(bool discrete);
};

}  // namespace vgp
