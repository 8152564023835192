// The tool-name and open-from-network dialogs.

#include "dialogs/names/name_dialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>

#include "dialogs/names/script_view_access.h"
#include "dialogs/widgets/character_cut.h"
#include "platform/bridge/qt_program_window.h"

namespace vgp {

namespace {

QString ToQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Only the plain space counts as blank: a tab passes as content, and an empty text answers false.
bool HasNonSpace(const QString& text) {
  for (QChar c : text) {
    if (c != u' ') return true;
  }
  return false;
}

// What a buffer of the capacity (terminator included) takes of the text.
std::u16string FitIntoBuffer(const QString& text, size_t capacity) {
  // A buffer of no units has no room even for the terminator, and capacity - 1 would wrap round to
  // a huge number.
  if (capacity == 0) return {};
  // One unit is kept for the terminator, so a capacity of 255 takes 254 units. The limit is
  // clamped before the cast because the count is a signed int.
  const int units = capacity - 1 > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(capacity - 1);
  return CutAtCharacter(text, units).toStdU16String();
}

}  // namespace

CNameDialog::CNameDialog(const QString& name, QWidget* parent)
    : CAnimationFriendlyDialog(kTemplate, parent ? parent : ProgramMainWindow()), name_(name) {}

QLineEdit* CNameDialog::NameEdit() const { return qobject_cast<QLineEdit*>(control(kName)); }
QCheckBox* CNameDialog::ScriptViewBox() const { return qobject_cast<QCheckBox*>(control(kScriptView)); }

bool CNameDialog::OnInitDialog() {
  if (QLineEdit* edit = NameEdit()) {
    edit->setText(name_);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
  }
  if (QCheckBox* box = ScriptViewBox()) {
    const ScriptViewAccess& access = GetScriptViewAccess();
    // The box works only when show is installed, and is ticked only when isVisible is installed
    // and answers true; either function may be empty.
    box->setEnabled(static_cast<bool>(access.show));
    box->setChecked(access.isVisible && access.isVisible());
  }
  return true;
}

void CNameDialog::OnButtonClicked(int id) {
  if (id == kScriptView) {
    // The script view follows the box at once; the dialog stays open.
    const ScriptViewAccess& access = GetScriptViewAccess();
    // Acts on the script view directly and not through the dialog's result, so a later Cancel,
    // which only concerns name_ here, does not undo it.
    if (QCheckBox* box = ScriptViewBox(); box && access.show) access.show(box->isChecked());
    return;
  }
  CAnimationFriendlyDialog::OnButtonClicked(id);
}

void CNameDialog::done(int result) {
  // Only OK takes the edited text; Cancel hands back the name as it came.
  if (QLineEdit* edit = NameEdit(); edit && result == kIdOk) name_ = edit->text();
  CAnimationFriendlyDialog::done(result);
}

CCWLDialog::CCWLDialog(int mode, const QString& text, size_t capacity, QWidget* parent)
    : CVGPDialog(nullptr, mode == 0 ? kAddressTemplate : kExchangeTemplate, nullptr, false, parent),
      mode_(mode),
      text_(text),
      capacity_(capacity) {}

QLineEdit* CCWLDialog::TextEdit() const { return qobject_cast<QLineEdit*>(control(kText)); }

bool CCWLDialog::OnInitDialog() {
  if (QLineEdit* edit = TextEdit()) connect(edit, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); });
  CVGPDialog::OnInitDialog();
  // Called once by hand, since an edit that starts with the text it already holds sends no
  // textChanged and the OK button would keep its template state.
  UpdateOkButton();
  if (QLineEdit* edit = TextEdit()) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
  }
  return true;
}

bool CCWLDialog::DoDataExchange(bool save) {
  QLineEdit* edit = TextEdit();
  if (edit == nullptr) return true;
  if (save) {
    // Saving takes the text as typed; the length is checked by UpdateOkButton and cut again by
    // RunOpenFromNetworkDialog.
    text_ = edit->text();
  } else if (edit->text() != text_) {
    // Reached only for a different text, because setText would drop the selection and the undo
    // history.
    edit->setText(text_);
  }
  return true;
}

void CCWLDialog::UpdateOkButton() {
  QLineEdit* edit = TextEdit();
  auto* ok = qobject_cast<QPushButton*>(control(kIdOk));
  if (edit == nullptr || ok == nullptr) return;
  const QString text = edit->text();
  // The comparison is strict to leave a unit for the terminator: with a capacity of 255, 254 units
  // enable OK and 255 do not.
  ok->setEnabled(HasNonSpace(text) && static_cast<size_t>(text.size()) < capacity_);
}

bool RunToolNameDialog(std::u16string& name) {
  CNameDialog dialog(ToQString(name));
  const int result = dialog.DoModal();
  if (result == kDialogMissingTemplate) return false;
  // Runs after Cancel too, when Name is still the given text, so a name longer than the buffer
  // comes back cut. Only a missing template leaves the caller's name untouched.
  name = FitIntoBuffer(dialog.Name(), kToolNameCapacity);
  return result == kIdOk;
}

bool RunOpenFromNetworkDialog(int mode, std::u16string& text, int helpTopic, size_t capacity) {
  CCWLDialog dialog(mode, ToQString(text), capacity);
  dialog.SetHelpTopic(helpTopic);
  const int result = dialog.DoModal();
  if (result == kDialogMissingTemplate) return false;
  // OK saved the edit into the dialog's text; Cancel hands back the text as it came.
  text = FitIntoBuffer(dialog.Text(), capacity);
  return result == kIdOk;
}

}  // namespace vgp
