#pragma once
// VGPUserStringListBox: a drag list over a caller-owned UserStringTable.
// Selecting, renaming through the companion name edit, deleting and dragging
// write straight into the table; the caller hears of selection changes and
// checks new names through the table's callbacks.

#include "VGPCore/interaction/custom_transforms/user_string_table.h"
#include "dialogs/widgets/drag_list_box.h"

class QLineEdit;

namespace vgp {

class VGPUserStringListBox : public DragListBox {
  Q_OBJECT
 public:
  explicit VGPUserStringListBox(UserStringTable* table, QWidget* parent = nullptr);

  UserStringTable* Table() const { return table_; }
  // The edit shows the selected name; read-only unless the table is editable.
  void BindNameEdit(QLineEdit* edit);
  // Fills the list from the table and selects its current entry.
  void Reload();
  // The owner's answer to a change of the name edit.
  void RenameSelected();
  void DeleteEntry(int index);
  void MoveItem(int from, int to) override;
  // Does nothing here; a list for another table may open its entry.
  virtual void OnItemDoubleClick(int index) { (void)index; }

 protected:
  bool CanReorder() const override { return table_ && table_->reorderable != 0; }
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void SelectionChanged();
  // The current row when it is selected, else -1.
  int ChosenRow() const;

  UserStringTable* table_;
  int reported_ = -2;  // the row the owner last heard of
  QLineEdit* nameEdit_ = nullptr;
  bool reloading_ = false;
};

}  // namespace vgp
