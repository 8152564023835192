// The user-string list: selection, renames, deletions and moves written into
// the caller's table.

#include "dialogs/widgets/user_string_list_box.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <array>

namespace vgp {

namespace {
// Reads up to the terminating zero, so a name slot has to be zero-terminated before it is shown.
QString SlotText(const char16_t* slot) { return QString::fromUtf16(slot); }
}  // namespace

VGPUserStringListBox::VGPUserStringListBox(UserStringTable* table, QWidget* parent)
    : DragListBox(parent), table_(table) {
  // Both connections stay silent while reloading_ is set, because the methods that rebuild rows
  // call SelectionChanged themselves once the table and the list agree again.
  connect(this, &QListWidget::currentRowChanged, this, [this](int) {
    if (!reloading_) SelectionChanged();
  });
  // A click on the row that is current but not selected (focus makes the
  // first row current without selecting it) selects it without changing the
  // current row: the name field must follow that too.
  connect(this, &QListWidget::itemSelectionChanged, this, [this] {
    if (!reloading_ && ChosenRow() != reported_) SelectionChanged();
  });
}

// Null unbinds the field. Without a table the field is read-only too, as there is no slot a rename
// could be written to.
void VGPUserStringListBox::BindNameEdit(QLineEdit* edit) {
  nameEdit_ = edit;
  if (nameEdit_) nameEdit_->setReadOnly(!table_ || table_->editable == 0);
}

void VGPUserStringListBox::Reload() {
  // Must be set before clear(): the signals of emptying the list would otherwise reach
  // SelectionChanged, which would store 0 in table_->current before it is read below.
  reloading_ = true;
  clear();
  if (table_) {
    for (int i = 0; i < table_->count; ++i) addItem(SlotText(table_->names[i]));
    if (table_->current >= 1 && table_->current <= table_->count) setCurrentRow(table_->current - 1);
  }
  reloading_ = false;
  SelectionChanged();
}

int VGPUserStringListBox::ChosenRow() const {
  const int index = currentRow();
  const bool selected = index >= 0 && index < count() && currentItem() && currentItem()->isSelected();
  return selected ? index : -1;
}

void VGPUserStringListBox::SelectionChanged() {
  const int chosen = ChosenRow();
  // Recorded before the callback runs, so that a later selection signal that finds the same chosen
  // row is not reported a second time.
  reported_ = chosen;
  if (nameEdit_) {
    // Filling the field must not look like typing to whoever answers its text signals with a
    // rename.
    const QSignalBlocker quiet(nameEdit_);
    nameEdit_->setEnabled(chosen >= 0);
    nameEdit_->setText(chosen >= 0 ? item(chosen)->text() : QString());
  }
  if (!table_) return;
  // The table counts from 1 and keeps 0 for no selection: row 2 is stored as 3, and -1 as 0.
  // Reload subtracts the 1 again.
  table_->current = chosen + 1;
  if (table_->onSelect) table_->onSelect(chosen >= 0 ? table_->values[chosen] : 0, table_->userData);
}

void VGPUserStringListBox::RenameSelected() {
  if (!nameEdit_ || !table_ || table_->editable == 0) return;
  const int index = currentRow();
  if (index < 0 || index >= table_->count) return;
  std::u16string text = nameEdit_->text().toStdU16String();
  if (table_->checkName) {
    char16_t buffer[kUserStringUnits];
    UserStringTable_CopyName(buffer, text.data(), text.size());
    // A zero answer means that the buffer's text is used instead of the typed one, and the field
    // is brought in line with it. Any other answer keeps the typed text.
    if (table_->checkName(table_->values[index], buffer, table_->userData) == 0) {
      text = buffer;
      const QSignalBlocker quiet(nameEdit_);
      nameEdit_->setText(QString::fromStdU16String(text));
    }
  }
  UserStringTable_CopyName(table_->names[index], text.data(), text.size());
  reloading_ = true;
  // takeItem hands the item over, so it has to be deleted here. The new item is made from the
  // table's slot, so the list shows what was really stored. The owner gets no onSelect call, since
  // the same entry stays chosen.
  delete takeItem(index);
  insertItem(index, SlotText(table_->names[index]));
  setCurrentRow(index);
  reloading_ = false;
}

void VGPUserStringListBox::DeleteEntry(int index) {
  if (!table_ || index < 0 || index >= table_->count) return;
  const bool hadSelection = currentRow() >= 0;
  reloading_ = true;
  delete takeItem(index);
  // Closes the gap by moving each later value and name down one place; it has to run before the
  // count drops, or the last entry would be left out.
  for (int i = index; i + 1 < table_->count; ++i) {
    table_->values[i] = table_->values[i + 1];
    std::copy_n(table_->names[i + 1], kUserStringUnits, table_->names[i]);
  }
  --table_->count;
  // The entry that moved into the gap becomes current, or the new last one: deleting row 3 of 4
  // selects row 2.
  if (hadSelection && count() > 0)
    setCurrentRow(std::min(index, count() - 1));
  else
    setCurrentRow(-1);
  reloading_ = false;
  SelectionChanged();
}

void VGPUserStringListBox::MoveItem(int from, int to) {
  if (!table_ || from < 0 || to < 0 || from >= table_->count || to >= table_->count || from == to) return;
  const int low = std::min(from, to);
  const int high = std::max(from, to);
  // The entry's value and name slot move to `to`; those between shift one place.
  const intptr_t value = table_->values[from];
  std::array<char16_t, kUserStringUnits> name;
  std::copy_n(table_->names[from], kUserStringUnits, name.data());
  const int step = from < to ? 1 : -1;
  // Walks from the vacated place towards the target, so each entry is copied before it is
  // overwritten. Moving 0 to 2 in A, B, C gives B, C, C, and the saved A then fills place 2: B, C,
  // A.
  for (int i = from; i != to; i += step) {
    table_->values[i] = table_->values[i + step];
    std::copy_n(table_->names[i + step], kUserStringUnits, table_->names[i]);
  }
  table_->values[to] = value;
  std::copy_n(name.data(), kUserStringUnits, table_->names[to]);
  reloading_ = true;
  for (int i = low; i <= high; ++i) item(i)->setText(SlotText(table_->names[i]));
  setCurrentRow(to);
  reloading_ = false;
  SelectionChanged();
}

void VGPUserStringListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  DragListBox::mouseDoubleClickEvent(event);
  QListWidgetItem* under = itemAt(event->position().toPoint());
  // A double click below the last item reports -1, so an override has to expect it.
  OnItemDoubleClick(under ? row(under) : -1);
}

}  // namespace vgp
