#pragma once
// The animation page of an animate button: its targets, and for the selected
// one how it moves or changes: direction, speed, once or on and on, rate,
// period and range. Which controls show depends on the target and is decided
// by the core; while the page is up its selected target is highlighted in the
// sketch.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "dialogs/properties/core_group_page.h"

class QLabel;
class QListWidget;

namespace vgp {

class CMenuButton;

class PropAnimationPage : public CoreGroupPage {
 public:
  PropAnimationPage(PropertyField* fields, GObj* object);
  ~PropAnimationPage() override;

  void OnInitDialog() override;
  bool OnKillActive() override;
  // 1324 when the range is offered, else 1320.
  int NeedsLargerSheet() const override;

  // The menus' items and what choosing one does (commands from 1000 for the
  // speed, from 1010 for the direction).
  CMenuButton* SpeedButton() const { return speed_; }
  CMenuButton* DirectionButton() const { return direction_; }
  void ChooseCommand(int command);
  // Selects the target (counted from 0) as a click in the list does.
  void SelectTarget(int index);
  QListWidget* TargetList() const;
  // The caption "速度为(&S)：" of the speed menu.
  QLabel* SpeedCaption() const;
  // The speed's frame ends below the last of its controls that shows.
  void FitSpeedFrame();
  // Without a direction the controls below move up into its row.
  void CloseDirectionBand();

  // The direction items for the availability bits: "向前" ... for a point on a
  // path, "逆时针" ... on a circle, "增加" ... for a value.
  static QStringList DirectionItems(uint32_t availability);
  static QStringList SpeedItems();
  // Whether the control shows for the availability bits (the table of the
  // page's controls and the bits that bring each out).
  static bool ControlApplies(int controlId, uint32_t availability);

 protected:
  void AfterLoad() override;
  void OnClicked(int id) override;

 private:
  QStringList TargetDescriptions() const;
  // Widens the target list to show the descriptions whole; true when it grew.
  bool WidenTargetList(const QStringList& descriptions);
  // The speed's controls, whichever show; the caption first.
  std::vector<QWidget*> SpeedControls();
  void LiftSpeedFrame();
  void FillTargets();
  void RefreshControls();
  void ApplyEdit();
  void SetChoice(size_t slot, int choice);
  uint32_t Availability() const;

  CMenuButton* speed_ = nullptr;
  CMenuButton* direction_ = nullptr;
  bool applying_ = false;
  int speedFrameHeight_ = 0;
  // The controls below the direction's row, at the heights the layout gave them.
  std::vector<std::pair<QPointer<QWidget>, int>> lowerControls_;
  int directionBand_ = 0;  // the whole place the layout gave the speed's frame
};

inline constexpr int kSpeedFirstCommand = 1000;
inline constexpr int kDirectionFirstCommand = 1010;

}  // namespace vgp
