// The shared part of the transformation dialogs.

#include "dialogs/transform/transform_dialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <iterator>

#include "VGPCore/base/number_utils.h"
#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/text/captions/mark_captions.h"
#include "VGPCore/text/styled/numbers/evaluate_number_text.h"
#include "dialogs/framework/template_builder.h"
#include "dialogs/widgets/attach_smart_edit.h"
#include "dialogs/widgets/exchange_context.h"
#include "dialogs/widgets/mfs_button.h"
#include "dialogs/widgets/smart_edit.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Supplies the machinery the transformation dialogs share, including one static placement store
// that makes them open at the same remembered place. Derived dialogs register their radio runs and
// attach their special controls, then let OnInitDialog group the radios. A click inside a run
// checks the radio, saves the dialog to the ParameterDefaults record and redraws the controls from
// it. Rotation and dilation save through CentredExchange, which adds the test for a centre. During
// a sketch pick, a snapshot of the record keeps a save from undoing the choices the pick made.
PlacementStore& SharedStore() {
  static PlacementStore store;
  return store;
}

QString ListText(int list, int item) {
  const std::u16string text = GetListString(list, item);
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

CTransformDialog::CTransformDialog(DialogCompletion callback, int templateId, void* context, bool picking,
                                   QWidget* parent)
    : CVGPDialog(std::move(callback), templateId, context, picking, parent) {}

bool CTransformDialog::SavedPlacement(bool store, QPoint& point) {
  return UsePlacementStore(SharedStore(), store, point);
}

// The result is null when the dialog has no settings or the settings have no record, so callers
// test it before use.
ParameterDefaults* CTransformDialog::Words() const {
  auto* settings = static_cast<TransformSettings*>(Context());
  return settings ? settings->words : nullptr;
}

CMfsButton* CTransformDialog::StyledButton(int id) const { return qobject_cast<CMfsButton*>(control(id)); }

SmartEdit* CTransformDialog::NumberField(int id) const { return qobject_cast<SmartEdit*>(control(id)); }

int CTransformDialog::CheckedRadio(const RadioRun& run) const {
  // Ids inside the run that are missing or belong to other kinds of control fail the cast and are
  // skipped.
  for (int id = run.first; id <= run.last; ++id) {
    auto* radio = qobject_cast<QRadioButton*>(control(id));
    if (radio && radio->isChecked()) return id;
  }
  return 0;
}

void CTransformDialog::CheckRadio(const RadioRun& run, int id) {
  // The checked radio of an exclusive group cannot be cleared on its own:
  // checking the new one clears it.
  if (auto* chosen = qobject_cast<QRadioButton*>(control(id))) chosen->setChecked(true);
  // Radios that share no exclusive group with the chosen one are not cleared by checking it, so
  // the loop clears them; in a group they are already clear.
  for (int other = run.first; other <= run.last; ++other) {
    auto* radio = qobject_cast<QRadioButton*>(control(other));
    if (radio && other != id) radio->setChecked(false);
  }
}

bool CTransformDialog::OnInitDialog() {
  for (const RadioRun& run : runs_) {
    // The dialog owns the group as its parent. Each radio keeps its control id as its id in the
    // group.
    auto* group = new QButtonGroup(this);
    for (int id = run.first; id <= run.last; ++id) {
      if (auto* radio = qobject_cast<QRadioButton*>(control(id))) group->addButton(radio, id);
    }
  }
  return CVGPDialog::OnInitDialog();
}

QString CTransformDialog::AngleUnitLabel(int firstItem) {
  const SketchDefaults* prefs = GetCurrentPreferences();
  const int unit = prefs ? prefs->angleUnit : kAngleRadians;
  // The unit is an offset from the first item: unit 1 reads item 7 + 1 = 8 for rotation and 13 + 1
  // = 14 for translation. Without preferences the label falls back to radians.
  return ListText(kUnitNamesList, firstItem + unit);
}

void CTransformDialog::ShowUnitLabel(int id, const QString& text) {
  ShowWholeLabelText(qobject_cast<QLabel*>(control(id)), text);
}

QString CTransformDialog::DistanceUnitLabel() {
  const SketchDefaults* prefs = GetCurrentPreferences();
  const int unit = prefs ? prefs->distanceUnit : kDistancePixels;
  return ListText(kUnitNamesList, kDistanceUnitItem + unit);
}

void CTransformDialog::AttachStyledButtons(std::initializer_list<int> ids) {
  for (int id : ids) {
    QWidget* old = control(id);
    // A control that already is a styled button is kept, so attaching twice does not discard its
    // tree.
    if (old == nullptr || qobject_cast<CMfsButton*>(old) != nullptr) continue;
    auto* button = new CMfsButton(0, this);
    ReplaceControl(id, button);
  }
}

void CTransformDialog::AttachNumberFields(std::initializer_list<int> ids) {
  for (int id : ids) AttachSmartEdit(*this, id, nullptr);
}

bool CTransformDialog::SetButtonTree(int id, MfsNode* tree) {
  CMfsButton* button = StyledButton(id);
  if (button == nullptr) {
    // The caller gives the tree away in either case: with no button to take it, it must be freed
    // here or it would leak.
    FreeMfsNode(tree);
    return false;
  }
  return button->SetTree(tree);
}

void CTransformDialog::ShowNumber(int id, double value) {
  SmartEdit* field = NumberField(id);
  if (field == nullptr) return;
  if (field->Changed()) {
    double typed = 0.0;
    // Only changed text that does not evaluate is kept. Changed text that is a number gives way to
    // the record's value, which is why a click saves before it refreshes.
    if (!EvaluateNumberText(field->text().toStdU16String(), &typed, nullptr)) return;
  }
  field->SetValue(value);
}

bool CTransformDialog::ReadNumber(int id, double& value, ExchangeContext& context) {
  SmartEdit* field = NumberField(id);
  return field != nullptr && field->GetValue(value, &context);
}

void CTransformDialog::ShowControl(int id, bool shown) const {
  if (QWidget* widget = control(id)) widget->setVisible(shown);
}

void CTransformDialog::EnableControl(int id, bool enabled) const {
  if (QWidget* widget = control(id)) widget->setEnabled(enabled);
}

MfsNode* CTransformDialog::MarkedAngleCaption() {
  // The first caption found wins, so a marked measurement hides an angle mark, and the three
  // points are tried only when both are absent.
  if (MfsNode* measurement = MarkedObjectCaption(kMarkAngleMeasurement)) return measurement;
  if (MfsNode* mark = MarkedObjectCaption(kMarkAngleMark)) return mark;
  return BuildTransformDescription(8, kMarkAngleVertex, kAngleOfThreePointsItem, 6);
}

MfsNode* CTransformDialog::MarkedCentreCaption() {
  return BuildTransformDescription(kMarkCentre, kMarkCentre, kAboutCentreItem, kMarkCentre);
}

bool CTransformDialog::CentreIsMarked() const {
  if (Marks_IsSet(kMarkCentre)) return true;
  Host().ShowMessageBox(kMessageOk, LoadString(kNoCentreMessage), false, u"");
  return false;
}

bool CTransformDialog::CentredExchange(bool save) {
  ParameterDefaults* words = Words();
  if (!save) {
    UpdateControls();
    return true;
  }
  // Without a record there is nothing to save, and the exchange counts as successful.
  if (words == nullptr) return true;
  if (!CentreIsMarked()) return false;
  // Set before SaveCentredValue, which clears it when a number cannot be read but leaves it alone
  // for a marked value.
  valid_ = 1;
  ExchangeContext context(this, true);
  SaveCentredValue(*words, context);
  KeepPickedChoices(*words);
  // The result follows the context, not valid_: an unreadable number that raised no complaint
  // gives true with valid_ at 0.
  return !context.Failed();
}

void CTransformDialog::ApplySketchPick(const SketchPickHandler& handler) {
  const ParameterDefaults* words = Words();
  if (words == nullptr) {
    CVGPDialog::ApplySketchPick(handler);
    return;
  }
  // A copy is needed because a save during the pick writes the old radio choices into the record
  // itself. The pointer refers to this local, so it must be cleared before returning.
  const ParameterDefaults picked = *words;
  pickedChoices_ = &picked;
  CVGPDialog::ApplySketchPick(handler);
  pickedChoices_ = nullptr;
}

void CTransformDialog::KeepPickedChoices(ParameterDefaults& words) const {
  // Outside a pick there is no snapshot, and the choices just read from the radios stand.
  if (pickedChoices_ == nullptr) return;
  words.translationMode = pickedChoices_->translationMode;
  std::copy(std::begin(pickedChoices_->markedAngle), std::end(pickedChoices_->markedAngle), words.markedAngle);
  words.markedRatio = pickedChoices_->markedRatio;
  std::copy(std::begin(pickedChoices_->markedDistance), std::end(pickedChoices_->markedDistance), words.markedDistance);
}

void CTransformDialog::OnButtonClicked(int id) {
  for (const RadioRun& run : runs_) {
    if (id < run.first || id > run.last) continue;
    // The order matters: saving reads the radios, so the clicked one must be checked first, and
    // UpdateControls reads the record, so it must come after the save. In between, controls still
    // have the visibility of the previous choice.
    CheckRadio(run, id);
    ExchangeAndNotify(true);
    UpdateControls();
    return;
  }
  CVGPDialog::OnButtonClicked(id);
}

}  // namespace vgp
