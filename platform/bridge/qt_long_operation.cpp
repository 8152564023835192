// The progress window of long operations, kept responsive by letting events
// through while the core polls.

#include "platform/bridge/qt_long_operation.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QMainWindow>
#include <QProgressBar>
#include <utility>

#include "platform/services/platform_services.h"

namespace vgp {
namespace {

// Events are let through this often: enough for the Cancel button, cheap for
// a core that polls at every step.
constexpr int64_t kPumpMilliseconds = 50;

DelayDialogFactory& Factory() {
  static DelayDialogFactory factory;
  return factory;
}

QDialog* DialogOf(const LongOperation& operation) { return static_cast<QDialog*>(operation.hostData); }

// The active window, else the program's main window.
QWidget* WindowToDisable(const QWidget* dialog) {
  QWidget* active = QApplication::activeWindow();
  if (active && active != dialog) return active;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMainWindow*>(top) && top != dialog) return top;
  }
  return nullptr;
}

}  // namespace

void SetDelayDialogFactory(DelayDialogFactory factory) { Factory() = std::move(factory); }

bool QtLongOperationHost::HasRunFor(const LongOperation& operation, int64_t milliseconds) {
  return GetClockTicks() - operation.startTick >= MillisecondsToTicks(milliseconds);
}

bool QtLongOperationHost::ShowDelayDialog(LongOperation& operation) {
  QDialog* dialog = Factory() ? Factory()(operation) : nullptr;
  if (!dialog) return false;
  disabled_ = WindowToDisable(dialog);
  dialog->show();
  dialog->repaint();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (disabled_) disabled_->setEnabled(false);
  dialog->setEnabled(true);
  operation.hostData = dialog;
  lastPump_ = 0;
  return true;
}

void QtLongOperationHost::StepDelayDialog(LongOperation& operation, int32_t position) {
  // A read polls once an object, far more often than the bar can be seen to
  // move: the bar follows the work when events are let through, not at every
  // poll, where finding and setting it cost more than reading the object.
  const int64_t now = GetClockTicks();
  if (lastPump_ != 0 && now - lastPump_ < MillisecondsToTicks(kPumpMilliseconds)) return;
  lastPump_ = now;
  if (QDialog* dialog = DialogOf(operation)) {
    if (auto* bar = dialog->findChild<QProgressBar*>(); bar && bar->isVisible()) bar->setValue(position);
  }
  QCoreApplication::processEvents();
}

void QtLongOperationHost::CloseDelayDialog(LongOperation& operation) {
  if (disabled_) disabled_->setEnabled(true);
  disabled_ = nullptr;
  QApplication::restoreOverrideCursor();
  delete DialogOf(operation);
  operation.hostData = nullptr;
}

void QtLongOperationHost::ShowWaitCursor(bool on) {
  if (on)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

QtLongOperationHost& QtLongOperations() {
  static QtLongOperationHost host;
  return host;
}

}  // namespace vgp
