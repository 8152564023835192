// The naming dialog of a new custom transformation.

#include "dialogs/transform/transformation_name_dialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "dialogs/widgets/character_cut.h"

namespace vgp {

namespace {
// The text is read at most this far when deciding about OK.
constexpr int kOkTestLength = 256;
}  // namespace

CCustToolDialog::CCustToolDialog(QWidget* parent) : CVGPDialog(nullptr, kTemplate, nullptr, false, parent) {
  SetHelpTopic(kHelpTopic);
}

QLineEdit* CCustToolDialog::NameEdit() const { return qobject_cast<QLineEdit*>(control(kNameEdit)); }

bool CCustToolDialog::DoDataExchange(bool save) {
  QLineEdit* edit = NameEdit();
  if (!edit) return true;
  if (save)
    name = edit->text();
  else
    edit->setText(name);
  return true;
}

bool CCustToolDialog::OnInitDialog() {
  if (!CVGPDialog::OnInitDialog()) return false;
  if (QLineEdit* edit = NameEdit()) {
    connect(edit, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); });
    edit->selectAll();
    edit->setFocus();
  }
  UpdateOkButton();
  return true;
}

void CCustToolDialog::UpdateOkButton() {
  QLineEdit* edit = NameEdit();
  const QString text = edit ? edit->text().left(kOkTestLength) : QString();
  bool any = false;
  for (QChar c : text) any = any || c != u' ';
  if (auto* ok = qobject_cast<QPushButton*>(control(kIdOk))) ok->setEnabled(any);
}

bool CCustToolDialog::Run(std::u16string& text) {
  CCustToolDialog dialog;
  dialog.name = QString::fromStdU16String(text);
  const bool ok = dialog.DoModal() == kIdOk;
  // The copy back never passes the caller's 255 units, nor splits a character.
  text = CutAtCharacter(dialog.name, kNameLimit).toStdU16String();
  return ok;
}

}  // namespace vgp
