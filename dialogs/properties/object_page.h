#pragma once
// The page every object has: its description (how it was built, the objects
// it names being links that switch the sheet to them), menus of its parents
// and its children (hovering an item shows that object in the sketch,
// choosing it switches the sheet to it), whether it is hidden and whether it
// can be selected.

#include "dialogs/properties/core_group_page.h"

class QMenu;

namespace vgp {

class CMFSGObjWnd;

class PropObjectPage : public CoreGroupPage {
 public:
  PropObjectPage(PropertyField* fields, GObj* object);

  void OnInitDialog() override;
  // The menu of the parents (1015) or children (1016), as it would pop up:
  // the button's text, disabled, a separator, then each object.
  QMenu* BuildObjectMenu(int buttonId);
  // The objects of the list the button shows.
  const PropertyObjectList* ObjectsOf(int buttonId) const;
  // Switches the sheet to the object, starting on its object page.
  void ActivateLink(GObj* target);
  CMFSGObjWnd* Description() const { return description_; }

 protected:
  void AfterLoad() override;

 private:
  void PopUp(int buttonId);
  CMFSGObjWnd* description_ = nullptr;
  GObj* described_ = nullptr;
};

// The command of the menu item of the object at the index.
inline constexpr int kObjectMenuFirstCommand = 4096;

}  // namespace vgp
