// The parameter dialog.

#include "dialogs/values/parameter_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/calculate/calculate_command.h"
#include "dialogs/sheets/edit_text_helpers.h"
#include "dialogs/sheets/value_exchange.h"
#include "dialogs/widgets/attach_smart_edit.h"
#include "dialogs/widgets/smart_edit.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Edits one parameter record in place, moving its name, value and unit kind between the record and
// the controls. DoDataExchange carries the data both ways; on its first run it also swaps the
// plain value edit for a number field, which ValueEdit finds from then on. OnInitDialog adapts the
// window to the record: title, unit text, size and first focus. Clicks on the unit buttons change
// only the text shown, and the record takes the new kind when the dialog saves.
constexpr int kTitleList = 17;
constexpr int kUnitList = 7;
constexpr int kPixelsItem = 4;  // then centimetres and inches
constexpr int kCentimetresItem = 5;
constexpr int kInchesItem = 6;
constexpr int kRadiansItem = 7;
constexpr int kDegreesItem = 8;
constexpr int32_t kRadians = 0;
constexpr int kMostDecimals = 5;
constexpr int kNameCapacity = 256;

// The buttons follow the bottom edge when the unit group goes.
constexpr ControlLayoutEntry kShortLayout[] = {
    {kIdCancel, kLayoutMoveDown, 0},
    {kIdHelp, kLayoutMoveDown, 0},
    {kIdOk, kLayoutMoveDown, 0},
    {0, 0, 0},
};

PlacementStore& Store() {
  static PlacementStore store;
  return store;
}

// Kind 0 has no unit and gives an empty text, 1 is an angle and 2 a distance. The names follow the
// current sketch's preferences; without a sketch an angle reads as degrees and a distance as
// pixels. A distance unit of 1 gives item 5, and anything other than 0 or 1 gives inches.
QString UnitText(int kind) {
  const Sketch* sketch = CurrentSketch();
  int item = 0;
  if (kind == 1) {
    item = sketch && sketch->preferences.angleUnit == kRadians ? kRadiansItem : kDegreesItem;
  } else if (kind == 2) {
    const int32_t unit = sketch ? sketch->preferences.distanceUnit : 0;
    item = unit == 0 ? kPixelsItem : unit == 1 ? kCentimetresItem : kInchesItem;
  }
  return item == 0 ? QString() : QString::fromStdU16String(GetListString(kUnitList, item));
}

}  // namespace

ParameterDlg::ParameterDlg(DialogCompletion callback, void* context, QWidget* parent)
    : CVGPDialog(std::move(callback), kTemplate, context, false, parent) {}

ParameterDlg::~ParameterDlg() = default;

bool ParameterDlg::SavedPlacement(bool store, QPoint& point) { return UsePlacementStore(Store(), store, point); }

ParameterDialogRecord* ParameterDlg::Record() const { return static_cast<ParameterDialogRecord*>(Context()); }

// Null while the id still answers with a plain edit, so callers test the result.
SmartEdit* ParameterDlg::ValueEdit() const { return qobject_cast<SmartEdit*>(control(kValue)); }

QLineEdit* ParameterDlg::NameEdit() const { return qobject_cast<QLineEdit*>(control(kName)); }

// Counting stops at the first character that is not a digit: "3.14 cm" gives 2, "262" gives 0, and
// seven decimals are cut to 5.
int ParameterDlg::TypedDecimals(const QString& text) {
  const QChar decimal(SmartEdit::DecimalCharacter());
  qsizetype at = text.lastIndexOf(decimal);
  // Where the decimal character is a comma, a number typed with a point still has its decimals
  // counted.
  if (at < 0 && decimal != u'.') at = text.lastIndexOf(u'.');
  if (at < 0) return 0;
  int digits = 0;
  for (qsizetype i = at + 1; i < text.size() && text.at(i).isDigit(); ++i) ++digits;
  return std::min(digits, kMostDecimals);
}

