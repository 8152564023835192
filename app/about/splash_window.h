#pragma once
// The About window: a frameless, per-pixel translucent window with the
// program's picture and credit lines that, after a pause, scroll upwards
// through soft top and bottom edges. Any mouse press or key press in the
// program closes it; at most one is open.

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "VGPCore/construction/sketch/idle_task.h"
#include "app/about/credits_lines.h"

namespace vgp {

inline constexpr int kSplashAboutMode = 3;
inline constexpr int kSplashStartMode = 0;
inline constexpr int kSplashPauseMs = 6000;
inline constexpr int kSplashScrollPeriodMs = 30;

// Off when the program was started for embedding or automation: no splash
// or About window shows then.
bool& ShowSplashFlag();

class CSplashWnd final : public QWidget {
  Q_OBJECT
 public:
  CSplashWnd(int mode, QImage picture, QWidget* parent);
  ~CSplashWnd() override;

  int Mode() const { return mode_; }
  bool CreditsShown() const { return creditsShown_; }
  bool ScrollingStarted() const { return scrollingStarted_; }
  bool TimerRunning() const { return timer_.isActive(); }
  const CreditsLayout& Layout() const { return layout_; }
  // The credits rectangle of this mode.
  QRect CreditsRect() const;
  // One frame as the window shows it: the picture with the credits layer
  // over it, premultiplied; draws (and so scrolls) the current line.
  QImage ComposeFrame();
  // What the pause timer does when it fires: in the About mode it starts the
  // scrolling task, otherwise it closes the window.
  void OnTimer();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int mode_;
  QImage picture_;
  bool creditsShown_ = false;
  bool scrollingStarted_ = false;
  CreditsLayout layout_;
  QTimer timer_;
  // Kept between frames: the credits redraw 33 times a second.
  QImage white_;
  QImage alphaLayer_;
};

// Opens the window over the parent unless the flag is off, one is open
// already or the mode's picture is missing. Answers the window or null.
CSplashWnd* ShowSplash(QWidget* parent, int mode);
// Removes the scrolling task, stops the timer and closes the window.
void CloseSplash();
CSplashWnd* CurrentSplash();
// The scrolling task while it is scheduled (for the owners that look at the idle list).
IdleTask* SplashScrollTask();
// Seen before the event reaches its object: a press or key closes the
// window; true (consume it) only when it was aimed at the window itself.
bool SplashFilterMessage(QObject* target, QEvent* event);

}  // namespace vgp
