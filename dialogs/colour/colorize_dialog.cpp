// The shared part of the colour-by-value dialogs.

#include "dialogs/colour/colorize_dialog.h"

#include <QRadioButton>
#include <algorithm>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/interaction/calculate/color_by_value_command.h"
#include "dialogs/widgets/attach_smart_edit.h"
#include "dialogs/widgets/exchange_context.h"
#include "dialogs/widgets/smart_edit.h"

namespace vgp {

namespace {

// Keeps two radio groups and two range fields in step with the ColorizeRecord that Context()
// points to. DoDataExchange loads the record into the controls through UpdateControls, or stores
// the controls into it. A click in either group or a change of a range's text asks for a store at
// once through QuietExchange, and the loading_ flag holds such stores back while a load is filling
// the fields.
constexpr int kModelCount = 2;
constexpr int kCycleCount = 3;

}  // namespace

CColorizeDialog::CColorizeDialog(DialogCompletion callback, int templateId, void* context, int usingCount,
                                 QWidget* parent)
    : CVGPDialog(std::move(callback), templateId, context, false, parent), usingCount_(usingCount) {}

SmartEdit* CColorizeDialog::RangeField(int id) const { return qobject_cast<SmartEdit*>(control(id)); }

int CColorizeDialog::CheckedIn(int first, int count) const {
  for (int id = first; id < first + count; ++id) {
    auto* radio = qobject_cast<QRadioButton*>(control(id));
    if (radio && radio->isChecked()) return id;
  }
  // With no button checked the first one counts, so the stored index becomes 0.
  return first;
}

void CColorizeDialog::CheckIn(int first, int count, int id) {
  for (int other = first; other < first + count; ++other) {
    if (auto* radio = qobject_cast<QRadioButton*>(control(other))) radio->setChecked(other == id);
  }
}

void CColorizeDialog::AttachRangeFields() {
  from_ = AttachSmartEdit(*this, kRangeFrom, nullptr);
  to_ = AttachSmartEdit(*this, kRangeTo, nullptr);
  // Every change of the text, typed or set, is stored at once.
  for (SmartEdit* field : {from_, to_}) {
    if (field == nullptr) continue;
    const int id = field == from_ ? kRangeFrom : kRangeTo;
    connect(field, &QLineEdit::textChanged, this, [this, id] { OnRangeTextChanged(id); });
  }
}

void CColorizeDialog::UpdateControls() {
  auto* record = static_cast<ColorizeRecord*>(Context());
  if (record == nullptr) return;
  // Exactly one of the two headings shows, chosen by whether the selection holds usingCount_
  // objects.
  const bool usingHeading = Selection_Count() == static_cast<size_t>(usingCount_);
  if (QWidget* heading = control(kHeadingShow)) heading->setVisible(!usingHeading);
  if (QWidget* heading = control(kHeadingShowUsing)) heading->setVisible(usingHeading);
  // A stored index outside the group is pulled to its nearest button: a model of 5 checks the
  // second.
  CheckIn(kColourModelFirst, kModelCount, kColourModelFirst + std::clamp(record->model, 0, kModelCount - 1));
  CheckIn(kCycleFirst, kCycleCount, kCycleFirst + std::clamp(record->cycle, 0, kCycleCount - 1));
  // Loads can happen repeatedly, but the fields are attached once; attaching again would connect
  // textChanged twice.
  if (from_ == nullptr && to_ == nullptr) AttachRangeFields();
  // SetValue changes the text and so fires textChanged. Without the flag, filling the first field
  // would store the second one's old text over record->to before it was shown.
  loading_ = true;
  if (from_) from_->SetValue(record->from);
  if (to_) to_->SetValue(record->to);
  loading_ = false;
}

bool CColorizeDialog::DoDataExchange(bool save) {
  auto* record = static_cast<ColorizeRecord*>(Context());
  if (!save) {
    UpdateControls();
    return true;
  }
  if (record == nullptr) return true;
  record->model = CheckedIn(kColourModelFirst, kModelCount) - kColourModelFirst;
  record->cycle = CheckedIn(kCycleFirst, kCycleCount) - kCycleFirst;
  ExchangeContext context(this, true);
  double value = 0.0;
  if (from_ && from_->GetValue(value, &context)) record->from = value;
  // After a failure in the first field the second is not read. A field that fails leaves its
  // record value as it was, while model and cycle are already stored.
  if (!context.Failed() && to_ && to_->GetValue(value, &context)) record->to = value;
  return !context.Failed();
}

void CColorizeDialog::QuietExchange() {
  if (loading_) return;
  // Half-typed numbers are normal here, as this runs on each text change, so both fields are quiet
  // just for the exchange.
  if (from_) from_->SetQuiet(true);
  if (to_) to_->SetQuiet(true);
  ExchangeAndNotify(true);
  if (from_) from_->SetQuiet(false);
  if (to_) to_->SetQuiet(false);
}

void CColorizeDialog::OnRangeTextChanged(int) { QuietExchange(); }

void CColorizeDialog::OnButtonClicked(int id) {
  if (id >= kColourModelFirst && id < kColourModelFirst + kModelCount) {
    // The group is updated before the exchange, which reads the chosen index back from the
    // buttons.
    CheckIn(kColourModelFirst, kModelCount, id);
    QuietExchange();
    return;
  }
  if (id >= kCycleFirst && id < kCycleFirst + kCycleCount) {
    CheckIn(kCycleFirst, kCycleCount, id);
    QuietExchange();
    return;
  }
  CVGPDialog::OnButtonClicked(id);
}

}  // namespace vgp
