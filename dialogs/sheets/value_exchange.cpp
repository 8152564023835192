// The exchange of value slots with their controls.

#include "dialogs/sheets/value_exchange.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/numbers/evaluate_number_text.h"
#include "VGPCore/text/styled/numbers/number_text.h"
#include "dialogs/sheets/control_text.h"
#include "dialogs/widgets/smart_edit.h"
#include "dialogs/widgets/styled_text_receiver.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Carries a slot's value into a widget on loading and back out on saving, picking the transfer by
// the slot's kind and then by the widget's Qt class. ExchangeDialogItemValue is the way in: it
// finds the control, leaves disabled ones unread on a save, has MoveValue do the transfer and then
// sets the control's state from the slot's flags. A widget whose class does not suit the kind
// keeps its content and counts as accepted. Number edits read here answer a bad entry with a
// message, a corrected text and the focus, and the false result travels back to the caller.
constexpr uint16_t kMustBeNumberCaption = 36906;
constexpr uint16_t kEnterValueBetweenText = 1360;  // two %d: the low and high limits
constexpr uint16_t kEnterNumberText = 36908;
// A plain real edit is read as a 40-character buffer holds it.
constexpr int kRealTextCapacity = 40;
// Fully trimmed: no fraction digits kept beyond what the value needs.
constexpr int kTrimmedDecimals = 0;

// A QChar holds one UTF-16 unit, so the cast only changes the type; the QString copies the
// characters and does not need the view afterwards.
QString FromU16(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// Enabled in its own right: the page around it may be hidden or not yet shown.
bool IsControlEnabled(const QWidget* control) { return control->isEnabledTo(control->window()); }

// Both states are written on every call, so flags without either bit hide and disable the control.
void ApplyFlags(QWidget* control, int32_t flags) {
  control->setHidden((flags & kValueVisible) == 0);
  control->setEnabled((flags & kValueEnabled) != 0);
}

// A null `filled` selects the resource text; an empty string that is not null would be shown as it
// is.
void ShowValueError(uint16_t textId, const QString& filled = QString()) {
  const std::u16string text = filled.isNull() ? LoadString(textId) : filled.toStdU16String();
  Host().ShowErrorMessage(true, text, LoadString(kMustBeNumberCaption), 0, false);
}

// Fills the %d marks of a text, in order.
QString FillNumbers(std::u16string_view pattern, std::initializer_list<long long> numbers) {
  QString text = FromU16(pattern);
  for (long long n : numbers) {
    // Searching from the start finds the next mark, since the earlier ones have already been
    // replaced by digits. Surplus numbers are dropped and surplus marks stay in the text.
    const qsizetype at = text.indexOf(QStringLiteral("%d"));
    if (at < 0) break;
    text.replace(at, 2, QString::number(n));
  }
  return text;
}

// The buttons of a radio group, in order; missing ones left out.
std::vector<QAbstractButton*> GroupButtons(DialogControls& dialog, int firstId, int lastIndex) {
  std::vector<QAbstractButton*> buttons;
  // The ids must be consecutive and lastIndex is inclusive: a last index of 1 covers firstId and
  // firstId + 1.
  for (int i = 0; i <= lastIndex; ++i) {
    if (auto* button = qobject_cast<QAbstractButton*>(dialog.control(firstId + i))) buttons.push_back(button);
  }
  return buttons;
}

// Button firstId + i stands for value i, so limitHigh is the last index and not the count. Saving
// takes the first checked button; with none checked the slot keeps its value.
void ExchangeRadioGroup(DialogControls& dialog, DialogValue& slot, int firstId, bool load) {
  for (int i = 0; i <= slot.limitHigh; ++i) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.control(firstId + i));
    if (!button) continue;
    if (load) {
      // Exclusive buttons refuse to be unchecked one by one; the group may
      // show no choice at all when the value names no button.
      const bool exclusive = button->autoExclusive();
      button->setAutoExclusive(false);
      button->setChecked(i == slot.value.integer);
      button->setAutoExclusive(exclusive);
    } else if (button->isChecked()) {
      slot.value.integer = i;
      return;
    }
  }
}

