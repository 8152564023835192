// The custom transformation editor around its user-string list.

#include "dialogs/transform/custom_transformation_editor.h"

#include <QLineEdit>

#include "VGPCore/interaction/custom_transforms/user_string_table.h"
#include "dialogs/widgets/user_string_list_box.h"

namespace vgp {

// Edits the caller's UserStringTable through a list box that replaces the template's list; typing
// in the name edit renames the selected entry, and the delete button removes it.
CEditCustTransDialog::CEditCustTransDialog(void* record, bool picking, QWidget* parent)
    : CVGPDialog(nullptr, kTemplate, record, picking, parent) {}

QLineEdit* CEditCustTransDialog::NameEdit() const { return qobject_cast<QLineEdit*>(control(kNameEdit)); }

bool CEditCustTransDialog::OnInitDialog() {
  list_ = new VGPUserStringListBox(static_cast<UserStringTable*>(Context()), this);
  ReplaceControl(kList, list_);
  if (!CVGPDialog::OnInitDialog()) return false;
  QLineEdit* edit = NameEdit();
  list_->BindNameEdit(edit);
  list_->Reload();
  // Connected only after Reload, so a text change made while the list is being filled cannot
  // rename an entry.
  if (edit) connect(edit, &QLineEdit::textChanged, this, [this] { list_->RenameSelected(); });
  return true;
}

void CEditCustTransDialog::OnButtonClicked(int id) {
  if (id == kDeleteButton) {
    // A row below 0 means nothing is selected, so the click does nothing.
    if (list_ && list_->currentRow() >= 0) list_->DeleteEntry(list_->currentRow());
    return;
  }
  CVGPDialog::OnButtonClicked(id);
}

}  // namespace vgp
