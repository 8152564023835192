#pragma once
// The function page of a function read off a drawing: how smoothly the
// drawing is sampled, which the sketch follows as the slider moves, and
// whether the function is written y = ... .

#include "dialogs/properties/core_group_page.h"

namespace vgp {

class PropFunctionPage : public CoreGroupPage {
 public:
  PropFunctionPage(PropertyField* fields, GObj* object);
  void OnInitDialog() override;
  bool ValidateControls(ExchangeContext& context) override;

 private:
  bool loading_ = false;
};

}  // namespace vgp
