// The table-entry dialogs.

#include "dialogs/tables/table_row_dialogs.h"

#include <QAbstractButton>
#include <limits>

#include "VGPCore/interaction/commands/table_commands.h"
#include "dialogs/sheets/value_exchange.h"
#include "dialogs/widgets/attach_smart_edit.h"
#include "dialogs/widgets/smart_edit.h"

namespace vgp {

namespace {

// Two small dialogs edit a core record, reached through Context(), by way of a pair of radio
// buttons; the adding one also has a count and a time in seconds. A click on a choice goes through
// SelectChoice, which checks the button and saves with notification. DoDataExchange fills
// temporary slots from the record, passes them through ExchangeDialogItemValue and, on saving,
// writes them back.
constexpr char16_t kDigits[] = u"0123456789";

// A function-local static, made on first use and shared by every add dialog of the run; removal
// has its own, so the two positions stay apart.
PlacementStore& AddStore() {
  static PlacementStore store;
  return store;
}

PlacementStore& RemoveStore() {
  static PlacementStore store;
  return store;
}

// A slot whose control is read only while it is enabled on the screen.
DialogValue FieldSlot(QWidget* control, int32_t kind) {
  DialogValue slot;
  slot.kind = kind;
  // The exchange sets the control from these flags afterwards, so they must repeat its present
  // state or a mere transfer would enable or disable it.
  slot.flags = kValueVisible | (control && control->isEnabled() ? kValueEnabled : 0);
  return slot;
}

}  // namespace

CTableRowDialog::CTableRowDialog(DialogCompletion callback, int templateId, void* context, int firstChoice,
                                 int lastChoice, QWidget* parent)
    : CVGPDialog(std::move(callback), templateId, context, false, parent),
      firstChoice_(firstChoice),
      lastChoice_(lastChoice) {}

void CTableRowDialog::SelectChoice(int id) {
  for (int choice = firstChoice_; choice <= lastChoice_; ++choice) {
    if (auto* button = qobject_cast<QAbstractButton*>(control(choice))) button->setChecked(choice == id);
  }
  // Comes after the buttons are set, because the save reads the choice from them.
  ExchangeAndNotify(true);
}

void CTableRowDialog::OnButtonClicked(int id) {
  if (id >= firstChoice_ && id <= lastChoice_) {
    SelectChoice(id);
    return;
  }
  CVGPDialog::OnButtonClicked(id);
}

TableAddDlg::TableAddDlg(DialogCompletion callback, void* context, QWidget* parent)
    : CTableRowDialog(std::move(callback), kTemplate, context, kAddOne, kAddWhileChanging, parent) {}

TableAddDlg::~TableAddDlg() = default;

bool TableAddDlg::SavedPlacement(bool store, QPoint& point) { return UsePlacementStore(AddStore(), store, point); }

SmartEdit* TableAddDlg::CountEdit() const { return qobject_cast<SmartEdit*>(control(kCount)); }
SmartEdit* TableAddDlg::SecondsEdit() const { return qobject_cast<SmartEdit*>(control(kSeconds)); }

bool TableAddDlg::DoDataExchange(bool save) {
  auto* record = static_cast<TableAddDialogRecord*>(Context());
  if (record == nullptr) return true;
  // The fields are attached once, before the slots below look them up through CountEdit and
  // SecondsEdit.
  if (!fieldsMade_) {
    fieldsMade_ = true;
    AttachSmartEdit(*this, kCount, kDigits);
    AttachSmartEdit(*this, kSeconds, nullptr);
  }
  ExchangeContext context(this, save);
  DialogValue choice;
  choice.kind = kValueRadioGroup;
  // The last index, not the count: 0 is kAddOne (1266) and 1 is kAddWhileChanging (1267).
  choice.limitHigh = 1;
  choice.value.integer = record->onChange != 0 ? 1 : 0;
  DialogValue count = FieldSlot(CountEdit(), kValueInteger);
  count.value.integer = record->entries;
  count.limitLow = 1;
  count.limitHigh = std::numeric_limits<int32_t>::max();
  DialogValue seconds = FieldSlot(SecondsEdit(), kValueReal);
  seconds.value.number = record->seconds;

  bool accepted = ExchangeDialogItemValue(*this, choice, kAddOne, !save, false, context);
  // The call stands left of && so that this field is exchanged even after an earlier refusal.
  accepted = ExchangeDialogItemValue(*this, count, kCount, !save, true, context) && accepted;
  accepted = ExchangeDialogItemValue(*this, seconds, kSeconds, !save, true, context) && accepted;
  if (save) {
    record->onChange = choice.value.integer;
    // Written even when refused: a typed 0 is stored as 1, the low limit. A field that was not
    // read writes back the record's own value.
    record->entries = count.value.integer;
    record->seconds = seconds.value.number;
  }
  // Follows the choice just stored, so fields enabled here are first read by the next save.
  const bool whileChanging = record->onChange == 1;
  if (QWidget* edit = CountEdit()) edit->setEnabled(whileChanging);
  if (QWidget* edit = SecondsEdit()) edit->setEnabled(whileChanging);
  return accepted;
}

TableRemoveDlg::TableRemoveDlg(DialogCompletion callback, void* context, QWidget* parent)
    : CTableRowDialog(std::move(callback), kTemplate, context, kRemoveLast, kRemoveAll, parent) {}

TableRemoveDlg::~TableRemoveDlg() = default;

bool TableRemoveDlg::SavedPlacement(bool store, QPoint& point) {
  return UsePlacementStore(RemoveStore(), store, point);
}

bool TableRemoveDlg::DoDataExchange(bool save) {
  auto* record = static_cast<TableRemoveDialogRecord*>(Context());
  if (record == nullptr) return true;
  ExchangeContext context(this, save);
  DialogValue choice;
  choice.kind = kValueRadioGroup;
  choice.limitHigh = 1;
  choice.value.integer = record->all != 0 ? 1 : 0;
  // The result is dropped because a radio group never refuses.
  ExchangeDialogItemValue(*this, choice, kRemoveLast, !save, false, context);
  if (save) record->all = choice.value.integer;
  return true;
}

}  // namespace vgp
