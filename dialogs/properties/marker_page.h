#pragma once
// The marker page of angle marks and tick marks: how the angle is marked or
// which shape the tick mark has, and the number of strokes. Angle marks and
// other marks have a template each.

#include "dialogs/properties/core_group_page.h"

namespace vgp {

class CPropMarkerPage : public CoreGroupPage {
 public:
  CPropMarkerPage(PropertyField* fields, GObj* object);
  void OnInitDialog() override;
  // 293 for an angle mark (its form field is offered), else 302.
  static int TemplateFor(const PropertyField* fields);

 protected:
  void OnClicked(int id) override;
  void PullSlot(int slot, const PropertyField& field, DialogValue& value) override;
  void PushSlot(int slot, const DialogValue& value, PropertyField& field) override;
};

}  // namespace vgp
