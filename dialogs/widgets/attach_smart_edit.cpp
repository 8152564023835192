// Replacing a template edit by a number field.

#include "dialogs/widgets/attach_smart_edit.h"

#include <QLayout>

namespace vgp {

SmartEdit* AttachSmartEdit(DialogControls& controls, int controlId, const char16_t* accepted) {
  QWidget* control = controls.control(controlId);
  auto* edit = qobject_cast<QLineEdit*>(control);
  if (!edit) return nullptr;
  auto* field = new SmartEdit(accepted, edit->parentWidget(), false);
  field->setObjectName(edit->objectName());
  field->setGeometry(edit->geometry());
  field->setFont(edit->font());
  field->UseOwnFont();
  field->setText(edit->text());
  field->setMaxLength(edit->maxLength());
  field->setReadOnly(edit->isReadOnly());
  field->setAlignment(edit->alignment());
  field->setToolTip(edit->toolTip());
  field->setEnabled(edit->isEnabledTo(edit->parentWidget()));
  field->setHidden(edit->isHidden());
  // The layout hands back the item that held the old control; it is ours to free.
  if (QWidget* parent = edit->parentWidget(); parent && parent->layout())
    delete parent->layout()->replaceWidget(edit, field);
  QWidget::setTabOrder(edit, field);
  const bool hadFocus = edit->hasFocus();
  controls.replaceControl(controlId, field);
  edit->deleteLater();
  if (hadFocus) field->setFocus(Qt::OtherFocusReason);
  return field;
}

}  // namespace vgp