bool ParameterDlg::OnInitDialog() {
  ParameterDialogRecord* record = Record();
  if (record == nullptr) return false;
  const bool unitChoice = record->unitChoice != 0;
  if (!unitChoice) SetResizeLayout(false, kShortLayout);
  CVGPDialog::OnInitDialog();
  // Connected once the stored name is in: only what is typed from here on
  // turns its keywords into symbols.
  if (QLineEdit* name = NameEdit()) ConvertKeywordsAsTyped(name);
  setWindowTitle(QString::fromStdU16String(GetListString(kTitleList, record->titleItem)));
  ShowUnitText(record->unitKind);
  if (!unitChoice) {
    int groupHeight = 0;
    for (int id : {kNoUnit, kAngleUnit, kDistanceUnit, kUnitGroup}) {
      if (QWidget* widget = control(id)) widget->hide();
    }
    // A hidden widget keeps its geometry, so the height can still be read here.
    if (QWidget* group = control(kUnitGroup)) groupHeight = group->height();
    const QSize shorter(width(), height() - groupHeight);
    // The minimum goes down first, because resize cannot go below the minimum in force.
    setMinimumSize(shorter);
    resize(shorter);
    setFixedSize(shorter);
  }
  QLineEdit* first = record->nameFirst == 1 ? NameEdit() : static_cast<QLineEdit*>(ValueEdit());
  if (first) {
    first->setFocus(Qt::OtherFocusReason);
    first->selectAll();
  }
  return true;
}

void ParameterDlg::ShowUnitText(int kind) {
  if (auto* unit = qobject_cast<QLabel*>(control(kUnitText))) unit->setText(UnitText(kind));
}

void ParameterDlg::OnButtonClicked(int id) {
  // The three unit ids are consecutive, so the distance from the first is the unit kind: 1268 -
  // 1266 = 2, a distance.
  if (id >= kNoUnit && id <= kDistanceUnit) {
    ShowUnitText(id - kNoUnit);
    return;
  }
  CVGPDialog::OnButtonClicked(id);
}

bool ParameterDlg::DoDataExchange(bool save) {
  ParameterDialogRecord* record = Record();
  if (record == nullptr) return true;
  // The swap happens once and before any value moves, so that the first load already fills the
  // number field with the record's precision set.
  if (!fieldMade_) {
    fieldMade_ = true;
    if (SmartEdit* field = AttachSmartEdit(*this, kValue, nullptr)) field->SetPrecision(record->precision);
  }
  ExchangeContext context(this, save);
  DialogValue value;
  value.kind = kValueReal;
  value.value.number = record->value;
  DialogValue name;
  name.kind = kValueTextBuffer;
  // This points at the record's own buffer, so no copy back follows as it does for the value and
  // the unit.
  name.value.pointer = record->name;
  name.limitHigh = kNameCapacity;
  DialogValue unit;
  unit.kind = kValueRadioGroup;
  unit.value.integer = record->unitKind;
  unit.limitHigh = 2;
  if (record->unitChoice == 0) unit.flags = 0;

  SmartEdit* field = ValueEdit();
  // Read before the exchange, so nothing the exchange does to the field can affect the answer.
  const bool typed = field && field->Changed();
  bool accepted = ExchangeDialogItemValue(*this, value, kValue, !save, true, context);
  if (save && accepted) {
    record->value = value.value.number;
    // The precision follows what the user typed, never showing fewer
    // decimals than the parameter had: 262 typed where 1.00 stood is 262.00.
    if (typed) record->precision = std::max(record->precision, TypedDecimals(field->text()));
    if (field) field->SetPrecision(record->precision);
  }
  // A refused value skips the name and the unit, leaving the first refusal as the one the user
  // deals with.
  accepted = accepted && ExchangeDialogItemValue(*this, name, kName, !save, false, context);
  if (record->unitChoice != 0) {
    accepted = accepted && ExchangeDialogItemValue(*this, unit, kNoUnit, !save, false, context);
    // When an earlier field was refused, the unit exchange did not run and unit still holds the
    // record's kind, so this changes nothing.
    if (save) record->unitKind = unit.value.integer;
  }
  if (!save) {
    ShowUnitText(record->unitKind);
    if (QLineEdit* edit = NameEdit()) RefreshControlTextForFont(edit);
  }
  return accepted;
}

}  // namespace vgp
