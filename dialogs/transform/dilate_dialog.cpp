// The dilate dialog.

#include "dialogs/transform/dilate_dialog.h"

#include <QPainter>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/text/captions/mark_captions.h"
#include "dialogs/widgets/exchange_context.h"

namespace vgp {

namespace {

// Lets the user dilate by a typed fraction or by a marked ratio, both kept in the command's
// ParameterDefaults. UpdateControls copies the record into the controls and shows only those of
// the chosen kind. Saving goes through CentredExchange, which insists on a marked centre and then
// calls SaveCentredValue for the ratio itself. Clicks on the two radios are handled by the base
// class, which saves and then refreshes.
constexpr RadioRun kRatioRun{1036, 1037};  // fixed, marked
constexpr int kNumerator = 1038;
constexpr int kDenominator = 1042;
constexpr int kMarkedRatio = 1039;
constexpr int kFractionBar = 1283;
constexpr int kCentre = 1035;
constexpr int kNoValidate[] = {1037, 0};
constexpr int kDilateHelpTopic = 4;

// The line between numerator and denominator, across the middle of its
// place: the place is as tall as a button, so a line along its top would sit
// against the numerator, far from the denominator.
class FractionBar : public QWidget {
 public:
  explicit FractionBar(QWidget* parent) : QWidget(parent) {
    // The bar is only drawn, so it takes neither input nor keyboard focus.
    setEnabled(false);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(0, height() / 2, width() - 1, height() / 2);
  }
};

}  // namespace

CDilateDlg::CDilateDlg(DialogCompletion callback, void* context, bool picking, QWidget* parent)
    : CTransformDialog(std::move(callback), kDilateTemplate, context, picking, parent) {
  SetNoValidateControls(kNoValidate);
  SetCommandRuns({kRatioRun});
}

bool CDilateDlg::OnInitDialog() {
  // The template's controls are swapped before the base initialisation, so that step already finds
  // the final widgets under these ids.
  AttachStyledButtons({kCentre, kMarkedRatio});
  AttachNumberFields({kNumerator, kDenominator});
  if (control(kFractionBar) != nullptr) ReplaceControl(kFractionBar, new FractionBar(this));
  return CTransformDialog::OnInitDialog();
}

int CDilateDlg::GetHelpTopic() const {
  const int given = CTransformDialog::GetHelpTopic();
  return given != 0 ? given : kDilateHelpTopic;
}

int CDilateDlg::ShowHelp() {
  // The resolved topic is stored before the base class takes over, so a command that gave 0 gets
  // topic 4.
  SetHelpTopic(GetHelpTopic());
  return CTransformDialog::ShowHelp();
}

void CDilateDlg::UpdateControls() {
  ParameterDefaults* words = Words();
  if (words == nullptr) return;
  // An unmarked source checks 1036 + 0, the fixed radio; a marked one checks 1036 + 1 = 1037.
  CheckRadio(kRatioRun, kRatioRun.first + (SourceIsMarked(words->markedRatio) ? 1 : 0));
  const bool fixed = CheckedRadio(kRatioRun) != kRatioRun.last;
  ShowControl(kNumerator, fixed);
  ShowControl(kDenominator, fixed);
  ShowControl(kFractionBar, fixed);
  ShowControl(kMarkedRatio, !fixed);
  // The fields are filled even while hidden, because a click back to the fixed radio saves, and so
  // reads them, before the controls are refreshed.
  ShowNumber(kNumerator, words->scalars[0]);
  ShowNumber(kDenominator, words->scalars[1]);
  SetButtonTree(kCentre, MarkedCentreCaption());
  const bool marked = SetButtonTree(kMarkedRatio, MarkedRatioCaption());
  EnableControl(kRatioRun.first, true);
  EnableControl(kRatioRun.last, marked);
}

bool CDilateDlg::DoDataExchange(bool save) { return CentredExchange(save); }

void CDilateDlg::SaveCentredValue(ParameterDefaults& words, ExchangeContext& context) {
  const int chosen = CheckedRadio(kRatioRun);
  words.markedRatio = chosen == kRatioRun.last ? 1 : 0;
  // A marked ratio needs no number: the stored fraction stays for a later switch back, and valid_
  // keeps the 1 set by CentredExchange.
  if (chosen == kRatioRun.last) return;
  double numerator = 0.0;
  double denominator = 0.0;
  // The denominator is read only when the numerator was a number.
  bool read = ReadNumber(kNumerator, numerator, context);
  if (read) {
    words.scalars[0] = numerator;
    read = ReadNumber(kDenominator, denominator, context);
    if (read) words.scalars[1] = denominator;
  }
  // With 3 over an unreadable denominator, scalars[0] is already 3, scalars[1] keeps its old value
  // and valid_ becomes 0.
  valid_ = read ? 1 : 0;
}

}  // namespace vgp
