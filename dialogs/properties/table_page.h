#pragma once
// The table page: whether the table's last row follows the changing values.

#include "dialogs/properties/core_group_page.h"

namespace vgp {

class PropTablePage : public CoreGroupPage {
 public:
  PropTablePage(PropertyField* fields, GObj* object);
};

}  // namespace vgp
