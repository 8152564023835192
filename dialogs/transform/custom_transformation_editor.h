#pragma once
// CEditCustTransDialog, "编辑自定义变换" (template 289, dialog kind 21): the
// custom transformations of the front sketch in a user-string list whose
// entries are renamed in the name edit, deleted and dragged into order. The
// core reads the table afterwards.

#include "dialogs/framework/vgp_dialog.h"

class QLineEdit;

namespace vgp {

struct UserStringTable;
class VGPUserStringListBox;

class CEditCustTransDialog : public CVGPDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplate = 289;
  static constexpr int kNameEdit = 1448;
  static constexpr int kList = 1444;
  static constexpr int kDeleteButton = 1446;

  // record: the core's UserStringTable.
  CEditCustTransDialog(void* record, bool picking, QWidget* parent = nullptr);

  VGPUserStringListBox* List() const { return list_; }
  QLineEdit* NameEdit() const;

 protected:
  bool OnInitDialog() override;
  void OnButtonClicked(int id) override;

 private:
  VGPUserStringListBox* list_ = nullptr;
};

}  // namespace vgp
