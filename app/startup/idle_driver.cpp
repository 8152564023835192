// The idle pass of every event loop and the core's idle step.

#include "app/startup/idle_driver.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include "VGPCore/base/deferred_callbacks.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/quit_request.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/step_animations.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/keyboard/arrow_nudge.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/interaction/pictures/picture_tracker.h"
#include "VGPCore/interaction/pointer/pointer_dispatch.h"
#include "VGPCore/interaction/pointer_state.h"
#include "app/document/sketch_document.h"
#include "app/view/sketch_view.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

bool g_menusReady = false;
bool g_paused = false;
bool g_screenSaverRunning = false;
bool g_inIdle = false;
bool g_shiftNoted = false;
// Extent updates run when the sketch changed since the last one.
const void* g_extentUndo = nullptr;
int32_t g_extentStructure = -1;
const Sketch* g_extentSketch = nullptr;

constexpr int kThrottleMs = 16;
constexpr int kTimedTaskLeadMs = 15;
constexpr uint16_t kConstructionActivity = 1;

qint64 NowMs() {
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock.elapsed();
}

void UpdateSketchExtent(Sketch* sketch) {
  CVGPAppDoc* doc = DocumentOfSketch(sketch);
  // A paint measures the content as it draws: what it found counts even
  // when the sketch has not changed since the last look.
  const bool measured = doc != nullptr && doc->ContentRectChanged();
  if (!measured && sketch == g_extentSketch && sketch->undoHead == g_extentUndo &&
      sketch->structureCounter == g_extentStructure)
    return;
  g_extentSketch = sketch;
  g_extentUndo = sketch->undoHead;
  g_extentStructure = sketch->structureCounter;
  RefreshContentRect();
  if (doc != nullptr && doc->ContentRectChanged()) doc->UpdateScrollExtent();
}

// The sketch view under a screen point, when it shows the document.
CVGPView* ViewAt(QPoint screen, const CVGPAppDoc* doc) {
  auto* view = qobject_cast<CVGPView*>(QApplication::widgetAt(screen));
  return view && view->Document() == doc ? view : nullptr;
}

// The input that acts: presses, keys, wheel turns and the starts of touches
// and pen strokes. Moves and releases only follow one of them.
bool StartsUserAction(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool& MenusReady() { return g_menusReady; }
bool& IdleWorkPaused() { return g_paused; }
bool& ScreenSaverRunning() { return g_screenSaverRunning; }

int32_t ServiceCoreIdle(bool extentStep) {
  if (g_inIdle) return 1;
  g_inIdle = true;
  Sketch* previous = nullptr;
  SetCurrentSketch(FrontSketch(), &previous);
  const bool shift = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
  if (shift != g_shiftNoted) {
    g_shiftNoted = shift;
    SetShiftState(shift);
  }
  int32_t answer = 0;
  if (g_menusReady) {
    if (IdleTasksSuspended() == 0) answer = RunIdleTasksAdaptive();
    Sketch* front = FrontSketch();
    if (front != nullptr) {
      Host().FlushDirtyRegion(true);
      CVGPAppDoc* doc = DocumentOfSketch(front);
      if (extentStep && doc && !doc->HasPendingPaint()) UpdateSketchExtent(front);
      if (doc) doc->RefreshModifiedMark();
    }
  }
  SetCurrentSketch(previous);
  g_inIdle = false;
  return answer;
}

void IdleTimer_Stop(IdleTimer& timer) {
  if (timer.timer) timer.timer->stop();
  timer.owner = nullptr;
}

int32_t IdleTimer_Service(bool extentStep, IdleTimer& timer) {
  const int32_t more = ServiceCoreIdle(extentStep);
  if (more == 0) {
    if (timer.timer) timer.timer->stop();
    return 0;
  }
  if (!timer.timer) {
    timer.timer = new QTimer(timer.owner ? timer.owner.data() : QCoreApplication::instance());
    timer.timer->setInterval(1);
    // The timeout itself does nothing: its event wakes the loop, whose next
    // wait is the next idle pass.
  }
  if (!timer.timer->isActive()) timer.timer->start();
  int64_t due = 0;
  if (!IdleTask_NextDueTime(&due)) return more;
  return DeadlinePassed(due - MillisecondsToTicks(kTimedTaskLeadMs)) ? more : 0;
}

IdleDriver::IdleDriver(std::function<void()> quit) : quit_(std::move(quit)) {
  timer_.owner = this;
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { OnIdle(); });
  }
  qApp->installEventFilter(this);
}

IdleDriver::~IdleDriver() {
  qApp->removeEventFilter(this);
  IdleTimer_Stop(timer_);
}

