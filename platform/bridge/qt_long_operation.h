#pragma once
// The long-operation window on Qt: the program's timing with a progress
// dialog that the dialogs layer makes, the active window disabled while it is
// up, and events let through at the steps so that Cancel and repainting work.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/bridge/long_operation.h"

class QDialog;

namespace vgp {

// Makes the progress window of an operation, not yet shown; null when it
// cannot be made. The dialogs register theirs at start-up.
using DelayDialogFactory = std::function<QDialog*(const LongOperation& operation)>;
void SetDelayDialogFactory(DelayDialogFactory factory);

class QtLongOperationHost final : public DelayedProgressHost {
 protected:
  bool HasRunFor(const LongOperation& operation, int64_t milliseconds) override;
  bool ShowDelayDialog(LongOperation& operation) override;
  void StepDelayDialog(LongOperation& operation, int32_t position) override;
  void CloseDelayDialog(LongOperation& operation) override;
  void ShowWaitCursor(bool on) override;

 private:
  int64_t lastPump_ = 0;
  QPointer<QWidget> disabled_;  // the window that was active, disabled meanwhile
};

// The program's one instance.
QtLongOperationHost& QtLongOperations();

}  // namespace vgp
