#pragma once
// The presentation button page: actions at once or in sequence, what is done
// before them, when simultaneous actions stop, and the pause between actions.

#include "dialogs/properties/core_group_page.h"

namespace vgp {

class PropPresentButtonPage : public CoreGroupPage {
 public:
  PropPresentButtonPage(PropertyField* fields, GObj* object);
  void OnInitDialog() override;

 protected:
  void AfterLoad() override;
  void OnClicked(int id) override;
};

}  // namespace vgp
