// Finding the dialog or page that owns a field.

#include "dialogs/widgets/cancelling_source.h"

#include <QWidget>

namespace vgp {

CancellingSource* FindCancellingSource(const QWidget* widget) {
  for (QWidget* up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
    if (auto* source = dynamic_cast<CancellingSource*>(up)) return source;
  }
  return nullptr;
}

QWidget* FieldOwnerWidget(const QWidget* widget) {
  if (auto* owner = dynamic_cast<QWidget*>(FindCancellingSource(widget))) return owner;
  return widget ? widget->parentWidget() : nullptr;
}

}  // namespace vgp
