// The plot-curve dialog.

#include "dialogs/plot/plot_curve_dialog.h"

#include <QRadioButton>
#include <algorithm>

#include "VGPCore/interaction/commands/plot_dialog_captions.h"
#include "VGPCore/interaction/commands/plot_picking.h"
#include "dialogs/framework/dialog_placement.h"
#include "dialogs/sheets/dialog_value.h"
#include "dialogs/sheets/value_exchange.h"
#include "dialogs/widgets/attach_smart_edit.h"
#include "dialogs/widgets/live_update_event.h"

namespace vgp {

namespace {

// The values of the model's mode. On loading, whatever is not kCartesian counts as polar.
constexpr int32_t kCartesian = 1;
constexpr int32_t kPolarMode = 0;

PlacementStore& Store() {
  static PlacementStore store;
  return store;
}

}  // namespace

CPlotCurve::CPlotCurve(DialogCompletion callback, PlotCurveModel* model, QWidget* parent)
    : CPlotDialog(std::move(callback), kTemplate, model, true, parent), model_(model) {}

CPlotCurve::~CPlotCurve() = default;

bool CPlotCurve::SavedPlacement(bool store, QPoint& point) { return UsePlacementStore(Store(), store, point); }

bool CPlotCurve::OnInitDialog() {
  // Without a model there is nothing to show, and the code below binds buttons to its function
  // slots.
  if (!model_) return false;
  const int ids[2] = {kFirst, kSecond};
  for (int i = 0; i < 2; ++i) {
    QWidget* old = control(ids[i]);
    if (!old) return false;
    // Taken before ReplaceControl puts the new button in the old control's place.
    // FieldTemplateRect hands this rectangle out later, and FieldContentSize falls back on it.
    rects_[i] = old->geometry();
    // Each function is shown as a coordinate of the curve, applied to its parameter.
    buttons_[i] = new CMFSGObjWnd(old, &model_->functions[i], kCaptionFunction, 2);
    buttons_[i]->setFocusPolicy(Qt::StrongFocus);
    buttons_[i]->SetWrap(false);
    ReplaceControl(ids[i], buttons_[i]);
    buttons_[i]->show();
  }
  name_ = StyledButtonAt(kName);
  domain_ = StyledButtonAt(kDomainCaption);
  for (CMfsButton* caption : {name_, domain_}) {
    if (!caption) continue;
    // The captions must not take the focus, since the focused widget decides in PickModeFor which
    // function a pick in the sketch is for.
    caption->setFocusPolicy(Qt::NoFocus);
    caption->SetWrap(false);
  }
  AttachSmartEdit(*this, kMinimum, nullptr);
  AttachSmartEdit(*this, kMaximum, nullptr);
  SetRowItems({kOpening, kRowFirstField, kComma, kRowSecondField, kClosing});
  MeasureFixedLayout(kOpening, kFirst, kSecond);
  CPlotDialog::OnInitDialog();
  FitToFields();
  // Starts on the first function if it is still to be picked, otherwise on the second.
  buttons_[model_->functions[0] ? 1 : 0]->setFocus(Qt::OtherFocusReason);
  return true;
}

// Saving stores the form before the numbers, and loading rebuilds the captions from the model, so
// the captions shown match the form last stored there.
bool CPlotCurve::DoDataExchange(bool save) {
  auto* rectangular = qobject_cast<QRadioButton*>(control(kRectangular));
  auto* polar = qobject_cast<QRadioButton*>(control(kPolar));
  if (save) {
    model_->mode = polar && polar->isChecked() ? kPolarMode : kCartesian;
    // The caption item follows the mode and is stored with it, as the two must agree when the
    // function buttons refresh their captions.
    model_->captionItem = model_->mode == kCartesian ? kCurveCaptionCartesian : kCurveCaptionPolar;
  } else {
    if (rectangular) rectangular->setChecked(model_->mode == kCartesian);
    if (polar) polar->setChecked(model_->mode != kCartesian);
    for (CMFSGObjWnd* button : buttons_) {
      if (!button) continue;
      button->SetTree(nullptr);
      button->RefreshCaption();
    }
    if (domain_) domain_->SetTree(PlotCurve_DomainCaption(*model_));
    if (name_) name_->SetTree(PlotCurve_NameCaption(*model_));
    // OK needs both functions; one alone does not make a curve.
    if (QWidget* ok = control(kIdOk)) ok->setEnabled(model_->functions[0] && model_->functions[1]);
  }
  ExchangeContext context(this, save);
  const int ids[2] = {kMinimum, kMaximum};
  for (int i = 0; i < 2; ++i) {
    DialogValue slot;
    slot.kind = kValueReal;
    slot.value.number = model_->range[i];
    // A value that is refused ends the exchange with false. In a save, the mode is already in the
    // model by then, and so is the minimum if the maximum is the one refused.
    if (!ExchangeDialogItemValue(*this, slot, ids[i], !save, true, context)) return false;
    if (save) model_->range[i] = slot.value.number;
  }
  return true;
}

void CPlotCurve::OnButtonClicked(int id) {
  if (id == kRectangular || id == kPolar) {
    // Saving first puts the newly chosen form into the model; loading then rebuilds the captions
    // from it. The other way round, the load would set the radio buttons back to the old form.
    ExchangeAndNotify(true);
    ExchangeAndNotify(false);
    return;
  }
  CPlotDialog::OnButtonClicked(id);
}

bool CPlotCurve::event(QEvent* event) {
  // Typing in the domain plots nothing yet.
  if (event->type() == LiveUpdateEventType()) {
    // Taken here so that CPlotDialog never sees it; the limits reach the model at the next save
    // instead.
    event->accept();
    return true;
  }
  return CPlotDialog::event(event);
}

void CPlotCurve::ApplySketchPick(const SketchPickHandler& handler) {
  // Noted before the base class handles the pick, which may change the focus. It stays -1 when
  // neither function button had it; otherwise 1 - had is the other button.
  int had = -1;
  for (int i = 0; i < 2; ++i)
    if (buttons_[i] && buttons_[i]->hasFocus()) had = i;
  CPlotDialog::ApplySketchPick(handler);
  if (had >= 0) {
    buttons_[had]->RefreshCaption();
    const int other = 1 - had;
    QWidget* next = buttons_[other];
    if (model_->functions[other]) next = control(kIdOk);
    if (next) next->setFocus(Qt::OtherFocusReason);
  }
  // Loading again after the pick rebuilds the captions and enables OK once both functions are
  // there. FitToFields comes last, because the new captions can change the widths it lays out.
  ExchangeAndNotify(false);
  FitToFields();
}

// Until OnInitDialog has made the buttons, the field's template rectangle stands in for the
// content size.
QSize CPlotCurve::FieldContentSize(int field) const {
  return buttons_[field] ? buttons_[field]->GetContentSize() : rects_[field].size();
}

void CPlotCurve::MoveField(int field, const QRect& rect) {
  if (!buttons_[field]) return;
  buttons_[field]->setGeometry(rect);
  buttons_[field]->update();
}

std::vector<int> CPlotCurve::ControlsMovingDown() const {
  return {kRectangular, kPolar, kMinimum, kMaximum, kDomainCaption, kFormGroup, kDomainGroup};
}

// Only a focused function button asks for a pick. The test for null matters: before the buttons
// exist, no focus at all would otherwise equal an empty buttons_ entry.
int32_t CPlotCurve::PickModeFor(const QWidget* focus) const {
  if (focus && focus == buttons_[0]) return kPlotCurvePickFirst;
  if (focus && focus == buttons_[1]) return kPlotCurvePickSecond;
  return kPlotPickNone;
}

bool CPlotCurve::IsFieldWidget(const QWidget* widget) const {
  return widget && (widget == buttons_[0] || widget == buttons_[1]);
}

std::vector<CMFSGObjWnd*> CPlotCurve::ObjectButtons() const { return {buttons_[0], buttons_[1]}; }

}  // namespace vgp
