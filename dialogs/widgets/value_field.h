#pragma once
// A dialog field that holds either a typed number or an object picked in the
// sketch: a number edit and an object's caption button share one place, and
// whichever the record's slot calls for is the one shown.

#include <QBrush>
#include <QColor>
#include <QRect>
#include <QSize>

#include "VGPCore/construction/sketch/gobj.h"
#include "dialogs/widgets/dialog_controls.h"
#include "dialogs/widgets/exchange_context.h"
#include "dialogs/widgets/mfs_object_button.h"
#include "dialogs/widgets/smart_edit.h"

namespace vgp {

// The themed look of the object button in a field.
inline constexpr int32_t kValueFieldThemed = 2;

class ValueField {
 public:
  ValueField() = default;
  ~ValueField() = default;
  ValueField(const ValueField&) = delete;
  ValueField& operator=(const ValueField&) = delete;

  // Puts a number field over the edit and an object button over the object
  // control, both in the edit's place, bound to the slot's number and object.
  bool Attach(DialogControls& controls, int editId, int objectId, double* number, GObj** object);
  // Both widgets go (before the dialog's controls are destroyed).
  void Detach();

  // Shows the object's caption or the number, whichever the slot holds; the
  // focus stays in the field when it was there.
  void Refresh();
  // The edit's value into the slot when no object is held; false when the
  // text is refused (the context fails).
  bool ReadNumber(ExchangeContext* context);
  bool HasContent() const;
  bool HoldsObject() const { return object_ && *object_; }
  QWidget* ActiveControl() const;
  // Per direction the larger of the caption's size and the field's own.
  QSize ContentSize() const;
  void MoveTo(const QRect& rect);
  // Forgets the object and empties the edit.
  void Clear();
  bool HasFocus() const;
  // The shown widget takes the focus; an edit with its whole text selected.
  void Focus();
  // Typing over a picked object: the object goes and the edit shows the
  // character (converted as the edit converts what is typed) with the caret
  // after it, or nothing when the edit does not take it.
  void TypeCharacter(char16_t character);
  // The colours of this field's edit: the focus tint while it has the focus,
  // else white. False for any other widget.
  bool CtlColor(const QWidget* control, QColor& background, QBrush& brush) const;

  SmartEdit* Edit() const { return edit_; }
  CMFSGObjWnd* ObjectButton() const { return button_; }
  QRect FieldRect() const { return rect_; }
  bool Owns(const QWidget* widget) const { return widget && (widget == edit_ || widget == button_); }

 private:
  double* number_ = nullptr;
  GObj** object_ = nullptr;
  QRect rect_;
  SmartEdit* edit_ = nullptr;
  CMFSGObjWnd* button_ = nullptr;
};

}  // namespace vgp
