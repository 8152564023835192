// The About window: opening, drawing, the pause, the scrolling task and closing.

#include "app/about/splash_window.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QPainter>
#include <QPalette>
#include <utility>

#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "platform/drawing/qt_dc_port.h"
#include "platform/drawing/system_font_list.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Keeps at most one About window alive through the shared g_splash, from ShowSplash to
// CloseSplash. In the About mode the constructor starts a single pause; OnTimer then schedules an
// idle task, whose runs lower the shared credits position and ask for a repaint. Painting composes
// a whole frame off screen, so the task moves the credits and the paint draws them. An event
// filter on the whole application closes the window at a press or key.
constexpr int kCreditsTextSize = 12;

// A QPointer turns null by itself when the window is destroyed, for instance along with its
// parent, so a later ShowSplash is not blocked by a dead window.
QPointer<CSplashWnd> g_splash;

// The scheduler is given the address of this record, so it is static rather than part of a window;
// registered tells whether it is scheduled now.
struct ScrollTask {
  IdleTask task;
  bool registered = false;
};
ScrollTask g_scroll;

class SplashEventFilter final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override { return SplashFilterMessage(watched, event); }
};
// Kept for the program's life: it may be running when the window closes.
SplashEventFilter* g_filter = nullptr;

QString PictureOfMode(int mode) {
  return mode == kSplashAboutMode ? QStringLiteral(":/pictures/rcdata_314.png")
                                  : QStringLiteral(":/pictures/rcdata_303.png");
}

int32_t ScrollCredits(IdleTask* /*task*/, int32_t /*mode*/) {
  CreditsState& credits = Credits();
  // The not-placed mark is a special value: counting it down would turn it into an ordinary
  // position.
  if (credits.line && credits.position != kCreditsNotPlaced) {
    --credits.position;
    if (g_splash) g_splash->update();
  }
  return 1;
}

// May be called repeatedly: CloseSplash removes the task, and the destructor that runs later finds
// the flag cleared and does nothing.
void RemoveScrollTask() {
  if (!g_scroll.registered) return;
  IdleTask_Remove(&g_scroll.task);
  g_scroll.registered = false;
}

}  // namespace

bool& ShowSplashFlag() {
  static bool flag = true;
  return flag;
}

CSplashWnd::CSplashWnd(int mode, QImage picture, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      mode_(mode),
      picture_(std::move(picture)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setCursor(Qt::ArrowCursor);
  setFixedSize(picture_.size());
  // Centred over the parent (or the screen's centre without one).
  const QRect over =
      parent ? QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size()) : QRect(QPoint(0, 0), QSize(0, 0));
  move(over.center() - QPoint(width() / 2, height() / 2));
  timer_.setSingleShot(true);
  timer_.setInterval(kSplashPauseMs);
  connect(&timer_, &QTimer::timeout, this, &CSplashWnd::OnTimer);
  if (mode_ == kSplashAboutMode) timer_.start();
  creditsShown_ = Splash_StartCredits();
  // Needs the fixed size set above, as the layout is parsed against the window's size.
  layout_ = ParseCreditsLayout(LoadString(kCreditsLayoutString), size());
}

// The parent can destroy the window without CloseSplash, so the task is removed here too, and the
// credits begun in the constructor are ended.
CSplashWnd::~CSplashWnd() {
  RemoveScrollTask();
  Splash_EndCredits();
}

QRect CSplashWnd::CreditsRect() const {
  const int right = mode_ == kSplashAboutMode ? layout_.rightAbout : layout_.rightOther;
  // The layout's right and bottom lie just outside the rectangle, while QRect's corner points are
  // inclusive: left 10 and right 110 give 10 to 109, a width of 100.
  return QRect(QPoint(layout_.left, layout_.top), QPoint(right - 1, layout_.bottom - 1));
}

