#pragma once
// The iteration page: the depth, which the sketch follows on every keystroke,
// all iterations or only the final one, and where the points on paths go.

#include "dialogs/properties/core_group_page.h"

namespace vgp {

class PropIterationPage : public CoreGroupPage {
 public:
  PropIterationPage(PropertyField* fields, GObj* object);
  void OnInitDialog() override;
  bool ValidateControls(ExchangeContext& context) override;

 protected:
  void AfterLoad() override;
  void OnClicked(int id) override;

 private:
  bool loading_ = false;
};

}  // namespace vgp
