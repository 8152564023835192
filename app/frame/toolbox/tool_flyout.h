#pragma once
// The tool flyout: a row or column of toolbox-style buttons showing a
// toolbox group's own tool (position 0) and all its entries (1..n), opened
// by holding the group's button. It runs modally; any key or mouse button
// ends it, and the button under the pointer at that moment is the choice.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <functional>

class QPainter;

namespace vgp {

class VGPToolBar;

enum FlyoutOrientation : int { kFlyoutRight = 0, kFlyoutLeft = 1, kFlyoutDown = 2 };
inline constexpr int kFlyoutButton = 47;
inline constexpr int kFlyoutMargin = 3;

// The window's rectangle for n entries at the anchor (the held button's
// top-left on the screen); frame: the window frame's width and height on
// each side; workArea: where a downward flyout must end.
QRect FlyoutGeometry(int n, QPoint anchor, int orientation, QSize frame, const QRect& workArea);
// The item under a point of the window (0 the group's own tool, 1..n an
// entry, -1 none).
int FlyoutHotItem(QPoint point, int n, int orientation);
// Where item i's button is drawn in a window of the size.
QPoint FlyoutButtonOrigin(int item, int n, int orientation, QSize client);

// One toolbox-style button outside the bar: 47 x 47 at (left, top) with the
// tool's plain image at (3, 3), pressed or raised.
void DrawToolButton(const VGPToolBar* bar, int top, QPainter& painter, int32_t tool, int left, bool pressed);

class CToolMenuWnd final : public QWidget {
  Q_OBJECT
 public:
  CToolMenuWnd(VGPToolBar* bar, QPoint anchor, int group, int orientation, QWidget* owner);

  int HotItem() const { return hot_; }
  int EntryCount() const { return count_; }
  // The tool drawn at item i.
  int32_t ToolAt(int item) const;

 signals:
  void Ended();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Finish();

  VGPToolBar* bar_;
  int group_;
  int orientation_;
  int count_;
  int hot_ = 0;
};

// Runs the flyout and answers the chosen item (0, 1..n or -1). whileOpen,
// when given, runs once the window shows (tests drive it there).
int ShowToolGroupFlyout(VGPToolBar* bar, QPoint anchor, int group, int orientation,
                        const std::function<void(CToolMenuWnd*)>& whileOpen = nullptr);

}  // namespace vgp
