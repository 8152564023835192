// The translate dialog.

#include "dialogs/transform/translate_dialog.h"

#include <QLabel>
#include <algorithm>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/text/captions/mark_captions.h"
#include "dialogs/transform/translate_control_table.h"
#include "dialogs/widgets/exchange_context.h"

namespace vgp {

namespace {

// Lets the user translate by a polar step, a rectangular step or a marked vector, where each
// distance or angle may be typed or marked. UpdateControls turns the record into a mode bit and
// state bits, and the control table decides from these what is shown and enabled. Saving reads the
// radios and the visible number fields back into the same record. Unlike rotation and dilation, it
// needs no marked centre. The base class handles radio clicks by saving first and refreshing
// afterwards, so a save still sees the controls laid out for the previous choice.
constexpr RadioRun kModeRun{1016, 1018};      // polar, rectangular, marked vector
constexpr RadioRun kDistanceRun{1041, 1042};  // fixed, marked
constexpr RadioRun kVerticalRun{1043, 1044};
constexpr RadioRun kAngleRun{1048, 1049};
constexpr int kDistanceField = 1019;
constexpr int kVerticalField = 1030;
constexpr int kAngleField = 1032;
constexpr int kDistanceUnit = 1045;
constexpr int kVerticalUnit = 1046;
constexpr int kAngleUnit = 1047;
constexpr int kMarkedDistance = 1023;
constexpr int kMarkedVertical = 1031;
constexpr int kMarkedAngle = 1033;
constexpr int kVectorHead = 1028;
constexpr int kVectorTail = 1029;
// Switching the kind or choosing a marked value never complains about a
// half-typed number.
constexpr int kNoValidate[] = {1016, 1017, 1018, 1042, 1044, 0};

}  // namespace

CTranslateDlg::CTranslateDlg(DialogCompletion callback, void* context, bool picking, QWidget* parent)
    : CTransformDialog(std::move(callback), kTranslateTemplate, context, picking, parent) {
  SetNoValidateControls(kNoValidate);
  SetCommandRuns({kModeRun, kDistanceRun, kVerticalRun, kAngleRun});
}

bool CTranslateDlg::OnInitDialog() {
  AttachStyledButtons({kVectorHead, kVectorTail, kMarkedDistance, kMarkedVertical, kMarkedAngle});
  AttachNumberFields({kDistanceField, kVerticalField, kAngleField});
  return CTransformDialog::OnInitDialog();
}

void CTranslateDlg::UpdateControls() {
  ParameterDefaults* words = Words();
  if (words == nullptr) return;
  // The clamp keeps a stored mode outside 0 to 2 within the run: 5 becomes 2 and checks 1016 + 2 =
  // 1018.
  CheckRadio(kModeRun, kModeRun.first + std::clamp(words->translationMode, 0, 2));
  const int chosen = CheckedRadio(kModeRun);
  const uint32_t mode = chosen == kModeRun.first       ? kTranslateModePolar
                        : chosen == kModeRun.first + 1 ? kTranslateModeRectangular
                                                       : kTranslateModeVector;
  const QString distanceUnit = DistanceUnitLabel();
  ShowUnitLabel(kDistanceUnit, distanceUnit);
  // Both distances are in the sketch's one distance unit, so they share the label.
  ShowUnitLabel(kVerticalUnit, distanceUnit);
  ShowUnitLabel(kAngleUnit, AngleUnitLabel(kTranslateAngleUnitItem));

  CheckRadio(kDistanceRun, kDistanceRun.first + (SourceIsMarked(words->markedDistance[0]) ? 1 : 0));
  CheckRadio(kVerticalRun, kVerticalRun.first + (SourceIsMarked(words->markedDistance[1]) ? 1 : 0));
  CheckRadio(kAngleRun, kAngleRun.first + (SourceIsMarked(words->markedAngle[0]) ? 1 : 0));
  // Each value adds exactly one bit. A typed distance, marked angle and typed vertical give 1 + 8
  // + 16 = 25; in polar mode that shows the distance field and the marked angle, while the
  // vertical field stays hidden because its row is rectangular only.
  uint32_t states = 0;
  states |= CheckedRadio(kDistanceRun) == kDistanceRun.last ? kDistanceMarked : kDistanceTyped;
  states |= CheckedRadio(kAngleRun) == kAngleRun.last ? kAngleMarked : kAngleTyped;
  states |= CheckedRadio(kVerticalRun) == kVerticalRun.last ? kVerticalMarked : kVerticalTyped;
  for (const TranslateControlRow& row : TranslateControlRows()) {
    const TranslateControlLook look = LookOfTranslateControl(row, mode, states);
    ShowControl(row.control, look.shown);
    EnableControl(row.control, look.enabled);
  }

  ShowNumber(kDistanceField, words->distances[0]);
  ShowNumber(kVerticalField, words->distances[1]);
  ShowNumber(kAngleField, words->angles[0]);

  // The images move from the vector's first point to its second: the tail
  // (the "from" group) names the first, the head (the "to" group) the second.
  SetButtonTree(kVectorTail, MarkedObjectCaption(kMarkVectorStart));
  SetButtonTree(kVectorHead, MarkedObjectCaption(kMarkVectorEnd));
  // These calls must follow the table walk, which has just set the marked radios by state alone.
  // Here a marked distance, vertical or angle can be chosen only if its button received a caption.
  EnableControl(kModeRun.last, words->translationCompanion > 1);
  EnableControl(kDistanceRun.last, SetButtonTree(kMarkedDistance, MarkedObjectCaption(kMarkDistance)));
  EnableControl(kVerticalRun.last, SetButtonTree(kMarkedVertical, MarkedObjectCaption(kMarkSecondDistance)));
  EnableControl(kAngleRun.last, SetButtonTree(kMarkedAngle, MarkedAngleCaption()));
}

bool CTranslateDlg::DoDataExchange(bool save) {
  ParameterDefaults* words = Words();
  if (!save) {
    UpdateControls();
    return true;
  }
  if (words == nullptr) return true;
  valid_ = 1;
  const int chosen = CheckedRadio(kModeRun);
  // With no radio checked, the stored mode is kept; otherwise 1017 gives 1017 - 1016 = 1.
  if (chosen != 0) words->translationMode = chosen - kModeRun.first;
  ExchangeContext context(this, true);
  // Each typed value is read while the earlier ones were numbers.
  auto exchange = [&](const RadioRun& run, int field, double& value, int32_t& marked) {
    const bool isMarked = CheckedRadio(run) == run.last;
    QWidget* edit = control(field);
    // A hidden field belongs to another mode or to a value that was marked until this click, so
    // its stored number is kept. isHidden, unlike isVisible, does not depend on whether the dialog
    // itself is on screen.
    if (!isMarked && edit != nullptr && !edit->isHidden() && valid_ != 0) {
      double read = 0.0;
      const bool ok = ReadNumber(field, read, context);
      if (ok) value = read;
      valid_ = ok ? 1 : 0;
    }
    // The flag is saved even when the number could not be read, so the refresh after a click still
    // shows the new choice.
    marked = isMarked ? 1 : 0;
  };
  // The order decides which number stops the reading: after an unreadable distance, the vertical
  // and angle numbers are not read, but their marked flags are still stored.
  exchange(kDistanceRun, kDistanceField, words->distances[0], words->markedDistance[0]);
  exchange(kVerticalRun, kVerticalField, words->distances[1], words->markedDistance[1]);
  exchange(kAngleRun, kAngleField, words->angles[0], words->markedAngle[0]);
  // Must come last, since it puts back the mode and marked flags that the lines above took from
  // radios still showing the state before the pick. The typed numbers stay.
  KeepPickedChoices(*words);
  return !context.Failed();
}

}  // namespace vgp