namespace {

// An arrow key, pressed or repeating, while the arrows nudge the selection:
// the nudge follows the keys held, so it goes on.
bool SteersTheNudge(const QEvent* event) {
  if (!NudgeRunning() || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)) {
    return false;
  }
  const auto* key = static_cast<const QKeyEvent*>(event);
  if (key->modifiers() & Qt::ShiftModifier) return false;
  switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool IdleDriver::eventFilter(QObject* watched, QEvent* event) {
  // Input acts on what the running animations leave: they end first, as
  // finished, so that nothing typed or clicked meanwhile waits or is lost.
  if (StartsUserAction(event->type()) && StepAnimationsRunning() && !SteersTheNudge(event)) {
    Sketch* previous = nullptr;
    SetCurrentSketch(FrontSketch(), &previous);
    FinishStepAnimations();
    SetCurrentSketch(previous);
  }
  // A key or shortcut sees command states brought up to date first, so that
  // a command that has just become available works on the first press.
  if (g_menusReady && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::Shortcut) &&
      FrontSketch() != nullptr) {
    Sketch* previous = nullptr;
    SetCurrentSketch(FrontSketch(), &previous);
    FlushCommandStates();
    SetCurrentSketch(previous);
  }
  return QObject::eventFilter(watched, event);
}

bool IdleDriver::OnIdle() {
  if (inPass_) return false;
  inPass_ = true;
  if (Sketch* front = FrontSketch()) {
    // A pass inside a command's dialog leaves the command's sketch current.
    Sketch* previous = nullptr;
    SetCurrentSketch(front, &previous);
    RunDeferredCallback();
    SetCurrentSketch(previous);
  }
  if (GetQuitRequest() != 0) {
    ClearQuitRequest();
    // Carried out from the loop, not from inside its wait: closing asks to
    // save, and those questions run loops of their own.
    if (quit_)
      QMetaObject::invokeMethod(
          this, [this] { quit_(); }, Qt::QueuedConnection);
    inPass_ = false;
    return false;
  }
  if (FrontSketch() != nullptr) HoverUpkeep();
  if (g_paused || g_screenSaverRunning) {
    inPass_ = false;
    return false;
  }
  const qint64 now = NowMs();
  const bool due = now >= nextThrottledStep_;
  int32_t more = IdleTimer_Service(due, timer_);
  if (due) nextThrottledStep_ = now + kThrottleMs;
  if (more == 0) more = IdleTimer_Service(true, timer_);
  inPass_ = false;
  return more != 0;
}

void IdleDriver::HoverUpkeep() {
  Sketch* front = FrontSketch();
  CVGPAppDoc* doc = DocumentOfSketch(front);
  if (doc == nullptr) return;
  const QPoint screen = QCursor::pos();
  CVGPView* target = ViewAt(screen, doc);
  const bool changed = screen != lastHoverPoint_ || front->structureCounter != lastStructure_;
  lastHoverPoint_ = screen;
  lastStructure_ = front->structureCounter;
  if (target != nullptr) {
    // A picture's aspect blend asks for more drag steps under a still pointer.
    const PointerInteraction& pointer = Pointer();
    const bool stepAgain = pointer.state == kPointerTrackerActive && pointer.tracker == &PictureTracker_Track &&
                           pointer.currentPoint == kNoPackedPoint;
    // The feedback under a still pointer follows what changed beneath it.
    if (!stepAgain && (!changed || QApplication::mouseButtons() != Qt::NoButton)) return;
    Sketch* previous = nullptr;
    SetCurrentSketch(front, &previous);
    const uint32_t modifiers = PointerModifiersOf(QGuiApplication::queryKeyboardModifiers(), true);
    HandlePointerMove(modifiers, PackSketchPoint(target->ClientToSketch(target->mapFromGlobal(screen))));
    SetCurrentSketch(previous);
    target->UpdateViewCursor();
    return;
  }
  Sketch* previous = nullptr;
  SetCurrentSketch(front, &previous);
  if (Pointer().state == kPointerTrackerArmed) {
    EndToolTracking(nullptr);
  } else if (Pointer().state == kPointerConstructing && QApplication::mouseButtons() & Qt::LeftButton) {
    // A press outside every view and every bar gives up the construction.
    QWidget* under = QApplication::widgetAt(screen);
    bool onBar = false;
    for (QWidget* w = under; w != nullptr; w = w->parentWidget()) {
      if (w->inherits("QToolBar") || w->inherits("QStatusBar") || w->inherits("QMenuBar")) onBar = true;
    }
    if (!onBar) StopActivity(kConstructionActivity);
  }
  SetCurrentSketch(previous);
}

}  // namespace vgp
