#pragma once
// The idle driver: the core's idle work run between events, in the main
// loop and in every modal loop alike.
//
// Qt's event dispatcher announces each time a loop is about to wait for
// events, whichever loop it is (the main one, a dialog's, a message box's);
// the driver hooks that moment as the idle pass. While the core has work
// left, a 1-ms timer keeps the loop from sleeping so that the next pass
// comes. The throttled part of the pass (the extent update) runs at most
// every 16 ms.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>

namespace vgp {

struct IdleTimer {
  QPointer<QTimer> timer;  // running while non-null and active
  QPointer<QObject> owner;
};

// One step of the core's idle work with the front sketch current: the Shift
// state, one scheduler pass, the flush of the dirty rectangle and, when
// wanted, the extent update. Non-zero while work remains; a nested call from
// inside idle work answers 1 at once.
int32_t ServiceCoreIdle(bool extentStep);
// ServiceCoreIdle, then starts or stops the timer; non-zero when the caller
// should ask for idle time again at once.
int32_t IdleTimer_Service(bool extentStep, IdleTimer& timer);
void IdleTimer_Stop(IdleTimer& timer);

// Set once a document's menu is installed; idle work waits for it.
bool& MenusReady();
// Set while nothing may animate (print preview).
bool& IdleWorkPaused();
// Set while the screen saver runs, as the main frame's timer last found it;
// the idle work waits as during print preview.
bool& ScreenSaverRunning();

class IdleDriver final : public QObject {
  Q_OBJECT
 public:
  // quit: how the application carries out the core's quit request (closing
  // the main window with its save prompts).
  explicit IdleDriver(std::function<void()> quit);
  ~IdleDriver() override;

  // One idle pass; true while more passes are wanted.
  bool OnIdle();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void HoverUpkeep();

  std::function<void()> quit_;
  IdleTimer timer_;
  qint64 nextThrottledStep_ = 0;
  QPoint lastHoverPoint_{-1, -1};
  int32_t lastStructure_ = -1;
  bool inPass_ = false;
};

}  // namespace vgp
