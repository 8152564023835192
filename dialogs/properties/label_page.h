#pragma once
// The label page: the label text, whether it is shown, and the label option
// whose text the core chooses. Every keystroke in the text is handed to the
// sheet at once, so the label changes in the sketch while the user types.

#include "dialogs/properties/core_group_page.h"

namespace vgp {

class PropLabelPage : public CoreGroupPage {
 public:
  PropLabelPage(PropertyField* fields, GObj* object);
  void OnInitDialog() override;

 protected:
  bool ValidateControls(ExchangeContext& context) override;
  void AfterLoad() override;

 private:
  // Loading puts the core's text into the edit; only the user's typing is
  // handed on.
  bool loading_ = false;
};

}  // namespace vgp
