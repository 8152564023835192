// The progress window built from template 210.

#include "dialogs/widgets/delay_dialog.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QString>

#include "dialogs/framework/template_builder.h"
#include "platform/services/dialog_templates.h"

namespace vgp {
namespace {

// Builds the progress window for a long operation and turns a cancel into a request to the running
// work. ForOperation hands the operation's message, range and cancellable flag to Create, which
// checks the template before the constructor relies on it. From then on reject reports to the work
// through the shared continue flag.
QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The constructor uses the template and its Cancel button without testing them, so both are
// checked here first.
DelayDialog* DelayDialog::Create(std::u16string_view title, int32_t range, bool cancellable) {
  const std::optional<DialogTemplate> dialog = LoadDialogTemplate(kDelayDialogTemplate);
  if (!dialog || !dialog->geometry || !dialog->Find(kDelayProgressBarId) || !dialog->Find(kDelayCancelId)) {
    return nullptr;
  }
  return new DelayDialog(title, range, cancellable);
}

QDialog* DelayDialog::ForOperation(const LongOperation& operation) {
  return Create(operation.message, operation.range, operation.cancellable);
}

DelayDialog::DelayDialog(std::u16string_view title, int32_t range, bool cancellable)
    : QDialog(nullptr), cancellable_(cancellable) {
  const DialogTemplate dialog = *LoadDialogTemplate(kDelayDialogTemplate);
  // The template's own geometry in the dialog font, as every dialog is built.
  const BuiltControls built = BuildTemplateControls(dialog, this);
  setWindowTitle(ToQString(title));
  setModal(false);

  bar_ = qobject_cast<QProgressBar*>(built.byId.value(kDelayProgressBarId));
  cancel_ = qobject_cast<QPushButton*>(built.byId.value(kDelayCancelId));
  // Otherwise Enter could press the button and stop the work by accident.
  cancel_->setAutoDefault(false);
  connect(cancel_, &QPushButton::clicked, this, &DelayDialog::reject);

  const int width = built.client.width();
  int height = built.client.height();
  // A range of 0 or less means the length is unknown; Cancel then takes the middle of the window.
  if (range <= 0) {
    bar_->hide();
    if (cancellable) cancel_->move((width - cancel_->width()) / 2, (height - cancel_->height()) / 2);
  } else {
    bar_->setRange(0, range);
    bar_->setValue(0);
  }
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (cancellable) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  } else {
    // Nothing to press: no button, no close box, and no room for either.
    cancel_->hide();
    height -= kDelayNoCancelShrink;
  }
  setWindowFlags(flags);
  setFixedSize(width, height);
}

// Escape and the close box arrive here too; without the cancellable flag they do nothing.
void DelayDialog::reject() {
  if (cancellable_) LongOperationContinueFlag() = 0;
}

}  // namespace vgp
