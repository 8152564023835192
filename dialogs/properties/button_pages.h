#pragma once
// The pages of three kinds of action buttons: hide/show (what the button
// does with its objects, and how), move (how fast, and where a moving
// target is met) and scroll (where the point goes in the window).

#include "dialogs/properties/core_group_page.h"

namespace vgp {

class PropHideShowButtonPage : public CoreGroupPage {
 public:
  PropHideShowButtonPage(PropertyField* fields, GObj* object);
  void OnInitDialog() override;

 protected:
  void AfterLoad() override;
  void OnClicked(int id) override;

 private:
  // Selecting the shown objects means something only when the button shows.
  void EnableSelectBox();
};

class PropMoveButtonPage : public CoreGroupPage {
 public:
  PropMoveButtonPage(PropertyField* fields, GObj* object);
  void OnInitDialog() override;

 protected:
  void AfterLoad() override;

 private:
  void EnableTargetChoice();
};

class PropButtonPage : public CoreGroupPage {
 public:
  PropButtonPage(PropertyField* fields, GObj* object);
};

}  // namespace vgp
