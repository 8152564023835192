// The opacity page.

#include "dialogs/properties/layer_page.h"

#include <QSignalBlocker>
#include <QSlider>

#include "VGPCore/construction/graph/object_creation.h"
#include "dialogs/properties/slider_edit.h"

namespace vgp {

namespace {

// Keeps the opacity edit and its trackbar in step and holds both to the object's minimum opacity.
// CSliderEdit ties the two controls together; AfterLoad and OnClicked refresh the minimum, which
// can change with the object.
constexpr CoreGroupPageForm kForm{285, 1718, kPropLayer, 2, 20};
constexpr int kOpacityEdit = 1440;
constexpr int kTrackbar = 1286;
constexpr int kBoundaryBox = 1159;
constexpr int kTrackbarTop = 100;
constexpr int kTrackbarTick = 50;
constexpr double kPercent = 100.0;

}  // namespace

PropLayerPage::PropLayerPage(PropertyField* fields, GObj* object) : CoreGroupPage(kForm, fields, object) {}

void PropLayerPage::OnInitDialog() {
  auto* trackbar = qobject_cast<QAbstractSlider*>(Control(kTrackbar));
  if (trackbar) {
    trackbar->setRange(0, kTrackbarTop);
    if (auto* slider = qobject_cast<QSlider*>(trackbar)) {
      slider->setTickInterval(kTrackbarTick);
      slider->setTickPosition(QSlider::TicksBelow);
    }
  }
  field_ = CSliderEdit::Attach(Controls(), kOpacityEdit, trackbar, this);
  ApplyMinimum();
}

void PropLayerPage::ApplyMinimum() {
  // The minimum is a fraction and the edit works in percent, so 0.25 becomes 25.
  if (field_ && Object()) field_->SetMinimum(MinimumOpacity(Object()) * kPercent);
}

void PropLayerPage::AfterLoad() {
  if (!field_) return;
  ApplyMinimum();
  field_->RoundValueToTenths();
  double value = 0.0;
  if (auto* trackbar = qobject_cast<QAbstractSlider*>(Control(kTrackbar));
      trackbar && field_->GetValue(value, nullptr)) {
    // Signals are blocked so that placing the trackbar does not count as a move and write back
    // into the edit.
    const QSignalBlocker quiet(trackbar);
    // Adding 0.5 before the cast rounds to the nearest step: with a maximum of 100, 37.6 gives
    // 38.1 and lands on 38.
    trackbar->setValue(static_cast<int>(value / field_->Maximum() * trackbar->maximum() + 0.5));
  }
}

void PropLayerPage::OnClicked(int id) {
  if (id != kBoundaryBox || !field_) return;
  // The core applies the boundary flag, which may change the minimum.
  SaveAndNotify();
  // Must follow the save, since the minimum is read from the object; a value now below it is then
  // synchronised, first from the edit, then from the trackbar.
  ApplyMinimum();
  double value = 0.0;
  if (field_->GetValue(value, nullptr) && value < field_->Minimum()) field_->SyncFromEdit();
  if (auto* trackbar = qobject_cast<QAbstractSlider*>(Control(kTrackbar));
      trackbar && trackbar->value() < field_->MinimumPosition())
    field_->SyncFromTrackbar();
}

}  // namespace vgp
