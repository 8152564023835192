// The modal run of the dialogs, their template building and their keys.

#include "dialogs/framework/animation_friendly_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>

#include "dialogs/framework/control_ids.h"
#include "dialogs/framework/control_mnemonics.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

// Builds a dialog's controls from its numbered template and runs the dialog in a local event loop
// that yields an integer result. DoModal builds if needed, calls OnInitDialog, shows the window
// and waits in the loop. Ok and Cancel clicks go through OnButtonClicked to QDialog's accept() and
// reject(), which call done() with 1 and 0; done() keeps the result and stops the loop. loop_
// points at a local of DoModal, so it must be null again before that function returns to a living
// dialog.
CAnimationFriendlyDialog::CAnimationFriendlyDialog(int templateId, QWidget* parent)
    : QDialog(parent), templateId_(templateId) {}

CAnimationFriendlyDialog::~CAnimationFriendlyDialog() {
  // A dialog deleted during its own run stops the loop, so that exec() in DoModal returns.
  if (loop_ != nullptr) loop_->exit(0);
}

QWidget* CAnimationFriendlyDialog::control(int id) const { return controls_.byId.value(id, nullptr); }

void CAnimationFriendlyDialog::ReplaceControl(int id, QWidget* replacement, bool keepOld) {
  QWidget* old = control(id);
  if (old == nullptr || replacement == nullptr) return;
  replacement->setParent(this);
  replacement->setGeometry(old->geometry());
  // setParent() hides a widget, so visibility is copied after it. isHidden() is the control's own
  // state; isVisible() would be false while the dialog itself is not shown.
  replacement->setVisible(!old->isHidden());
  SetControlId(replacement, id);
  const qsizetype index = controls_.ordered.indexOf(old);
  controls_.ordered[index] = replacement;
  controls_.byId[id] = replacement;
  if (index > 0) QWidget::setTabOrder(controls_.ordered[index - 1], replacement);
  if (index + 1 < controls_.ordered.size()) QWidget::setTabOrder(replacement, controls_.ordered[index + 1]);
  // Takes the old control's place in the child list, which TriggerPlainMnemonic and ControlById
  // walk; setParent() had put it last.
  replacement->stackUnder(old);
  if (!keepOld) delete old;
}

bool CAnimationFriendlyDialog::BuildFromTemplate() {
  if (built_) return true;
  // Checked before the cast: 0x10001 would otherwise wrap to template 1.
  if (templateId_ <= 0 || templateId_ > 0xFFFF) return false;
  const std::optional<DialogTemplate> dialog = LoadDialogTemplate(static_cast<uint16_t>(templateId_));
  if (!dialog) return false;
  controls_ = BuildTemplateControls(*dialog, this, classes_);
  if (dialog->title) setWindowTitle(QString::fromUtf16(dialog->title->data(), dialog->title->size()));
  for (QWidget* widget : controls_.ordered) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    const int id = ControlIdOf(widget);
    if (button != nullptr && id > 0)
      connect(button, &QAbstractButton::clicked, this, [this, id] { OnButtonClicked(id); });
  }
  built_ = true;
  return true;
}

bool CAnimationFriendlyDialog::OnInitDialog() { return true; }
void CAnimationFriendlyDialog::OnDestroy() {}

void CAnimationFriendlyDialog::OnButtonClicked(int id) {
  if (id == kIdOk) accept();
  if (id == kIdCancel) reject();
}

void CAnimationFriendlyDialog::EndDialog(int result) { done(result); }

void CAnimationFriendlyDialog::done(int result) {
  result_ = result;
  ended_ = true;
  QDialog::done(result);
  if (loop_ != nullptr) loop_->exit(0);
}

int CAnimationFriendlyDialog::DoModal() {
  if (!BuildFromTemplate()) return kDialogMissingTemplate;
  ended_ = false;
  result_ = 0;
  // OnInitDialog may have called EndDialog itself; its result then stands.
  if (!OnInitDialog() && !ended_) EndDialog(kIdCancel);
  if (!ended_) {
    setWindowModality(RunModality());
    show();
    raise();
    activateWindow();
    // The construction is drawn up to date behind the dialog before it takes input.
    Host().FlushDirtyRegion(true);
    QEventLoop loop;
    loop_ = &loop;
    QPointer<CAnimationFriendlyDialog> alive(this);
    loop.exec(QEventLoop::DialogExec);
    // The dialog was deleted during the loop, so no member may be touched from here on.
    if (alive.isNull()) return kIdCancel;
    loop_ = nullptr;
  }
  hide();
  OnDestroy();
  return result_;
}

void CAnimationFriendlyDialog::keyPressEvent(QKeyEvent* event) {
  // A letter the focused control did not take is an access key of the dialog.
  if (IsPlainAccessKey(*event) && !FocusTakesLetters(QApplication::focusWidget())) {
    if (TriggerPlainMnemonic(this, event->text()[0])) {
      event->accept();
      return;
    }
  }
  QDialog::keyPressEvent(event);
}

}  // namespace vgp
