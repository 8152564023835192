// Control ids carried by the widgets of a dialog.

#include "dialogs/framework/control_ids.h"

#include <QVariant>
#include <QWidget>

namespace vgp {

namespace {
// Keeps a control's id in a dynamic property of its widget and finds direct children by it.
constexpr const char* kIdProperty = "vgpControlId";
}

void SetControlId(QWidget* control, int id) { control->setProperty(kIdProperty, id); }

int ControlIdOf(const QWidget* control) {
  const QVariant id = control ? control->property(kIdProperty) : QVariant();
  return id.isValid() ? id.toInt() : 0;
}

QWidget* ControlById(const QWidget* window, int id) {
  // ControlIdOf answers 0 for a child without an id, so a search for 0 would match an unmarked
  // widget.
  if (window == nullptr || id == 0) return nullptr;
  for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (ControlIdOf(child) == id) return child;
  return nullptr;
}

}  // namespace vgp
