// The number field tied to a trackbar.

#include "dialogs/properties/slider_edit.h"

#include <QAbstractSlider>
#include <QLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "dialogs/properties/core_group_page.h"

namespace vgp {

CSliderEdit::CSliderEdit(QAbstractSlider* trackbar, CoreGroupPage* page, QWidget* parent)
    : SmartEdit(nullptr, parent, false), trackbar_(trackbar), page_(page) {
  if (trackbar_) {
    QObject::connect(trackbar_, &QAbstractSlider::valueChanged, this, [this] {
      if (!syncing_) SyncFromTrackbar();
    });
  }
  QObject::connect(this, &QLineEdit::textEdited, this, [this] { Typed(); });
}

CSliderEdit* CSliderEdit::Attach(DialogControls& controls, int editId, QAbstractSlider* trackbar, CoreGroupPage* page) {
  auto* edit = qobject_cast<QLineEdit*>(controls.control(editId));
  if (!edit) return nullptr;
  auto* field = new CSliderEdit(trackbar, page, edit->parentWidget());
  field->setObjectName(edit->objectName());
  field->setGeometry(edit->geometry());
  field->setFont(edit->font());
  field->UseOwnFont();
  field->setAccessibleName(edit->accessibleName());
  // The layout hands back the item that held the old control; it is ours to free.
  if (QWidget* parent = edit->parentWidget(); parent && parent->layout())
    delete parent->layout()->replaceWidget(edit, field);
  QWidget::setTabOrder(edit, field);
  controls.replaceControl(editId, field);
  edit->deleteLater();
  return field;
}

int CSliderEdit::MinimumPosition() const {
  const int top = trackbar_ ? trackbar_->maximum() : 100;
  return static_cast<int>(std::floor(minimum_ / maximum_ * top + 0.5));
}

void CSliderEdit::SetTrackbarFrom(double value) {
  if (!trackbar_) return;
  syncing_ = true;
  trackbar_->setValue(static_cast<int>(std::floor(value / maximum_ * trackbar_->maximum() + 0.5)));
  syncing_ = false;
}

void CSliderEdit::SyncFromEdit() {
  double value = 0.0;
  if (!GetValue(value, nullptr)) return;
  const double clamped = std::clamp(value, minimum_, maximum_);
  if (clamped != value) SetValue(clamped);
  SetTrackbarFrom(clamped);
  if (page_) page_->SaveAndNotify();
}

void CSliderEdit::Typed() {
  // While the user types, a number on its way to a larger one may lie below
  // the minimum for a moment: the trackbar follows, and the field is only
  // corrected when the user leaves it.
  double value = 0.0;
  if (!GetValue(value, nullptr)) return;
  SetTrackbarFrom(std::clamp(value, minimum_, maximum_));
  if (value >= minimum_ && value <= maximum_ && page_) page_->SaveAndNotify();
}

void CSliderEdit::SyncFromTrackbar() {
  if (!trackbar_) return;
  const int lowest = MinimumPosition();
  if (trackbar_->value() < lowest) {
    syncing_ = true;
    trackbar_->setValue(lowest);
    syncing_ = false;
  }
  SetValue(maximum_ * trackbar_->value() / trackbar_->maximum());
  if (page_) page_->SaveAndNotify();
}

}  // namespace vgp
