#pragma once
// What the main frame makes around its workspace when it is created: the
// toolbox docked on the left over a fresh copy of the core's toolbox
// description, the status bar, and the one-second timer that notes whether
// the screen saver runs. Destroyed with the frame, it takes the toolbox
// description back out of the core.

#include <QObject>
#include <QPointer>

class QMainWindow;
class QTimer;

namespace vgp {

struct ToolboxDescription;
class VGPToolBar;
class FrameStatusBar;

class FrameBars final : public QObject {
  Q_OBJECT
 public:
  explicit FrameBars(QMainWindow* frame);
  ~FrameBars() override;

  // False when a bar could not be made; the program does not start then.
  bool IsCreated() const { return created_; }
  VGPToolBar* Toolbox() const;
  FrameStatusBar* StatusBar() const;
  QTimer* Timer() const { return timer_; }

  // One tick of the timer.
  void OnTimer();

 private:
  bool InstallToolboxDescription();

  QPointer<VGPToolBar> toolbox_;
  QPointer<FrameStatusBar> status_;
  QTimer* timer_ = nullptr;
  ToolboxDescription* description_ = nullptr;
  bool created_ = false;
};

// The bars of a frame; null for a window without them.
FrameBars* FrameBarsOf(QMainWindow* frame);

}  // namespace vgp
