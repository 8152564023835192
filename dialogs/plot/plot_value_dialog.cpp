// The plot-value dialog.

#include "dialogs/plot/plot_value_dialog.h"

#include <QPushButton>
#include <algorithm>

#include "VGPCore/interaction/commands/plot_dialog_captions.h"
#include "VGPCore/interaction/commands/plot_picking.h"
#include "dialogs/framework/dialog_placement.h"
#include "dialogs/widgets/live_update_event.h"

namespace vgp {

namespace {

PlacementStore& Store() {
  static PlacementStore store;
  return store;
}

}  // namespace

CPlotValue::CPlotValue(DialogCompletion callback, PlotValueModel* model, QWidget* parent)
    : CPlotDialog(std::move(callback), kTemplate, model, true, parent), model_(model) {}

CPlotValue::~CPlotValue() = default;

bool CPlotValue::SavedPlacement(bool store, QPoint& point) { return UsePlacementStore(Store(), store, point); }

// Puts a path button in place of the template's control, then measures the row and only then
// starts the base, whose hooks reach both fields. Fails without a model, a path control or an
// attachable value field.
bool CPlotValue::OnInitDialog() {
  QWidget* pathControl = control(kPath);
  if (!model_ || !pathControl) return false;
  if (!value_.Attach(*this, kValueEdit, kValueObject, &model_->number, &model_->value)) return false;
  path_ = new CMFSGObjWnd(pathControl, &model_->path, kCaptionNameOrValue, kValueFieldThemed);
  path_->setFocusPolicy(Qt::StrongFocus);
  path_->SetWrap(false);
  // Read from the template's control before it is replaced; it serves as the path field's own
  // place and smallest size.
  pathRect_ = pathControl->geometry();
  ReplaceControl(kPath, path_);
  path_->show();
  range_ = StyledButtonAt(kRange);
  if (range_) {
    range_->SetAlignment(0);
    range_->setFocusPolicy(Qt::NoFocus);
    rangeLeft_ = range_->x();
  }
  SetRowItems({kOn, kRowFirstField, kValueLabel, kRowSecondField});
  MeasureFixedLayout(kOn, kPath, kValueEdit);
  if (range_) {
    // RowTop is known only after MeasureFixedLayout. With the row at 40, the taller field 24 high
    // and the range at 70, the gap is 6.
    const int rowBottom = RowTop() + std::max(pathRect_.height(), value_.FieldRect().height());
    rangeGap_ = std::max(0, range_->y() - rowBottom);
  }
  CPlotDialog::OnInitDialog();
  // The focus starts in the field still to be filled: the value when a path is already chosen, the
  // path otherwise.
  if (model_->path) {
    value_.Focus();
  } else {
    path_->setFocus(Qt::OtherFocusReason);
  }
  return true;
}

void CPlotValue::OnDestroy() {
  CPlotDialog::OnDestroy();
  value_.Detach();
}

// Both the text and the state of OK come from the model, so an exchange has to bring the model up
// to date first.
void CPlotValue::ShowRange() {
  if (range_) range_->SetTree(PlotValue_RangeCaption(*model_));
  if (QWidget* ok = control(kIdOk)) ok->setEnabled(model_->okEnabled);
}

// Saving reads only the number and reports whether it was accepted. Loading uses path_ untested,
// so it must not run before OnInitDialog has made the button.
bool CPlotValue::DoDataExchange(bool save) {
  if (save) {
    ExchangeContext context(this, true);
    return value_.ReadNumber(&context);
  }
  if (model_->path) {
    path_->RefreshCaption();
  } else {
    path_->SetTree(nullptr);
  }
  value_.Refresh();
  ShowRange();
  FitToFields();
  return true;
}

bool CPlotValue::event(QEvent* event) {
  // Each edit of the value redoes the range text and the state of OK.
  if (event->type() == LiveUpdateEventType()) {
    // Saves without loading back, since a load would refresh the value field while the user is
    // typing in it.
    ExchangeAndNotify(true);
    ShowRange();
    FitToFields();
    event->accept();
    return true;
  }
  return CPlotDialog::event(event);
}

// Takes the place of the base's handling instead of adding to it. The first save puts a typed
// number into the model before the handler works on it; without a handler the result is 0 and only
// the fit is redone.
void CPlotValue::ApplySketchPick(const SketchPickHandler& handler) {
  ExchangeAndNotify(true);
  const int picked = handler ? handler(Context()) : 0;
  if (picked == kPlotValuePickedValue) {
    value_.Refresh();
    ExchangeAndNotify(false);
    path_->setFocus(Qt::OtherFocusReason);
  } else if (picked == kPlotValuePickedPath) {
    ExchangeAndNotify(false);
    if (value_.HasContent()) {
      // The load just above has set the state of OK from the model, so this test sees the effect
      // of the new path. A disabled button could not take the focus, and the value field gets it
      // instead.
      if (QWidget* ok = control(kIdOk); ok && ok->isEnabled()) {
        ok->setFocus(Qt::OtherFocusReason);
      } else {
        value_.Focus();
      }
    } else {
      value_.Focus();
    }
  }
  FitToFields();
}

// Field 0 is the path and field 1 the value. Before the button exists the caption size is an
// invalid QSize of -1 by -1, so the larger-of rule yields the template's size.
QSize CPlotValue::FieldContentSize(int field) const {
  if (field == 1) return value_.ContentSize();
  const QSize caption = path_ ? path_->GetContentSize() : QSize();
  return {std::max(caption.width(), pathRect_.width()), std::max(caption.height(), pathRect_.height())};
}

void CPlotValue::MoveField(int field, const QRect& rect) {
  if (field == 1) {
    value_.MoveTo(rect);
  } else if (path_) {
    path_->setGeometry(rect);
    path_->update();
  }
}

// The path's place stays the template's even after MoveField, so the row can shrink again when a
// caption gets shorter.
QRect CPlotValue::FieldTemplateRect(int field) const { return field == 1 ? value_.FieldRect() : pathRect_; }

int CPlotValue::BelowRowPreferredHeight() const { return range_ ? range_->GetContentSize().height() + rangeGap_ : 0; }

// With the caption 12 from the left and a client 400 wide, the width is 376; it never drops below
// 1.
void CPlotValue::PlaceBelowRow(int rowBottom, const QSize& client) {
  if (!range_) return;
  // As far from the right edge as from the left.
  const int width = std::max(1, client.width() - 2 * rangeLeft_);
  // The content height wraps at the new width.
  range_->setGeometry(rangeLeft_, rowBottom + rangeGap_, width, range_->height());
  range_->setGeometry(rangeLeft_, rowBottom + rangeGap_, width, range_->GetContentSize().height());
}

int32_t CPlotValue::PickModeFor(const QWidget* focus) const {
  if (value_.Owns(focus)) return kPlotValuePickValue;
  // The null test keeps a missing focus from matching a button that has not been made yet.
  if (focus && focus == path_) return kPlotValuePickPath;
  return kPlotPickNone;
}

bool CPlotValue::IsFieldWidget(const QWidget* widget) const {
  return value_.Owns(widget) || (widget && widget == path_);
}

bool CPlotValue::TypeOverObject(QWidget* focus, char16_t character) {
  if (value_.ObjectButton() != focus || !value_.HoldsObject()) return false;
  value_.TypeCharacter(character);
  FitToFields();
  return true;
}

std::vector<CMFSGObjWnd*> CPlotValue::ObjectButtons() const {
  // The path button is listed whether or not a path is chosen, and is null before OnInitDialog;
  // whoever walks the list has to test for that.
  std::vector<CMFSGObjWnd*> buttons{path_};
  if (value_.HoldsObject()) buttons.push_back(value_.ObjectButton());
  return buttons;
}

}  // namespace vgp
