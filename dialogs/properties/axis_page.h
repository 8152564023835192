#pragma once
// The axis page: tick labels as decimal numbers or as multiples of pi.

#include "dialogs/properties/core_group_page.h"

namespace vgp {

class CPropAxisPage : public CoreGroupPage {
 public:
  CPropAxisPage(PropertyField* fields, GObj* object);
};

}  // namespace vgp
