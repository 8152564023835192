#pragma once
// A number field tied to a trackbar: the trackbar follows what is typed, the
// field follows the trackbar, and the value stays within a minimum and a
// maximum. The owning page saves after each change, so the sketch follows.

#include <QPointer>

#include "dialogs/widgets/dialog_controls.h"
#include "dialogs/widgets/smart_edit.h"

class QAbstractSlider;

namespace vgp {

class CoreGroupPage;

class CSliderEdit : public SmartEdit {
  Q_OBJECT
 public:
  CSliderEdit(QAbstractSlider* trackbar, CoreGroupPage* page, QWidget* parent);

  // Puts the field in the place of the page's edit with the id; null when the
  // id has no edit.
  static CSliderEdit* Attach(DialogControls& controls, int editId, QAbstractSlider* trackbar, CoreGroupPage* page);

  void SetMinimum(double minimum) { minimum_ = minimum; }
  void SetMaximum(double maximum) { maximum_ = maximum; }
  double Minimum() const { return minimum_; }
  double Maximum() const { return maximum_; }
  // The trackbar's position for the minimum.
  int MinimumPosition() const;

  // The value read and clamped (the field corrected when it was outside),
  // the trackbar set from it, and the page saved.
  void SyncFromEdit();
  // The field set from the trackbar's position (raised to the minimum
  // first), and the page saved.
  void SyncFromTrackbar();
  void OnValueChanged() override { SyncFromEdit(); }

 private:
  void SetTrackbarFrom(double value);
  void Typed();

  QPointer<QAbstractSlider> trackbar_;
  CoreGroupPage* page_ = nullptr;
  double minimum_ = 0.0;
  double maximum_ = 100.0;
  bool syncing_ = false;
};

}  // namespace vgp
