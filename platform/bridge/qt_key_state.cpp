// The held arrow keys of the application, from its key events.

#include "platform/bridge/qt_key_state.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

namespace vgp {

// Keeps one flag for each arrow key, updated from the key events that an application-wide filter
// sees before their receivers do. ArrowsHeld turns the flags into a step on demand, so the answer
// is as fresh as the last event delivered. The filter is installed only if the application object
// exists, so Instance must first be called after that object is made.
QtKeyStateTable::QtKeyStateTable() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

QtKeyStateTable& QtKeyStateTable::Instance() {
  static QtKeyStateTable* table = new QtKeyStateTable;
  return *table;
}

void QtKeyStateTable::NoteKey(int key, bool down, bool autoRepeat) {
  if (!down && autoRepeat) return;
  switch (key) {
    case Qt::Key_Left:
      left_ = down;
      break;
    case Qt::Key_Right:
      right_ = down;
      break;
    case Qt::Key_Up:
      up_ = down;
      break;
    case Qt::Key_Down:
      down_ = down;
      break;
    default:
      break;
  }
}

bool QtKeyStateTable::ArrowsHeld(int16_t& dx, int16_t& dy) const {
  // Opposite keys cancel: with Left and Right both down dx is 0, yet the result is still true.
  dx = static_cast<int16_t>((right_ ? 1 : 0) - (left_ ? 1 : 0));
  dy = static_cast<int16_t>((down_ ? 1 : 0) - (up_ ? 1 : 0));
  return left_ || right_ || up_ || down_;
}

void QtKeyStateTable::Clear() { left_ = right_ = up_ = down_ = false; }

bool QtKeyStateTable::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    NoteKey(key->key(), type == QEvent::KeyPress, key->isAutoRepeat());
  } else if (type == QEvent::ApplicationDeactivate) {
    Clear();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vgp
