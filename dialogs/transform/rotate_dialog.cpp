// The rotate dialog.

#include "dialogs/transform/rotate_dialog.h"

#include <QLabel>

#include "dialogs/widgets/exchange_context.h"

namespace vgp {

namespace {

// Lets the user rotate by a typed or a marked angle, with the record as the one source for what
// the controls show. UpdateControls loads the record, and SaveCentredValue writes it once
// CentredExchange has found a marked centre. The base class turns a radio click into a save
// followed by a refresh.
constexpr RadioRun kAngleRun{1030, 1031};  // fixed, marked
constexpr int kAngleField = 1032;
constexpr int kAngleUnit = 1033;
constexpr int kMarkedAngle = 1034;
constexpr int kCentre = 1035;
// A click on the marked angle never complains about a half-typed number.
constexpr int kNoValidate[] = {1031, 0};

}  // namespace

CRotateDlg::CRotateDlg(DialogCompletion callback, void* context, bool picking, QWidget* parent)
    : CTransformDialog(std::move(callback), kRotateTemplate, context, picking, parent) {
  SetNoValidateControls(kNoValidate);
  SetCommandRuns({kAngleRun});
}

bool CRotateDlg::OnInitDialog() {
  AttachStyledButtons({kCentre, kMarkedAngle});
  AttachNumberFields({kAngleField});
  return CTransformDialog::OnInitDialog();
}

void CRotateDlg::UpdateControls() {
  ParameterDefaults* words = Words();
  if (words == nullptr) return;
  // Rotation uses slot 1 of markedAngle and angles, while the translate dialog uses slot 0, so
  // neither overwrites the other's angle.
  CheckRadio(kAngleRun, kAngleRun.first + (SourceIsMarked(words->markedAngle[1]) ? 1 : 0));
  const bool fixed = CheckedRadio(kAngleRun) != kAngleRun.last;
  ShowControl(kAngleField, fixed);
  ShowControl(kAngleUnit, fixed);
  ShowControl(kMarkedAngle, !fixed);
  ShowUnitLabel(kAngleUnit, AngleUnitLabel(kRotateAngleUnitItem));
  ShowNumber(kAngleField, words->angles[1]);
  SetButtonTree(kCentre, MarkedCentreCaption());
  const bool marked = SetButtonTree(kMarkedAngle, MarkedAngleCaption());
  EnableControl(kAngleRun.first, true);
  // The marked choice can be clicked only while its button holds a caption, that is, while there
  // is a marked angle to show.
  EnableControl(kAngleRun.last, marked);
}

bool CRotateDlg::DoDataExchange(bool save) { return CentredExchange(save); }

void CRotateDlg::SaveCentredValue(ParameterDefaults& words, ExchangeContext& context) {
  const int chosen = CheckedRadio(kAngleRun);
  words.markedAngle[1] = chosen == kAngleRun.last ? 1 : 0;
  // Leaves before the field is read, so the last typed angle survives in the record.
  if (chosen == kAngleRun.last) return;
  double angle = 0.0;
  const bool read = ReadNumber(kAngleField, angle, context);
  // An unreadable field leaves the stored angle alone and only clears valid_.
  if (read) words.angles[1] = angle;
  valid_ = read ? 1 : 0;
}

}  // namespace vgp
