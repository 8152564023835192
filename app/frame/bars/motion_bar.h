#pragma once
// The motion controller ("运动控制台"): animate, stop, reverse and pause-all
// buttons, the target button that says what they act on and offers the
// driven objects, the speed field with its arrows. Floating at the lower
// left and hidden until the Display menu shows it; its controls follow the
// motions of the front sketch.

#include <QPointer>
#include <QTimer>
#include <array>
#include <cstdint>

#include "app/frame/image_list_toolbar.h"
#include "dialogs/widgets/menu_button.h"
#include "dialogs/widgets/smart_edit.h"

class QLabel;
class QToolButton;

namespace vgp {

inline constexpr uint32_t kMotionAnimate = 1189;
inline constexpr uint32_t kMotionStop = 1190;
inline constexpr uint32_t kMotionPauseAll = 1191;
inline constexpr uint32_t kMotionReverse = 1192;
inline constexpr uint32_t kMotionSpeed = 1195;
inline constexpr uint32_t kMotionTarget = 1196;
inline constexpr uint32_t kMotionArrows = 1197;

// The motion code of a button (animate 0, stop 1, pause 2, arrows 3,
// speed 5, reverse 7, others 0); -1 for the target button, which runs none.
int32_t MotionCodeOfButton(uint32_t command);

class CMotionBar : public CImageListToolBar {
  Q_OBJECT
 public:
  explicit CMotionBar(QWidget* parent);
  bool IsCreated() const { return created_; }

  // One of the eight controls after the motions (see MotionControlStates).
  void SetControlState(int index);
  void RefreshAll();
  // A button of the bar, or the same command from the main window.
  void OnMotionButton(uint32_t command);
  // The speed field's text applied; a text that is no speed above 0 beeps
  // and the shown speed comes back.
  void ApplySpeedField();
  // The target menu: the driven objects; the chosen one becomes the selection.
  void ShowTargetPopup();

  CMenuButton* TargetButton() const { return target_; }
  SmartEdit* SpeedField() const { return speed_; }
  QAction* ButtonAction(uint32_t command) const;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UpdateTargetFace();
  void GiveFocusBack();

  QPointer<CMenuButton> target_;
  QPointer<QLabel> label_;
  QPointer<SmartEdit> speed_;
  QPointer<QToolButton> faster_;
  QPointer<QToolButton> slower_;
  QTimer refresh_;
  bool editing_ = false;
  bool settingText_ = false;
  bool speedDisabled_ = true;
  bool created_ = false;
};

CMotionBar* MotionBarOf(QWidget* window);

}  // namespace vgp
