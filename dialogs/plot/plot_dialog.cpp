// The plot dialogs' fitting row, focus-driven pick mode and keys.

#include "dialogs/plot/plot_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <algorithm>
#include <limits>

#include "VGPCore/interaction/commands/plot_picking.h"
#include "VGPCore/interaction/picking/pick_session.h"

namespace vgp {

namespace {

// Anything but the first field's marker gives 1, control ids included, so callers test IsField
// first.
int FieldIndex(int item) { return item == kRowFirstField ? 0 : 1; }
bool IsField(int item) { return item == kRowFirstField || item == kRowSecondField; }

// The plot dialogs run modally, one at a time.
CPlotDialog* g_open = nullptr;

// The argument is not used, and with no plot dialog open the call does nothing.
void RefreshOpenDialog(uint32_t) {
  if (g_open) g_open->RefreshFromSketch();
}

}  // namespace

CPlotDialog::CPlotDialog(DialogCompletion callback, int templateId, void* context, bool picking, QWidget* parent)
    : CVGPDialog(std::move(callback), templateId, context, picking, parent) {}

CPlotDialog::~CPlotDialog() { StopRefreshes(); }

// Runs from both OnDestroy and the destructor, so it has to bear a second call. The test against
// g_open keeps a dialog that goes away late from unhooking one opened after it.
void CPlotDialog::StopRefreshes() {
  if (g_open == this) {
    g_open = nullptr;
    SetPlotDialogRefresher(nullptr);
  }
  QObject::disconnect(focusConnection_);
}

// Works in two passes: the first collects the items' template places, the row's top and the gap,
// the second packs the items from the first label's left edge. With a label at 10, 30 wide, and
// the next item at 46, the gap is 6, and every later item follows its predecessor at that
// distance.
void CPlotDialog::MeasureFixedLayout(int firstLabelId, int firstFieldId, int secondFieldId) {
  (void)firstFieldId;
  (void)secondFieldId;
  // The template puts the edit and the object button of a field side by side;
  // here they share one place, so the row closes up behind them.
  rowTemplate_.clear();
  const QWidget* first = control(firstLabelId);
  int x = first ? first->x() : 0;
  int gap = -1;
  int previousRight = -1;
  rowTop_ = std::numeric_limits<int>::max();
  for (int item : rowItems_) {
    QRect rect = IsField(item) ? FieldTemplateRect(FieldIndex(item)) : QRect();
    if (!IsField(item)) {
      if (const QWidget* widget = control(item)) rect = widget->geometry();
    }
    // Taken once, between the first two items, and before packing changes the places; items that
    // overlap give 0.
    if (gap < 0 && previousRight >= 0) gap = std::max(0, rect.left() - previousRight);
    previousRight = rect.left() + rect.width();
    rowTop_ = std::min(rowTop_, rect.top());
    rowTemplate_.push_back(rect);
  }
  if (gap < 0) gap = 0;
  for (size_t k = 0; k < rowItems_.size(); ++k) {
    QRect& rect = rowTemplate_[k];
    rect.moveLeft(x);
    x += rect.width() + gap;
    if (IsField(rowItems_[k])) {
      MoveField(FieldIndex(rowItems_[k]), rect);
    } else if (QWidget* widget = control(rowItems_[k])) {
      widget->move(rect.topLeft());
    }
  }
  if (rowTop_ == std::numeric_limits<int>::max()) rowTop_ = 0;
  // The client is as wide as its widest row, with the margin it had on the left.
  int left = width();
  int right = 0;
  // Before the window shows, no child counts as visible, so the test is for controls that were
  // hidden explicitly.
  for (QWidget* widget : Controls().ordered) {
    if (widget->isHidden() || widget->parentWidget() != this) continue;
    left = std::min(left, widget->x());
    right = std::max(right, widget->x() + widget->width());
  }
  // QRect::right() is the last column inside the rectangle, hence the 1 to match x plus width
  // above.
  for (int field : {0, 1}) right = std::max(right, FieldTemplateRect(field).right() + 1);
  const QSize client(std::max(1, right + std::max(0, left)), height());
  resize(client);
  lastSize_ = client;
  initialClient_ = client;
  const QSize t0 = FieldTemplateRect(0).size();
  const QSize t1 = FieldTemplateRect(1).size();
  // What is left when the fields and the caption below are taken out; FitToFields adds their
  // current sizes back. A client of 400 × 200 with fields of 80 × 24 and 100 × 30 and a caption
  // height of 20 leaves 220 × 150.
  fixedClient_ = QSize(client.width() - t0.width() - t1.width(),
                       client.height() - std::max(t0.height(), t1.height()) - BelowRowPreferredHeight());
  measured_ = true;
}

QSize CPlotDialog::PreferredFieldSize(int field) const {
  const QSize own = FieldTemplateRect(field).size();
  const QSize content = FieldContentSize(field);
  return {std::max(own.width(), content.width()), std::max(own.height(), content.height())};
}

// Does nothing until the row has been measured. The limits apply to the whole window, so the frame
// is added before clamping and taken off again for the client size.
void CPlotDialog::FitToFields() {
  if (!measured_) return;
  const QSize p0 = PreferredFieldSize(0);
  const QSize p1 = PreferredFieldSize(1);
  // The frame counts as nothing until the window is visible.
  const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
  int w = fixedClient_.width() + p0.width() + p1.width() + frame.width();
  int h = fixedClient_.height() + std::max(p0.height(), p1.height()) + BelowRowPreferredHeight() + frame.height();
  // The lower limit is applied last, so a dialog that starts out larger than the maximum keeps its
  // first size.
  w = std::max(std::min(w, kPlotDialogMaxWidth), initialClient_.width() + frame.width());
  h = std::max(std::min(h, kPlotDialogMaxHeight), initialClient_.height() + frame.height());
  const QSize client(w - frame.width(), h - frame.height());
  if (client != size()) setFixedSize(client);
  // A hidden window gets its resize event only when it shows.
  ApplySize(client);
}

// The bottom controls move by the difference from the last size, so a resize event that repeats a
// size already applied moves them no further. The row is laid out even when the size is unchanged,
// because the captions may have changed within it.
void CPlotDialog::ApplySize(const QSize& client) {
  const int dw = client.width() - lastSize_.width();
  const int dh = client.height() - lastSize_.height();
  lastSize_ = client;
  if (!measured_) return;
  LayoutRow(client);
  if (dw == 0 && dh == 0) return;
  MoveControlBy(control(kIdHelp), 0, dh);
  for (int id : ControlsMovingWithCorner()) MoveControlBy(control(id), dw, dh);
  for (int id : ControlsMovingDown()) MoveControlBy(control(id), 0, dh);
}

// Fields get their preferred widths when these fit, otherwise a shared reduction. With 300 and 100
// wanted, 200 available and template widths of 80 each, the factor 0.5 gives 150 and 50; the
// second is raised to 80 and the first pays the 30, ending at 120 and 80.
void CPlotDialog::LayoutRow(const QSize& client) {
  if (!measured_) return;
  const QSize t[2] = {FieldTemplateRect(0).size(), FieldTemplateRect(1).size()};
  const QSize p[2] = {PreferredFieldSize(0), PreferredFieldSize(1)};
  const int availableWidth = client.width() - fixedClient_.width();
  const int availableHeight = client.height() - fixedClient_.height() - BelowRowPreferredHeight();
  const int rowHeight = std::max(0, std::min(availableHeight, std::max(p[0].height(), p[1].height())));
  int w[2] = {p[0].width(), p[1].width()};
  // The second test keeps the division below from a zero sum.
  if (w[0] + w[1] > availableWidth && w[0] + w[1] > 0) {
    // Both give up the same share; neither goes below its own place.
    const double factor = static_cast<double>(std::max(0, availableWidth)) / (w[0] + w[1]);
    w[0] = static_cast<int>(p[0].width() * factor);
    w[1] = static_cast<int>(p[1].width() * factor);
    if (w[0] < t[0].width()) {
      w[1] -= t[0].width() - w[0];
      w[0] = t[0].width();
    }
    if (w[1] < t[1].width()) {
      w[0] -= t[1].width() - w[1];
      w[1] = t[1].width();
    }
  }
  // Sums how much wider than their template places the fields so far have become; each later item
  // is shifted right by that much.
  int growth = 0;
  for (size_t k = 0; k < rowItems_.size() && k < rowTemplate_.size(); ++k) {
    const QRect& own = rowTemplate_[k];
    const int item = rowItems_[k];
    if (IsField(item)) {
      const int f = FieldIndex(item);
      const int h = std::min(p[f].height(), rowHeight);
      MoveField(f, QRect(own.x() + growth, rowTop_ + (rowHeight - h) / 2, w[f], h));
      growth += w[f] - t[f].width();
    } else if (QWidget* widget = control(item)) {
      // Centred on the row: a label 16 high in a row of 40 starts 12 below its top.
      widget->move(own.x() + growth, rowTop_ + (rowHeight - own.height()) / 2);
    }
  }
  PlaceBelowRow(rowTop_ + rowHeight, client);
}

// Returns null when the dialog has no control with this id, so callers have to test the result.
CMfsButton* CPlotDialog::StyledButtonAt(int id) {
  QWidget* old = control(id);
  if (!old) return nullptr;
  if (auto* button = qobject_cast<CMfsButton*>(old)) return button;
  auto* button = new CMfsButton(0, this);
  ReplaceControl(id, button);
  return button;
}

void CPlotDialog::resizeEvent(QResizeEvent* event) {
  CVGPDialog::resizeEvent(event);
  ApplySize(event->size());
}

void CPlotDialog::RefreshFromSketch() {
  for (CMFSGObjWnd* button : ObjectButtons()) {
    // The list can hold null: CPlotValue lists its path button even before it has been created.
    if (button) button->RefreshCaption();
  }
  FitToFields();
  update();
}

// Subclasses attach their fields and measure the row before calling this, because from here on
// refreshes and focus changes can reach them.
bool CPlotDialog::OnInitDialog() {
  g_open = this;
  SetPlotDialogRefresher(&RefreshOpenDialog);
  focusConnection_ = connect(qApp, &QApplication::focusChanged, this, &CPlotDialog::FocusChanged);
  return CVGPDialog::OnInitDialog();
}

// The hooks go first, so that no refresh or focus change arrives while the dialog is being taken
// down.
void CPlotDialog::OnDestroy() {
  StopRefreshes();
  CVGPDialog::OnDestroy();
}

void CPlotDialog::FocusChanged(QWidget* old, QWidget* now) {
  // Focus leaving for another window keeps the field the sketch fills.
  if (now == nullptr || now->window() != this) return;
  // Without an active pick session there is no mode to switch, and only the repainting remains.
  if (PickSessionActive()) SetPickMode(PickModeFor(now));
  if (old && IsFieldWidget(old)) old->update();
  if (IsFieldWidget(now)) now->update();
  OnFieldFocusChanged();
}

// Handles keys for a focused field widget before the widget sees them; returning true keeps the
// key from it. Other events go on to the base.
bool CPlotDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (widget->window() == this && IsFieldWidget(widget) && widget->hasFocus()) {
      if (auto* button = qobject_cast<CMFSGObjWnd*>(widget);
          button && (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace)) {
        button->ClearObject();
        // Saving passes the cleared field to the model, and loading then shows what the model
        // holds; the row is refitted last, to the new captions.
        ExchangeAndNotify(true);
        ExchangeAndNotify(false);
        FitToFields();
        return true;
      }
      // Shift and the keypad flag are ignored, so capitals and keypad digits count as typing,
      // while combinations with Ctrl or Alt do not.
      const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
      if (mods == Qt::NoModifier && key->text().size() == 1 && key->text()[0].isPrint() &&
          TypeOverObject(widget, key->text()[0].unicode()))
        return true;
    }
  }
  return CVGPDialog::eventFilter(watched, event);
}

}  // namespace vgp
