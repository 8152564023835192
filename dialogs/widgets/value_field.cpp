// A number or a picked object in one dialog field.

#include "dialogs/widgets/value_field.h"

#include <algorithm>

#include "dialogs/widgets/attach_smart_edit.h"

namespace vgp {

namespace {

// Red is in the lowest byte and blue in the third: 0xFF8040 gives red 0x40, green 0x80 and blue
// 0xFF.
QColor QColorOf(ColorRef colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

}  // namespace

// Everything that can be missing is checked before a member is set, so a failed call leaves the
// field as it was. The two slot pointers are kept, not their contents; the record must outlive the
// use of this field.
bool ValueField::Attach(DialogControls& controls, int editId, int objectId, double* number, GObj** object) {
  QWidget* objectControl = controls.control(objectId);
  if (!objectControl || !number || !object) return false;
  SmartEdit* edit = AttachSmartEdit(controls, editId, nullptr);
  if (!edit) return false;
  number_ = number;
  object_ = object;
  edit_ = edit;
  rect_ = edit->geometry();
  edit_->SetRepaintFrameOnFocus(true);
  edit_->SetQuiet(true);
  button_ = new CMFSGObjWnd(objectControl, object, kCaptionNameOrValue, kValueFieldThemed);
  // The button's own notifications of focus reach the dialog as the edit's do.
  button_->setFocusPolicy(Qt::StrongFocus);
  // A caption stays on one line: the dialog grows to it instead.
  button_->SetWrap(false);
  controls.replaceControl(objectId, button_);
  objectControl->deleteLater();
  button_->setGeometry(rect_);
  return true;
}

// The destructor deletes neither widget, so this call has to. Cleared pointers make a second call
// harmless and turn a later Refresh or ReadNumber into a no-op.
void ValueField::Detach() {
  delete edit_;
  delete button_;
  edit_ = nullptr;
  button_ = nullptr;
}

void ValueField::Refresh() {
  if (!edit_ || !button_) return;
  // Asked before anything is hidden or disabled, since those steps take the focus away.
  const bool focusInside = HasFocus();
  QWidget* shown = nullptr;
  QWidget* hidden = nullptr;
  if (HoldsObject()) {
    button_->RefreshCaption();
    edit_->clear();
    shown = button_;
    hidden = edit_;
  } else {
    edit_->SetValue(*number_);
    button_->SetTree(nullptr);
    shown = edit_;
    hidden = button_;
  }
  // The parent holds the focus during the swap; disabling a focused widget would make Qt pass the
  // focus on to another control.
  if (focusInside && edit_->parentWidget()) edit_->parentWidget()->setFocus(Qt::OtherFocusReason);
  hidden->setEnabled(false);
  hidden->hide();
  shown->show();
  shown->setEnabled(true);
  if (focusInside) shown->setFocus(Qt::OtherFocusReason);
}

bool ValueField::ReadNumber(ExchangeContext* context) {
  if (!edit_ || HoldsObject()) return true;
  double value = 0;
  // Read into a local first, so a refused text leaves the slot's number untouched.
  if (!edit_->GetValue(value, context)) return false;
  *number_ = value;
  return true;
}

bool ValueField::HasContent() const { return HoldsObject() || (edit_ && edit_->HasValidValue()); }

QWidget* ValueField::ActiveControl() const {
  if (HoldsObject()) return button_;
  return edit_;
}

QSize ValueField::ContentSize() const {
  // An invalid QSize is -1 by -1, so without a button the field's own size wins. A caption of 120
  // by 18 in a field of 80 by 22 gives 120 by 22.
  const QSize caption = button_ ? button_->GetContentSize() : QSize();
  return {std::max(caption.width(), rect_.width()), std::max(caption.height(), rect_.height())};
}

// rect_ keeps the place found by Attach, so ContentSize still measures against the original size
// after a move.
void ValueField::MoveTo(const QRect& rect) {
  for (QWidget* widget : {static_cast<QWidget*>(edit_), static_cast<QWidget*>(button_)}) {
    if (!widget) continue;
    widget->setGeometry(rect);
    widget->update();
  }
}

void ValueField::Clear() {
  if (button_) button_->ClearObject();
  if (edit_) edit_->clear();
}

bool ValueField::HasFocus() const { return (edit_ && edit_->hasFocus()) || (button_ && button_->hasFocus()); }

void ValueField::Focus() {
  QWidget* active = ActiveControl();
  if (!active) return;
  active->setFocus(Qt::OtherFocusReason);
  if (active == edit_) {
    edit_->selectAll();
    edit_->end(true);
  }
}

void ValueField::TypeCharacter(char16_t character) {
  if (!edit_ || !button_) return;
  // The object has to go first, as Refresh picks the widget by it. Refresh also puts the slot's
  // old number into the edit, which TypeText then replaces.
  button_->ClearObject();
  Refresh();
  const char16_t converted = SmartEdit::ConvertTypedCharacter(character);
  // The check is made on the converted character, the one that would really enter the text: a
  // typed p is tested as pi.
  edit_->TypeText(edit_->IsAcceptedChar(converted) ? QString(QChar(converted)) : QString());
  edit_->setCursorPosition(static_cast<int>(edit_->text().size()));
}

bool ValueField::CtlColor(const QWidget* control, QColor& background, QBrush& brush) const {
  if (!edit_ || control != edit_) return false;
  if (edit_->hasFocus() && button_) {
    background = QColorOf(button_->FocusColour());
    brush = QBrush(background);
  } else {
    background = Qt::white;
    brush = QBrush(Qt::white);
  }
  return true;
}

}  // namespace vgp