void ExchangeCheckBox(QWidget* control, DialogValue& slot, bool load) {
  // Push buttons and owner-drawn buttons carry no check to read or set.
  const bool checkable = qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control);
  if (!checkable) return;
  auto* button = static_cast<QAbstractButton*>(control);
  if (load) {
    // The value 2 means partially checked only on a tristate box; elsewhere anything but 1
    // unchecks the button.
    if (auto* box = qobject_cast<QCheckBox*>(control); box && box->isTristate() && slot.value.integer == 2) {
      box->setCheckState(Qt::PartiallyChecked);
    } else {
      button->setChecked(slot.value.integer == 1);
    }
    return;
  }
  auto* box = qobject_cast<QCheckBox*>(control);
  slot.value.integer = (box ? box->checkState() == Qt::Checked : button->isChecked()) ? 1 : 0;
}

void ExchangeChoice(QWidget* control, DialogValue& slot, bool load) {
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    if (load) {
      // An index outside the list becomes -1, which clears the selection instead of leaving the
      // previous one standing.
      combo->setCurrentIndex(slot.value.integer >= 0 && slot.value.integer < combo->count() ? slot.value.integer : -1);
    } else {
      slot.value.integer = combo->currentIndex();
    }
  } else if (auto* list = qobject_cast<QListWidget*>(control)) {
    if (load) {
      list->setCurrentRow(slot.value.integer >= 0 && slot.value.integer < list->count() ? slot.value.integer : -1);
    } else {
      slot.value.integer = list->currentItem() ? list->currentRow() : -1;
    }
  } else if (auto* view = qobject_cast<QAbstractItemView*>(control); view && view->model()) {
    if (load) {
      // The row is counted under the view's root index, so a view showing a subtree numbers its
      // own rows from 0.
      view->setCurrentIndex(view->model()->index(slot.value.integer, 0, view->rootIndex()));
    } else {
      const QModelIndex current = view->currentIndex();
      slot.value.integer = current.isValid() ? current.row() : -1;
    }
  }
}

// An empty edit is accepted and leaves the slot alone. With limits 1 and 50, typing 75 shows the
// message, puts 50 in both edit and slot and still returns false, so the user sees the corrected
// number before going on. Text that is no number, blanks included, is replaced by the slot's old
// value.
bool SaveIntegerEdit(QLineEdit* edit, DialogValue& slot) {
  const QString text = edit->text();
  uint32_t read = 0;
  const bool isNumber = ReadUnsignedText(text, &read);
  if (text.isEmpty()) return true;
  // Compared in 64 bits: a typed 3000000000 must count as above the high limit, whereas in int32_t
  // it would turn negative.
  const long long low = slot.limitLow;
  const long long high = slot.limitHigh;
  const long long number = read;
  bool accepted = true;
  if (!isNumber || number < low || number > high) {
    ShowValueError(kEnterValueBetweenText, FillNumbers(LoadString(kEnterValueBetweenText), {low, high}));
    if (isNumber) edit->setText(QString::number(number < low ? low : high));
    edit->setFocus(Qt::OtherFocusReason);
    accepted = false;
  }
  if (isNumber) {
    slot.value.integer = static_cast<int32_t>(number < low ? low : (number > high ? high : number));
  } else {
    edit->setText(QString::number(static_cast<uint32_t>(slot.value.integer)));
  }
  return accepted;
}

bool ExchangeInteger(QWidget* control, DialogValue& slot, bool load) {
  if (auto* slider = qobject_cast<QAbstractSlider*>(control)) {
    if (load) {
      // The range goes first because setValue clamps to the range in force: under Qt's default of
      // 0 to 99, a value of 150 would end as 99 even with a limit of 200.
      slider->setRange(slot.limitLow, slot.limitHigh);
      slider->setValue(slot.value.integer);
    } else {
      slot.value.integer = slider->value();
    }
    return true;
  }
  auto* edit = qobject_cast<QLineEdit*>(control);
  if (!edit) return true;
  if (load) {
    // Shown unsigned to match ReadUnsignedText, which accepts no minus sign.
    edit->setText(QString::number(static_cast<uint32_t>(slot.value.integer)));
    return true;
  }
  return SaveIntegerEdit(edit, slot);
}

