#pragma once
// Press-and-hold on the toolbox's drop-down buttons (groups and the custom
// tools): a press starts the hold, the event loop keeps running (and with it
// the sketches' idle work) while a 400-ms timer waits; the pointer leaving
// the button releases its pressed look and coming back re-arms the timer; a
// quick release chooses the button's tool, a hold opens the group's flyout
// or the custom-tools menu beside the button.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/frame/toolbox/tool_hold.h"

class QToolButton;
class QWidget;

namespace vgp {

class VGPToolBar;

class ToolDropDown final : public QObject {
  Q_OBJECT
 public:
  explicit ToolDropDown(VGPToolBar* bar);

  // Watches the button (the bar's button at the index) for presses.
  void Watch(QToolButton* button, int index);
  bool Holding() const { return hold_.has_value(); }
  QTimer& Timer() { return timer_; }

  // What a hold opens and how a chosen tool's command reaches the frame;
  // tests put recorders here.
  std::function<int(VGPToolBar* bar, QPoint anchor, int group, int orientation)> flyout;
  std::function<int32_t(bool alignRight, QPoint at, QWidget* owner)> customMenu;
  std::function<void(uint32_t command)> postCommand;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Begin(QToolButton* button, int index);
  void Apply(uint32_t effects);
  void ChooseTool();
  void ShowPopup();
  void Finish();

  VGPToolBar* bar_;
  QTimer timer_;
  std::optional<ToolHold> hold_;
  QPointer<QToolButton> button_;
  int index_ = -1;
  int32_t tool_ = 0;
  int group_ = 0;  // the top-level position of a group button; 0 for a tool
  bool customToolRemembered_ = false;
};

}  // namespace vgp
