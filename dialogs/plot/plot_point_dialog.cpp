// The plot-point dialog.

#include "dialogs/plot/plot_point_dialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/commands/plot_picking.h"
#include "dialogs/framework/dialog_placement.h"
#include "dialogs/framework/template_builder.h"
#include "dialogs/widgets/live_update_event.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr uint16_t kClosingRectangular = 1371;
constexpr uint16_t kClosingRadians = 1372;
constexpr uint16_t kClosingDegrees = 1373;
constexpr uint16_t kPlotText = 1412;
constexpr int kButtonTextList = 17;
constexpr int kCancelItem = 47;
constexpr int kDoneItem = 48;
constexpr int32_t kRadians = 0;

// One store for the whole run, so the placement outlives each dialog object; the plot-value dialog
// has a store of its own.
PlacementStore& Store() {
  static PlacementStore store;
  return store;
}

QString QStringOf(const std::u16string& text) { return QString::fromStdU16String(text); }

// Every unit other than kRadians counts as degrees; without a current sketch the answer is
// radians.
bool InDegrees() {
  const Sketch* sketch = CurrentSketch();
  return sketch && sketch->preferences.angleUnit != kRadians;
}

}  // namespace

CPlotPoint::CPlotPoint(DialogCompletion callback, PlotPointModel* model, QWidget* parent)
    : CPlotDialog(std::move(callback), kTemplate, model, true, parent), model_(model) {}

CPlotPoint::~CPlotPoint() = default;

bool CPlotPoint::SavedPlacement(bool store, QPoint& point) { return UsePlacementStore(Store(), store, point); }

// The order matters: measuring reads the fields' places, so both fields are attached first, and
// fitting needs the measured row. Without a model, or when a field cannot be attached, it returns
// false before anything is hooked up.
bool CPlotPoint::OnInitDialog() {
  if (!model_) return false;
  if (!fields_[0].Attach(*this, kFirstEdit, kFirstObject, &model_->first.number, &model_->first.value) ||
      !fields_[1].Attach(*this, kSecondEdit, kSecondObject, &model_->second.number, &model_->second.value))
    return false;
  SetRowItems({kOpening, kRowFirstField, kComma, kRowSecondField, kClosing});
  MeasureFixedLayout(kOpening, kFirstEdit, kSecondEdit);
  CPlotDialog::OnInitDialog();
  FitToFields();
  RefreshButtons();
  fields_[0].Focus();
  return true;
}

// The base goes first, since it ends the refreshes and focus notices that would otherwise use the
// fields after they are detached.
void CPlotPoint::OnDestroy() {
  CPlotDialog::OnDestroy();
  fields_[0].Detach();
  fields_[1].Detach();
}

bool CPlotPoint::DoDataExchange(bool save) {
  auto* rectangular = qobject_cast<QRadioButton*>(control(kRectangular));
  auto* polar = qobject_cast<QRadioButton*>(control(kPolar));
  if (!save) {
    const bool isRectangular = model_->mode == kPlotCartesian;
    if (rectangular) rectangular->setChecked(isRectangular);
    if (polar) polar->setChecked(!isRectangular);
    // The closing label depends on both the form and the angle unit: polar in a sketch set to
    // degrees takes string 1373, while rectangular takes 1371 whatever the unit.
    const uint16_t closing = isRectangular ? kClosingRectangular : InDegrees() ? kClosingDegrees : kClosingRadians;
    ShowWholeLabelText(qobject_cast<QLabel*>(control(kClosing)), QStringOf(LoadString(closing)));
    fields_[0].Refresh();
    fields_[1].Refresh();
    return true;
  }
  // Anything but a checked rectangular button, a missing one included, is stored as polar. The
  // mode is written before the numbers are read, so it changes even when a number is refused.
  model_->mode = rectangular && rectangular->isChecked() ? kPlotCartesian : kPlotPolar;
  ExchangeContext context(this, true);
  // A refusal in the first field leaves the second unread.
  return fields_[0].ReadNumber(&context) && fields_[1].ReadNumber(&context);
}