QImage CSplashWnd::ComposeFrame() {
  QImage frame(size(), QImage::Format_ARGB32_Premultiplied);
  frame.fill(Qt::transparent);
  QPainter painter(&frame);
  painter.drawImage(0, 0, picture_);
  if (creditsShown_) {
    if (white_.size() != size()) white_ = QImage(size(), QImage::Format_RGB32);
    // Cleared for each frame, or the text of the previous position would remain under the new one.
    white_.fill(Qt::white);
    QtGraphicsPort port;
    if (InitGraphicsPortForDc(port, &white_)) {
      TextDrawState state;
      state.port = &port;
      // The style holds the font's index plus one: index 4 is stored as 5.
      state.style[kStyleFont] =
          static_cast<int16_t>(FindFontIndexByName(QFontInfo(font()).family().toStdU16String()) + 1);
      state.style[kStyleSize] = kCreditsTextSize;
      for (int field : {kStyleWeight, kStyleSlant, kStyleUnderline, kStyleDecoration, kStyleCharWidth})
        state.style[field] = 1;
      state.style[kStyleRed] = 1;  // black
      state.style[kStyleGreen] = 1;
      state.style[kStyleBlue] = 1;
      state.alpha = 1.0f;
      Splash_ScrollCredits(layout_.alignRight, layout_.left, state, layout_.upperBound, layout_.bottom);
      // Released before white_ is read below to make the alpha layer.
      ReleaseGraphicsPortForDc(port);
    }
    const QRect rect = CreditsRect();
    painter.setClipRect(rect);
    CreditsAlphaLayerInto(white_, rect, layout_.fadeBand, alphaLayer_);
    painter.drawImage(rect.topLeft(), alphaLayer_, rect);
  }
  return frame;
}

void CSplashWnd::OnTimer() {
  if (mode_ != kSplashAboutMode) {
    CloseSplash();
    return;
  }
  scrollingStarted_ = true;
  // Removed before the record is overwritten, as clearing one that is still scheduled would spoil
  // the scheduler's entry.
  RemoveScrollTask();
  g_scroll.task = IdleTask{};
  IdleTask_AddTimed(&g_scroll.task, ScrollCredits, kSplashScrollPeriodMs, kSplashScrollPeriodMs);
  g_scroll.registered = true;
  timer_.stop();
}

void CSplashWnd::paintEvent(QPaintEvent* /*event*/) {
  const QImage frame = ComposeFrame();
  QPainter painter(this);
  // Replaces the window's pixels, alpha included, so the frame's transparent parts stay
  // transparent instead of blending with what was there.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, frame);
}

CSplashWnd* ShowSplash(QWidget* parent, int mode) {
  if (!ShowSplashFlag() || g_splash) return nullptr;
  QImage picture(PictureOfMode(mode));
  if (picture.isNull()) return nullptr;
  auto* window = new CSplashWnd(mode, picture.convertToFormat(QImage::Format_ARGB32_Premultiplied), parent);
  g_splash = window;
  // Installed again on each show, so that it sees events before any other filter.
  if (!g_filter) g_filter = new SplashEventFilter;
  qApp->removeEventFilter(g_filter);
  qApp->installEventFilter(g_filter);
  window->show();
  return window;
}

void CloseSplash() {
  RemoveScrollTask();
  CSplashWnd* window = g_splash;
  // Cleared before hiding, so that events sent meanwhile pass the filter and cannot close the
  // window a second time.
  g_splash = nullptr;
  if (!window) return;
  QWidget* parent = window->parentWidget();
  window->hide();
  // Deferred because this can run inside the window's own timer or event handling, where deleting
  // it at once would pull it from under its caller.
  window->deleteLater();
  if (parent) parent->update();
}

CSplashWnd* CurrentSplash() { return g_splash; }

IdleTask* SplashScrollTask() { return g_scroll.registered ? &g_scroll.task : nullptr; }

bool SplashFilterMessage(QObject* target, QEvent* event) {
  if (!g_splash) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::KeyPress:
      break;
    default:
      return false;
  }
  auto* widget = qobject_cast<QWidget*>(target);
  // Worked out before CloseSplash, which clears g_splash.
  const bool aimedAtSplash = widget && (widget == g_splash || g_splash->isAncestorOf(widget));
  CloseSplash();
  return aimedAtSplash;
}

}  // namespace vgp
