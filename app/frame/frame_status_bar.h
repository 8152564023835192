#pragma once
// The main window's status bar: one stretching pane with the core's prompt,
// or the idle text when the core has none. A menu item or button under the
// pointer shows its status tip (command_prompts.h) over the pane until the
// pointer leaves it.

#include <QStatusBar>
#include <cstdint>
#include <string_view>

class QLabel;
class QMainWindow;

namespace vgp {

class FrameStatusBar final : public QStatusBar {
  Q_OBJECT
 public:
  explicit FrameStatusBar(QWidget* parent = nullptr);

  // Until the frame has finished making itself, the core's texts are not shown.
  void MarkReady();
  bool IsReady() const { return ready_; }

  // The core's prompt; empty shows the idle text.
  void SetCorePrompt(std::u16string_view text);
  QString PaneText() const;

 private:
  QLabel* pane_ = nullptr;
  bool ready_ = false;
};

// The frame's status bar; null when the window has none of this kind.
FrameStatusBar* FrameStatusBarOf(QMainWindow* frame);

}  // namespace vgp
