// A progress dialog for long operations, kept responsive by pumping events
// while the core polls.

#include "platform/bridge/qt_long_operation.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QString>

#include "platform/services/platform_services.h"

namespace vgp {
namespace {

constexpr int64_t kShowAfterMilliseconds = 1000;
// Events are pumped this often: enough for the cancel button, cheap for a
// core that polls at every step.
constexpr int64_t kPumpMilliseconds = 50;

QProgressDialog* DialogOf(const LongOperation& operation) { return static_cast<QProgressDialog*>(operation.hostData); }

}  // namespace

bool QtLongOperationHost::Progress(LongOperation& operation) {
  const int64_t now = GetClockTicks();
  if (!operation.shown) {
    if (now - operation.startTick < MillisecondsToTicks(kShowAfterMilliseconds)) return true;
    auto* dialog = new QProgressDialog(QString::fromStdU16String(operation.message), QString(), 0, 0);
    dialog->setCancelButtonText(QProgressDialog::tr("Cancel"));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->show();
    operation.hostData = dialog;
    operation.shown = true;
    lastPump_ = 0;
  }
  if (now - lastPump_ >= MillisecondsToTicks(kPumpMilliseconds)) {
    lastPump_ = now;
    QCoreApplication::processEvents();
  }
  QProgressDialog* dialog = DialogOf(operation);
  return !(dialog && dialog->wasCanceled());
}

void QtLongOperationHost::End(LongOperation& operation) {
  delete DialogOf(operation);
  operation.hostData = nullptr;
  operation.shown = false;
}

QtLongOperationHost& QtLongOperations() {
  static QtLongOperationHost host;
  return host;
}

}  // namespace vgp