QString RealText(double value) { return FromU16(FormatNumberText(value, kRealTextCapacity, kTrimmedDecimals)); }

bool ExchangeReal(QWidget* control, DialogValue& slot, bool load, bool reportEmpty, ExchangeContext& context) {
  if (auto* field = qobject_cast<SmartEdit*>(control)) {
    if (load) {
      field->SetValue(slot.value.number);
      return true;
    }
    // Read into a local so that a refused field leaves the slot's number unchanged.
    double value = 0.0;
    if (!field->GetValue(value, &context)) return false;
    slot.value.number = value;
    return true;
  }
  auto* edit = qobject_cast<QLineEdit*>(control);
  if (!edit) return true;
  if (load) {
    edit->setText(RealText(slot.value.number));
    return true;
  }
  // One of the 40 places belongs to the terminator, so only the first 39 characters are evaluated.
  const QString text = edit->text().left(kRealTextCapacity - 1);
  double value = 0.0;
  if (EvaluateNumberText(text.toStdU16String(), &value, nullptr)) {
    slot.value.number = value;
    return true;
  }
  // Reached only when evaluation failed. Unless the caller wants empty edits reported, an empty
  // one passes and the slot keeps its former number.
  if (text.isEmpty() && !reportEmpty) return true;
  // The slot still holds the last accepted number, so the edit goes back to it.
  edit->setText(RealText(slot.value.number));
  edit->selectAll();
  ShowValueError(kEnterNumberText);
  edit->setFocus(Qt::OtherFocusReason);
  return false;
}

// At most capacity - 1 characters and the terminator, never half a pair.
void CopyIntoBuffer(const QString& text, char16_t* buffer, int32_t capacity) {
  // Below a capacity of 1 there is no room even for the terminator, so the buffer stays untouched.
  if (!buffer || capacity < 1) return;
  qsizetype count = std::min<qsizetype>(text.size(), capacity - 1);
  if (count > 0 && text.at(count - 1).isHighSurrogate()) --count;
  std::memcpy(buffer, text.utf16(), static_cast<size_t>(count) * sizeof(char16_t));
  buffer[count] = u'\0';
}

// The slot owns its string, which must come from the core allocator because it is released with
// CoreFree here. Unchanged text keeps the same pointer, and a null pointer stays null while the
// control is empty. A changed text replaces the pointer, so copies of the old one must not be used
// after a save.
bool SaveOwnedText(QWidget* control, DialogValue& slot) {
  const QString text = ControlText(control);
  auto* stored = static_cast<char16_t*>(slot.value.pointer);
  const QString old = stored ? QString::fromUtf16(stored) : QString();
  if (stored && text == old) return true;
  if (!stored && text.isEmpty()) return true;
  const size_t bytes = (static_cast<size_t>(text.size()) + 1) * sizeof(char16_t);
  auto* copy = static_cast<char16_t*>(CoreAlloc(bytes));
  // The old string is freed only after this check, so a failed allocation leaves the slot with its
  // previous text.
  if (!copy) return false;
  std::memcpy(copy, text.utf16(), bytes - sizeof(char16_t));
  copy[text.size()] = u'\0';
  CoreFree(stored);
  slot.value.pointer = copy;
  return true;
}

