#pragma once
// The plot page of loci and plotted curves: the number of samples, whether
// the plot is drawn continuously or as separate points, arrows and end
// points, and the allowed distortion. Its template depends on whether the
// plot has a domain.

#include "dialogs/properties/core_group_page.h"

namespace vgp {

class PropLocusPage : public CoreGroupPage {
 public:
  PropLocusPage(PropertyField* fields, GObj* object);
  void OnInitDialog() override;
  // The template of a plot record: 181 or 283 with a domain, else 168.
  static int TemplateFor(const PropertyField* fields);

 protected:
  void AfterLoad() override;
  void OnClicked(int id) override;

 private:
  void EnableEndPoints();
};

}  // namespace vgp