// Exactly one of the two buttons is made the default: Plot when both fields have content, the
// closing button otherwise. The closing button's text changes once something has been plotted.
void CPlotPoint::RefreshButtons() {
  const bool ready = fields_[0].HasContent() && fields_[1].HasContent();
  if (auto* plot = qobject_cast<QPushButton*>(control(kPlot))) {
    plot->setEnabled(ready);
    plot->setDefault(ready);
    plot->setText(QStringOf(LoadString(kPlotText)));
  }
  if (auto* close = qobject_cast<QPushButton*>(control(kIdCancel))) {
    close->setDefault(!ready);
    close->setText(QStringOf(GetListString(kButtonTextList, plotted_ ? kDoneItem : kCancelItem)));
  }
}

void CPlotPoint::Plot() {
  // A refused number plots nothing; the field keeps the focus.
  if (!UpdateData(true)) return;
  // Set only after both numbers were accepted, so a refused one leaves no request behind; the save
  // that follows hands the request on.
  model_->applyRequest = 1;
  ExchangeAndNotify(true);
  plotted_ = true;
  ExchangeAndNotify(false);
  // Cleared only after the exchange has used the numbers. The row then shrinks back, and the first
  // field waits for the next point.
  fields_[0].Clear();
  fields_[1].Clear();
  FitToFields();
  RefreshButtons();
  fields_[0].Focus();
}

void CPlotPoint::OnButtonClicked(int id) {
  if (id == kRectangular || id == kPolar) {
    // The save stores the new form, and the load picks the closing label that goes with it.
    ExchangeAndNotify(true);
    ExchangeAndNotify(false);
    RefreshButtons();
    return;
  }
  if (id == kPlot) {
    Plot();
    return;
  }
  CPlotDialog::OnButtonClicked(id);
}

bool CPlotPoint::event(QEvent* event) {
  // An edit asks for the buttons' state only: nothing is plotted while typing.
  if (event->type() == LiveUpdateEventType()) {
    RefreshButtons();
    event->accept();
    return true;
  }
  return CPlotDialog::event(event);
}

// Notes which field has the focus before the base handles the pick, because the next step depends
// on the field that was being filled. A pick for the first field moves on to the second; one for
// the second goes back to the first while that is still empty. With the focus in neither, only the
// fit and the buttons are redone.
void CPlotPoint::ApplySketchPick(const SketchPickHandler& handler) {
  const bool inFirst = fields_[0].HasFocus();
  const bool inSecond = fields_[1].HasFocus();
  CPlotDialog::ApplySketchPick(handler);
  if (inFirst) {
    fields_[1].Focus();
    fields_[0].Refresh();
  } else if (inSecond) {
    if (fields_[0].HasContent()) {
      if (QWidget* plot = control(kPlot)) plot->setFocus(Qt::OtherFocusReason);
    } else {
      fields_[0].Focus();
    }
    fields_[1].Refresh();
  }
  FitToFields();
  RefreshButtons();
}

int32_t CPlotPoint::PickModeFor(const QWidget* focus) const {
  if (fields_[0].Owns(focus)) return kPlotPickFirst;
  if (fields_[1].Owns(focus)) return kPlotPickSecond;
  return kPlotPickNone;
}

bool CPlotPoint::IsFieldWidget(const QWidget* widget) const {
  return fields_[0].Owns(widget) || fields_[1].Owns(widget);
}

// Acts only when the focused widget is the object button of a field that holds an object;
// otherwise false lets the key take its normal way.
bool CPlotPoint::TypeOverObject(QWidget* focus, char16_t character) {
  for (ValueField& field : fields_) {
    if (field.ObjectButton() != focus || !field.HoldsObject()) continue;
    field.TypeCharacter(character);
    FitToFields();
    RefreshButtons();
    return true;
  }
  return false;
}

void CPlotPoint::OnFieldFocusChanged() {
  for (ValueField& field : fields_) {
    QColor background;
    QBrush brush;
    if (!field.CtlColor(field.Edit(), background, brush)) continue;
    // Starts from the edit's own palette, so only the base brush changes; an edit that gets no
    // colour from CtlColor is left as it is.
    QPalette palette = field.Edit()->palette();
    palette.setBrush(QPalette::Base, brush);
    field.Edit()->setPalette(palette);
  }
}

// Fields with typed numbers are left out, so a refresh from the sketch does not touch them.
std::vector<CMFSGObjWnd*> CPlotPoint::ObjectButtons() const {
  std::vector<CMFSGObjWnd*> buttons;
  for (const ValueField& field : fields_) {
    if (field.HoldsObject()) buttons.push_back(field.ObjectButton());
  }
  return buttons;
}

}  // namespace vgp
