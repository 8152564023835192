#pragma once
// The progress window of a long operation, laid out from its dialog template:
// a bar when the work knows its length, a Cancel button when it may stop.
// Cancel (the button or Escape) only asks the work to stop; the window stays
// until the work ends and takes it down.

#include <QDialog>
#include <cstdint>
#include <string_view>

#include "platform/bridge/long_operation.h"

class QProgressBar;
class QPushButton;

namespace vgp {

inline constexpr uint16_t kDelayDialogTemplate = 210;
inline constexpr int32_t kDelayProgressBarId = 1205;
inline constexpr int32_t kDelayCancelId = 2;
// A window without Cancel is this much less high.
inline constexpr int kDelayNoCancelShrink = 36;

class DelayDialog final : public QDialog {
  Q_OBJECT
 public:
  // Null when the template is missing.
  static DelayDialog* Create(std::u16string_view title, int32_t range, bool cancellable);
  // The factory the long-operation host calls.
  static QDialog* ForOperation(const LongOperation& operation);

  QProgressBar* ProgressBar() const { return bar_; }
  QPushButton* CancelButton() const { return cancel_; }

 protected:
  void reject() override;

 private:
  DelayDialog(std::u16string_view title, int32_t range, bool cancellable);

  bool cancellable_;
  QProgressBar* bar_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace vgp
