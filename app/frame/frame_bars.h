#pragma once
// What the main frame makes around its workspace when it is created: the
// toolbox docked on the left over a fresh copy of the core's toolbox
// description, the status bar, the format bar docked at the bottom (hidden
// until the Display menu shows it), the notation bar placed beside it when
// first shown, the motion controller floating (hidden, first shown near the
// lower-left corner), and the one-second timer that notes whether
// the screen saver runs. Destroyed with the frame, it takes the toolbox
// description back out of the core.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <cstdint>
#include <functional>
#include <vector>

class QMainWindow;
class QTimer;
class QToolBar;

namespace vgp {

struct ToolboxDescription;
class VGPToolBar;
class FrameStatusBar;
class CFormatBar;
class CMfsEditBar;
class CMotionBar;
class FloatingBarFrame;

class FrameBars final : public QObject {
  Q_OBJECT
 public:
  // command: how the bars' buttons reach the frame's command routing.
  explicit FrameBars(QMainWindow* frame, std::function<void(uint32_t)> command = {});
  ~FrameBars() override;

  // False when a bar could not be made; the program does not start then.
  bool IsCreated() const { return created_; }
  VGPToolBar* Toolbox() const;
  FrameStatusBar* StatusBar() const;
  CFormatBar* FormatBar() const;
  CMfsEditBar* MathBar() const;
  CMotionBar* MotionBar() const;
  // Shows or hides the math-notation bar; until the user moves it, it is
  // shown beside the format bar, in the format bar's dock.
  void ToggleMathBar();
  QTimer* Timer() const { return timer_; }

  // One tick of the timer.
  void OnTimer();
  // The docked bars of the top and bottom docks in rows no wider than the
  // window: a bar that would pass the window's edge starts a row of its own
  // instead of hiding its last controls behind the overflow button; a row
  // that wraps lies below the row it wrapped from, in either dock. Runs
  // after a bar is shown, hidden or moved and after the window is resized.
  void ArrangeDockedRows();
  // Takes a bar out of its dock into a floating window of its own with its
  // top-left corner at a point of the screen; a double click on that window's
  // caption puts it back into the dock it came from.
  FloatingBarFrame* FloatBar(QToolBar* bar, QPoint topLeft);
  // The dock a floating bar dropped at a rectangle of the screen lands in: the
  // bottom or top one when it touches the band along that edge of the
  // window's middle, otherwise none.
  Qt::ToolBarArea DockAreaAt(const QRect& dropped) const;
  // The floating window a bar is in, or none while it is docked.
  FloatingBarFrame* FloatingFrameOf(const QToolBar* bar) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool InstallToolboxDescription();
  // Docks the bar in the area among the other docked bars in the order the
  // rows are arranged by: the text bar, the notation bar, the motion
  // controller.
  void DockInOrder(Qt::ToolBarArea area, QToolBar* bar);
  void ScheduleArrangement();

  QPointer<VGPToolBar> toolbox_;
  QPointer<FrameStatusBar> status_;
  QPointer<CFormatBar> format_;
  QPointer<CMfsEditBar> math_;
  QPointer<CMotionBar> motion_;
  QMainWindow* frame_ = nullptr;
  QTimer* timer_ = nullptr;
  ToolboxDescription* description_ = nullptr;
  bool created_ = false;
  bool arrangementDue_ = false;
  // The order and row starts last given to each dock's bars, so that a dock
  // already in that order is left alone.
  struct DockedPlace {
    QToolBar* bar;
    bool startsRow;
    bool operator==(const DockedPlace&) const = default;
  };
  std::vector<DockedPlace> arranged_[2];
};

// The bars of a frame; null for a window without them.
FrameBars* FrameBarsOf(QMainWindow* frame);

}  // namespace vgp
