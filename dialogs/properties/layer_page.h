#pragma once
// The opacity page: the opacity in percent, typed or set with a trackbar,
// never below what the object allows (an interior without its boundary
// keeps a trace of itself), and whether a polygon shows its boundary.

#include "dialogs/properties/core_group_page.h"

namespace vgp {

class CSliderEdit;

class PropLayerPage : public CoreGroupPage {
 public:
  PropLayerPage(PropertyField* fields, GObj* object);
  void OnInitDialog() override;
  CSliderEdit* SliderEdit() const { return field_; }

 protected:
  void OnClicked(int id) override;
  void AfterLoad() override;

 private:
  void ApplyMinimum();
  CSliderEdit* field_ = nullptr;
};

}  // namespace vgp
