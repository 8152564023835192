// The progress window laid out from template 210 in dialog units.

#include "dialogs/widgets/delay_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QProgressBar>
#include <QPushButton>
#include <QString>

#include "platform/services/dialog_templates.h"

namespace vgp {
namespace {

QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Dialog units of the template's 9-point face: a quarter of the average
// letter width across, an eighth of the line height down.
class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseX_ = (letters / 26 + 1) / 2;
    baseY_ = metrics.height();
  }
  int X(int units) const { return (units * baseX_ + 2) / 4; }
  int Y(int units) const { return (units * baseY_ + 4) / 8; }
  QRect Rect(const DialogRect& r) const { return QRect(X(r.x), Y(r.y), X(r.w), Y(r.h)); }

 private:
  int baseX_ = 0;
  int baseY_ = 0;
};

QFont TemplateFont(const DialogTemplate& dialog) {
  QFont font = QApplication::font();
  if (dialog.font_size > 0) font.setPointSize(dialog.font_size);
  return font;
}

}  // namespace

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
  const QFont font = TemplateFont(dialog);
  setFont(font);
  const DialogUnits units(font);
  setWindowTitle(ToQString(title));
  setModal(false);

  const DialogControlTemplate& barTemplate = *dialog.Find(kDelayProgressBarId);
  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("control%1").arg(kDelayProgressBarId));
  bar_->setTextVisible(false);
  if (barTemplate.geometry) bar_->setGeometry(units.Rect(*barTemplate.geometry));
  const DialogControlTemplate& cancelTemplate = *dialog.Find(kDelayCancelId);
  cancel_ = new QPushButton(cancelTemplate.text ? ToQString(*cancelTemplate.text) : QString(), this);
  cancel_->setObjectName(QStringLiteral("control%1").arg(kDelayCancelId));
  cancel_->setAutoDefault(false);
  if (cancelTemplate.geometry) cancel_->setGeometry(units.Rect(*cancelTemplate.geometry));
  connect(cancel_, &QPushButton::clicked, this, &DelayDialog::reject);

  int width = units.X(dialog.geometry->w);
  int height = units.Y(dialog.geometry->h);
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

void DelayDialog::reject() {
  if (cancellable_) LongOperationContinueFlag() = 0;
}

}  // namespace vgp