// Only the integer, real and owned text kinds can return false; the others accept whatever the
// control holds.
bool MoveValue(DialogControls& dialog, QWidget* control, DialogValue& slot, int controlId, bool load, bool reportEmpty,
               ExchangeContext& context) {
  switch (slot.kind) {
    case kValueRadioGroup:
      // Takes the dialog rather than the control, because the group spans several ids starting at
      // this one.
      ExchangeRadioGroup(dialog, slot, controlId, load);
      return true;
    case kValueCheckBox:
      ExchangeCheckBox(control, slot, load);
      return true;
    case kValueListChoice:
    case kValueComboChoice:
      ExchangeChoice(control, slot, load);
      return true;
    case kValueStaticText:
      if (load) SetControlText(control, QString::fromUtf16(static_cast<const char16_t*>(slot.value.pointer)));
      return true;
    case kValueInteger:
      return ExchangeInteger(control, slot, load);
    case kValueReal:
      return ExchangeReal(control, slot, load, reportEmpty, context);
    case kValueStyledText:
      if (load) {
        if (auto* receiver = dynamic_cast<StyledTextReceiver*>(control)) {
          // The receiver gets a clone, so the slot's own tree is not handed over. Saving reads
          // nothing back for this kind.
          receiver->SetStyledText(CloneMfsTree(static_cast<const MfsNode*>(slot.value.pointer)));
        }
      }
      return true;
    case kValueTextBuffer:
      if (load) {
        SetControlText(control, QString::fromUtf16(static_cast<const char16_t*>(slot.value.pointer)));
      } else if (!qobject_cast<QLabel*>(control)) {
        // limitHigh is the buffer's capacity in char16_t units with the terminator counted: 8
        // keeps at most 7 characters. Labels only display, so they are not read.
        CopyIntoBuffer(ControlText(control), static_cast<char16_t*>(slot.value.pointer), slot.limitHigh);
      }
      return true;
    case kValueOwnedText:
      if (load) {
        const auto* text = static_cast<const char16_t*>(slot.value.pointer);
        // A null string shows as empty text, and SaveOwnedText keeps it null if nothing is typed.
        SetControlText(control, text ? QString::fromUtf16(text) : QString(""));
        return true;
      }
      return SaveOwnedText(control, slot);
    default:
      // Kinds that carry no value only enable and show their control.
      return true;
  }
}

}  // namespace

bool ReadUnsignedText(const QString& text, uint32_t* value) {
  const QString digits = text.trimmed();
  if (digits.isEmpty()) return false;
  uint64_t number = 0;
  for (QChar c : digits) {
    // Compares with the ASCII digits, so digits of other scripts are refused, as are signs and
    // inner blanks.
    if (c < u'0' || c > u'9') return false;
    number = number * 10 + static_cast<uint64_t>(c.unicode() - u'0');
    // Checked after each digit, so the 64-bit number never exceeds ten times the 32-bit limit plus
    // 9 and cannot wrap, however long the text. On any refusal *value is left as it was.
    if (number > 0xFFFFFFFFull) return false;
  }
  *value = static_cast<uint32_t>(number);
  return true;
}

bool ExchangeDialogItemValue(DialogControls& dialog, DialogValue& slot, int controlId, bool load, bool reportEmpty,
                             ExchangeContext& context) {
  if (controlId == 0) return true;
  QWidget* control = dialog.control(controlId);
  if (!control) return true;
  if (!load) {
    if (slot.kind == kValueRadioGroup) {
      bool anyEnabled = false;
      // A group is skipped only when all its buttons are disabled; one enabled button is enough to
      // read the choice.
      for (QAbstractButton* button : GroupButtons(dialog, controlId, slot.limitHigh)) {
        anyEnabled = anyEnabled || IsControlEnabled(button);
      }
      if (!anyEnabled) return true;
    } else if (!IsControlEnabled(control)) {
      return true;
    }
  }
  // The flags are applied after the move, and after a refusal too. Whether a save reads the
  // control thus depends on its state on the screen, not on the state the flags are about to give
  // it.
  const bool accepted = MoveValue(dialog, control, slot, controlId, load, reportEmpty, context);
  if (slot.kind == kValueRadioGroup) {
    for (QAbstractButton* button : GroupButtons(dialog, controlId, slot.limitHigh)) ApplyFlags(button, slot.flags);
  } else {
    ApplyFlags(control, slot.flags);
  }
  return accepted;
}

}  // namespace vgp
