// The application-wide filter that lends the sketch's pointer to a dialog.

#include "platform/bridge/qt_dialog_picking.h"

#include <QApplication>
#include <QMouseEvent>

#include "platform/bridge/host_bridge.h"
#include "platform/bridge/sketch_view_lookup.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

// Decides for every pointer event of the program, while a picking dialog is open, whether it
// passes, picks in the sketch or is refused. The installed filter and the combo-list flag are
// shared by all filter objects, so only one filter acts at a time and an open list silences
// whichever it is. An event first goes through eventFilter, which lets the dialog's own pass; the
// rest go to RouteToSketch, and to Refuse when that finds no sketch view under the pointer.
DialogPickingFilter* g_installed = nullptr;
bool g_comboListOpen = false;

// The cursors that stand for the two cursor resources.
Qt::CursorShape CursorShapeOf(int code) { return code == kPickObjectCursor ? Qt::PointingHandCursor : Qt::ArrowCursor; }

bool IsPointerEvent(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
      return true;
    default:
      return false;
  }
}

// Qt sends a double-click in place of the second press, so it counts as a press here and beeps
// like one.
bool IsPress(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
         type == QEvent::NonClientAreaMouseButtonPress || type == QEvent::NonClientAreaMouseButtonDblClick;
}

void FlushDirtyRegion() { Host().FlushDirtyRegion(false); }

}  // namespace

DialogPickingFilter::DialogPickingFilter(QWidget* dialog, std::function<void(PickHandler)> applyPick)
    : dialog_(dialog), applyPick_(std::move(applyPick)) {}

DialogPickingFilter::~DialogPickingFilter() { Remove(); }

void DialogPickingFilter::Install() {
  if (g_installed == this) return;
  if (g_installed) g_installed->Remove();
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
  g_installed = this;
}

void DialogPickingFilter::Remove() {
  // A filter that was already replaced must not clear its successor's registration; the destructor
  // relies on this too.
  if (g_installed != this) return;
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
  g_installed = nullptr;
}

bool DialogPickingFilter::Installed() const { return g_installed == this; }

void DialogPickingFilter::SetComboListOpen(bool open) { g_comboListOpen = open; }

// The dialog's pop-ups are windows of their own; their parent chain still
// leads to the dialog.
bool DialogPickingFilter::BelongsToDialog(const QWidget* widget) const {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (w == dialog_) return true;
  }
  return false;
}

void DialogPickingFilter::Refuse(QEvent* event) {
  ClearPickHover();
  FlushDirtyRegion();
  if (IsPress(event->type())) Platform().MessageBeep(0);
}

bool DialogPickingFilter::RouteToSketch(QWidget* widget, QEvent* event) {
  const SketchViewLookup lookup = SketchViewLookupInUse();
  // Mouse and wheel events both carry a single point, so this cast gives the global position of
  // either.
  const auto* mouse = dynamic_cast<const QSinglePointEvent*>(event);
  if (!lookup || !mouse) return false;
  const QPoint global = mouse->globalPosition().toPoint();
  SketchPoint point;
  // False means the pointer is not over a usable view, and the caller then refuses the event.
  if (!lookup(widget, global.x(), global.y(), &point)) return false;
  if (event->type() == QEvent::MouseMove) {
    const bool hovered = TrackPickHover(point);
    FlushDirtyRegion();
    lastCursor_ = hovered ? kPickObjectCursor : kPickNothingCursor;
    widget->setCursor(CursorShapeOf(lastCursor_));
  } else if (event->type() == QEvent::MouseButtonPress &&
             static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // The handler can stay null although something was picked; applyPick_ is called with it all
    // the same.
    PickHandler handler = nullptr;
    if (PickAtPointer(&handler, point)) {
      FlushDirtyRegion();
      if (applyPick_) applyPick_(handler);
    } else {
      Platform().MessageBeep(0);
    }
  }
  // Anything else over the view is swallowed without a sound.
  return true;
}

bool DialogPickingFilter::eventFilter(QObject* watched, QEvent* event) {
  // The window hands each event on to its widget, where it is judged.
  if (!IsPointerEvent(event->type()) || !watched->isWidgetType() || g_comboListOpen || !dialog_) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (BelongsToDialog(widget)) {
    ClearPickHover();
    FlushDirtyRegion();
    return false;
  }
  if (!RouteToSketch(widget, event)) Refuse(event);
  return true;
}

}  // namespace vgp
