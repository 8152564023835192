// The registered way of attaching number fields to edit controls.

#include "dialogs/framework/smart_edit_seam.h"

#include <utility>

namespace vgp {

namespace {
SmartEditAttacher& Attacher() {
  static SmartEditAttacher attacher;
  return attacher;
}
}  // namespace

void SetSmartEditAttacher(SmartEditAttacher attacher) { Attacher() = std::move(attacher); }

SmartEdit* AttachSmartEdit(QWidget* dialog, int controlId, const char16_t* accepted) {
  return Attacher() ? Attacher()(dialog, controlId, accepted) : nullptr;
}

}  // namespace vgp
