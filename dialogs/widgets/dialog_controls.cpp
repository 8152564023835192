// The control table of dialogs and pages put together in code.

#include "dialogs/widgets/dialog_controls.h"

namespace vgp {

QWidget* ControlTable::control(int id) const {
  const auto found = controls_.find(id);
  return found == controls_.end() ? nullptr : found->second.data();
}

bool ControlTable::replaceControl(int id, QWidget* replacement) {
  const auto found = controls_.find(id);
  if (found == controls_.end() || found->second.isNull() || replacement == nullptr) return false;
  if (found->second != replacement) found->second->hide();
  found->second = replacement;
  return true;
}

}  // namespace vgp
