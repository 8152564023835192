// The Iterate dialog: the mapping table control, the two menus, the keys and the cell frames.

#include "dialogs/iterate/iterate_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <memory>

#include "VGPCore/interaction/iterate/iterate_table.h"
#include "dialogs/framework/dialog_kinds.h"
#include "dialogs/framework/dialog_placement.h"
#include "dialogs/widgets/menu_button.h"
#include "platform/bridge/sketch_view_lookup.h"
#include "platform/drawing/qt_dc_port.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// The two menus are built at each click from the application texts.
constexpr int kApplicationTexts = 3;
// Item numbers count within the application text list; the text is fetched anew at each call, so
// nothing is cached between two openings of a menu.
QString MenuText(int item) { return QString::fromStdU16String(GetListString(kApplicationTexts, item)); }

// Menu ids are the core's command number plus 1000: id 1004 becomes command 4 in ChooseFrom. The
// offset keeps them apart from the 0 that headings carry, which must not be taken for command 0.
constexpr int kFirstMenuCommand = 1000;
constexpr int kLastMenuCommand = 1017;
constexpr uint32_t kHighlightedCell = 0xFFFFD0D0;  // RGB(255, 208, 208)

// Where each control goes when the dialog grows to fit its table.
constexpr ControlLayoutEntry kLayout[] = {
    {CIterateDlg::kTable, kLayoutStretchRight | kLayoutStretchBottom, 0},
    {CIterateDlg::kDepthText, kLayoutStretchRight | kLayoutMoveDown, 0},
    {CIterateDlg::kStructureMenu, kLayoutCenterX | kLayoutMoveDown, 0},
    {CIterateDlg::kDisplayMenu, kLayoutCenterX | kLayoutMoveDown, 0},
    {CIterateDlg::kGroup, kLayoutStretchRight | kLayoutMoveDown, 0},
    {CIterateDlg::kHelp, kLayoutMoveRight | kLayoutMoveDown, 0},
    {kIdCancel, kLayoutMoveRight | kLayoutMoveDown, 0},
    {kIdOk, kLayoutMoveRight | kLayoutMoveDown, 0},
    {0, 0, 0},
};

// One store for the whole class, built at first use, so that a place outlives the dialog object
// that saved it.
PlacementStore& Store() {
  static PlacementStore store;
  return store;
}

// The alpha byte is forced to opaque, whatever the palette colour carries.
uint32_t Argb(const QColor& colour) { return 0xFF000000u | (colour.rgb() & 0xFFFFFFu); }

void Line(GraphicsPort* port, uint32_t argb, float x1, float y1, float x2, float y2) {
  ShapePen pen;
  pen.argb = argb;
  port->ShapeDrawLine(pen, PointF{x1, y1}, PointF{x2, y2});
}

// A 3-D frame: the top and left edges in one colour, the bottom and right in the other.
void Frame3D(GraphicsPort* port, const Rect16& r, uint32_t topLeft, uint32_t bottomRight) {
  // Half a pixel inwards puts each line through the middle of the outermost pixel row or column,
  // right and bottom being exclusive: a cell from 10 to 30 gets its edges at 10.5 and 29.5.
  const float l = r.left + 0.5f, t = r.top + 0.5f, rr = r.right - 0.5f, b = r.bottom - 0.5f;
  Line(port, topLeft, l, t, rr, t);
  Line(port, topLeft, l, t, l, b);
  // Drawn last, so the two corners shared with the other pair of edges take the bottom-right
  // colour.
  Line(port, bottomRight, l, b, rr, b);
  Line(port, bottomRight, rr, t, rr, b);
}

// The id travels in the action's data, where ChooseFrom reads it back. An item becomes checkable
// only when it is checked.
QAction* AddItem(QMenu& menu, const QString& text, int id, bool enabled, bool checked) {
  QAction* action = menu.addAction(text);
  action->setData(id);
  action->setEnabled(enabled);
  if (checked) {
    action->setCheckable(true);
    action->setChecked(true);
  }
  return action;
}

void AddHeading(QMenu& menu, const QString& text) { AddItem(menu, text, 0, false, false); }

}  // namespace

// Answers the rectangle left for the cell's contents. A framed cell loses two nested one-pixel
// frames on each side, so 0,0,40,20 comes back as 2,2,38,18; an unframed one comes back whole and
// ignores the highlight.
Rect16 DrawIterateCellFrame(GraphicsPort* port, const Rect16& cell, bool framed, bool highlighted) {
  const QPalette palette = QApplication::palette();
  const uint32_t face = Argb(palette.color(QPalette::Button));
  if (!framed) {
    port->ShapeFillRect(ShapeBrush{face},
                        RectF{float(cell.left), float(cell.top), float(cell.right), float(cell.bottom)});
    return cell;
  }
  const uint32_t fill = highlighted ? kHighlightedCell : face;
  port->ShapeFillRect(ShapeBrush{fill},
                      RectF{float(cell.left), float(cell.top), float(cell.right), float(cell.bottom)});
  Frame3D(port, cell, Argb(palette.color(QPalette::Light)), Argb(palette.color(QPalette::ButtonText)));
  const Rect16 inner{static_cast<int16_t>(cell.left + 1), static_cast<int16_t>(cell.top + 1),
                     static_cast<int16_t>(cell.right - 1), static_cast<int16_t>(cell.bottom - 1)};
  Frame3D(port, inner, Argb(palette.color(QPalette::Midlight)), Argb(palette.color(QPalette::Dark)));
  return Rect16{static_cast<int16_t>(cell.left + 2), static_cast<int16_t>(cell.top + 2),
                static_cast<int16_t>(cell.right - 2), static_cast<int16_t>(cell.bottom - 2)};
}

IterateTableWidget::IterateTableWidget(CIterateDlg* dialog, IterateDialogState* state, QWidget* parent)
    : QWidget(parent), dialog_(dialog), state_(state) {
  // Without tracking, Qt sends move events only while a button is held, and the hand cursor would
  // not follow a plain hover.
  setMouseTracking(true);
  setObjectName(QStringLiteral("GObjFields"));
}

QSize IterateTableWidget::TableSize() {
  // Laying out needs a port but no real surface, so a one-pixel image serves and the size can be
  // had before the widget is ever painted. On failure the default QSize of -1 by -1 comes back,
  // which FitTable takes as no growth needed.
  QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
  QtGraphicsPort port;
  if (!InitGraphicsPortForDc(port, &scratch)) return {};
  int32_t width = 0, height = 0;
  IterateDialog_LayoutTable(*state_, &port, width, height);
  ReleaseGraphicsPortForDc(port);
  return {width, height};
}

void IterateTableWidget::paintEvent(QPaintEvent*) {
  QtGraphicsPort port;
  if (!InitGraphicsPortForDc(port, this)) return;
  // The core draws cell backgrounds through this hook. It is set only around the drawing and
  // cleared before the port is released.
  SetIterateCellFrame(&DrawIterateCellFrame);
  int32_t width = 0, height = 0;
  IterateDialog_LayoutTable(*state_, &port, width, height);
  // A table larger than the widget is not drawn at all rather than cut off: one 300 wide in a
  // widget of 280 waits for FitTable to enlarge the dialog.
  if (width <= this->width() && height <= this->height()) IterateDialog_DrawMappingGrid(&port, *state_, 0, 0);
  SetIterateCellFrame(nullptr);
  ReleaseGraphicsPortForDc(port);
}

void IterateTableWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const SketchPoint point{static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y())};
  // The true argument makes this a selecting hit test, while the hover test in mouseMoveEvent
  // passes false. After a hit, the saving exchange runs the completion callback and the second
  // exchange shows the resulting state.
  if (IterateDialog_CellAtPoint(*state_, point, true, 0, 0)) {
    dialog_->ExchangeAndNotify(true);
    dialog_->ExchangeAndNotify(false);
  }
  event->accept();
}

void IterateTableWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const SketchPoint point{static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y())};
  // The cell cursor: a pointing hand over any cell.
  setCursor(IterateDialog_CellAtPoint(*state_, point, false, 0, 0) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  event->accept();
}

// The state goes to the base as the dialog's context and is also kept typed in state_. The dialog
// does not own it, so it must outlive the dialog.
CIterateDlg::CIterateDlg(DialogCompletion callback, IterateDialogState* state, QWidget* parent)
    : CVGPDialog(std::move(callback), kTemplate, state, true, parent), state_(state) {}

CIterateDlg::~CIterateDlg() = default;

void ForgetIteratePlacement() { Store() = PlacementStore{}; }

bool CIterateDlg::SavedPlacement(bool store, QPoint& point) { return UsePlacementStore(Store(), store, point); }

void CIterateDlg::KeepOffTheSketchObjects() {
  // The dialog waits for clicks on the images of its points: opened over the
  // middle of the window, or where it was left over another construction, it
  // would cover the very objects the user must click. A place that covers
  // none of them is kept as it is.
  const SketchObjectsAreaLookup lookup = SketchObjectsAreaLookupInUse();
  int left = 0, top = 0, right = 0, bottom = 0;
  // With no lookup in use, or no area to report, the dialog stays where the base placed it.
  if (!lookup || !lookup(&left, &top, &right, &bottom)) return;
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // The lookup's right and bottom are exclusive while QRect's corner is inclusive, hence the minus
  // one: left 100 and right 300 give a rectangle 200 wide. The bounds are the whole virtual
  // desktop, so a neighbouring screen may be used.
  QPoint at = PlaceOffArea(QRect(QPoint(), size()), pos(), QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)),
                           screen->virtualGeometry());
  move(at);
  // Stored at once, so the remembered place matches the one the dialog now has.
  SavedPlacement(true, at);
}

bool CIterateDlg::OnInitDialog() {
  if (!state_) return false;
  // The layout is set before the framework measures the dialog, so that the
  // template's size is the base the controls move from when the table grows.
  SetResizeLayout(false, kLayout);
  // table_ is still null here; FitTable and DoDataExchange test for that, so an exchange before
  // the table exists does no harm.
  CVGPDialog::OnInitDialog();
  QWidget* placeholder = control(kTable);
  table_ = new IterateTableWidget(this, state_, this);
  if (placeholder) {
    // The new table takes over the placeholder's place and id, so the kTable row of the layout
    // moves the real table.
    table_->setGeometry(placeholder->geometry());
    replaceControl(kTable, table_);
  }
  FitTable();
  // Only the table grows the dialog; the user cannot resize it.
  setFixedSize(size());
  // Comes after FitTable because the search for a free place uses the dialog's final size.
  KeepOffTheSketchObjects();
  for (const int id : {kDisplayMenu, kStructureMenu}) {
    CMenuButton* button = AttachMenuButton(*this, id);
    if (!button) continue;
    // The menu is built inside the handler, at each request, so its enabled and checked items
    // reflect the state at that moment.
    connect(button, &CMenuButton::MenuRequested, this,
            [this, id](int) { ChooseFrom(id == kStructureMenu ? BuildStructureMenu() : BuildDisplayMenu(), id); });
  }
  // Keys go to whichever child has the focus, so every child is watched for HandleKey. This must
  // follow the creation of the table and the menu buttons, since findChildren sees only what
  // exists already.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  return true;
}

// Grows and never shrinks: a table needing 420 by 200 in a widget of 300 by 220 widens the dialog
// by 120 and leaves its height alone. A smaller table later keeps the larger dialog.
bool CIterateDlg::FitTable() {
  if (!table_) return false;
  const QSize needed = table_->TableSize();
  const int dx = std::max(0, needed.width() - table_->width());
  const int dy = std::max(0, needed.height() - table_->height());
  if (dx == 0 && dy == 0) return false;
  // The size changes first, because the layout places the controls for the dialog's present size.
  setFixedSize(width() + dx, height() + dy);
  ApplyResizeLayout();
  return true;
}

bool CIterateDlg::DoDataExchange(bool save) {
  // Nothing to collect: commands and clicks change the state directly, and a saving exchange
  // serves here only to run the callback.
  if (save) return true;
  if (auto* ok = qobject_cast<QPushButton*>(control(kIdOk))) {
    const bool enabled = state_->options[kOptionIterate].Available();
    ok->setEnabled(enabled);
    if (enabled) {
      ok->setDefault(true);
      if (auto* cancel = qobject_cast<QPushButton*>(control(kIdCancel))) cancel->setDefault(false);
    }
  }
  if (auto* text = qobject_cast<QLabel*>(control(kDepthText))) {
    text->setText(QString::fromStdU16String(state_->model.caption));
  }
  state_->model.captionChanged = false;
  // The dialog grows before the repaint is asked for, since paintEvent leaves out a table that
  // does not fit.
  FitTable();
  if (table_) table_->update();
  return true;
}

// The order matters: the core changes the state, the saving exchange lets the callback react, and
// the reload then shows what both have left, including a larger table.
void CIterateDlg::RunCommand(int32_t command) {
  IterateDialog_HandleCommand(*state_, command);
  ExchangeAndNotify(true);
  ExchangeAndNotify(false);
}

std::unique_ptr<QMenu> CIterateDlg::BuildStructureMenu() {
  const auto& o = state_->options;
  auto menu = std::make_unique<QMenu>(this);
  AddHeading(*menu, MenuText(33));
  AddItem(*menu, MenuText(34), 1000, o[kOptionAddMap].Available(), false);
  AddItem(*menu, MenuText(35), 1001, o[kOptionRemoveMap].Available(), false);
  menu->addSeparator();
  AddHeading(*menu, MenuText(36));
  // One option drives two items, so exactly one of the pair is checked: value 1 checks 1003, any
  // other value checks 1002.
  const bool nonPoint = o[kOptionNonPointOnly].value == 1;
  AddItem(*menu, MenuText(37), 1002, o[kOptionNonPointOnly].Available(), !nonPoint);
  AddItem(*menu, MenuText(38), 1003, o[kOptionNonPointOnly].Available(), nonPoint);
  menu->addSeparator();
  AddItem(*menu, MenuText(39), 1004, o[kOptionGenerateTable].Available(), o[kOptionGenerateTable].value == 1);
  menu->addSeparator();
  AddHeading(*menu, MenuText(40));
  const bool random = o[kOptionRandom].value != 0;
  AddItem(*menu, MenuText(41), 1005, o[kOptionRandom].Available(), !random);
  AddItem(*menu, MenuText(42), 1006, o[kOptionRandom].Available(), random);
  return menu;
}

std::unique_ptr<QMenu> CIterateDlg::BuildDisplayMenu() {
  auto menu = std::make_unique<QMenu>(this);
  const bool depth = state_->depthAvailable;
  AddHeading(*menu, MenuText(43));
  // Each direction is offered only while there is room: with limits 1 and 5, depth 3 enables both,
  // depth 5 only item 1008 and depth 1 only item 1007.
  AddItem(*menu, MenuText(44), 1007, depth && state_->depth < state_->depthMaximum, false);
  AddItem(*menu, MenuText(45), 1008, depth && state_->depthMinimum < state_->depth, false);
  menu->addSeparator();
  AddHeading(*menu, MenuText(46));
  AddItem(*menu, MenuText(47), 1009, true, state_->finalOnly != 1);
  AddItem(*menu, MenuText(48), 1010, true, state_->finalOnly == 1);
  return menu;
}

void CIterateDlg::ChooseFrom(std::unique_ptr<QMenu> menu, int buttonId) {
  QWidget* button = control(buttonId);
  // exec blocks until the menu closes and answers null when it is dismissed. The chosen action
  // belongs to the menu, which this function owns until it returns.
  const QAction* chosen = menu->exec(button ? button->mapToGlobal(QPoint(0, 0)) : QCursor::pos());
  if (!chosen) return;
  const int id = chosen->data().toInt();
  if (id >= kFirstMenuCommand && id <= kLastMenuCommand) RunCommand(id - kFirstMenuCommand);
}

// The two menu buttons open their menus on a plain click too; other ids keep the base's handling.
void CIterateDlg::OnButtonClicked(int id) {
  if (id == kStructureMenu) {
    ChooseFrom(BuildStructureMenu(), kStructureMenu);
    return;
  }
  if (id == kDisplayMenu) {
    ChooseFrom(BuildDisplayMenu(), kDisplayMenu);
    return;
  }
  CVGPDialog::OnButtonClicked(id);
}

// Answers true when the key was turned into a command, which tells both callers to swallow it. A
// without Ctrl stays unhandled.
bool CIterateDlg::HandleKey(QKeyEvent* event) {
  const bool keypad = event->modifiers() & Qt::KeypadModifier;
  int32_t command = -1;
  switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      command = kIterateClearCell;
      break;
    case Qt::Key_Left:
      command = kIterateNextMap;
      break;
    case Qt::Key_Up:
      command = kIteratePreviousPreImage;
      break;
    case Qt::Key_Right:
      command = kIteratePreviousMap;
      break;
    case Qt::Key_Down:
      command = kIterateNextPreImage;
      break;
    case Qt::Key_Plus:
      command = kIterateDeeper;
      break;
    case Qt::Key_Minus:
      command = kIterateShallower;
      break;
    case Qt::Key_A:
      if (event->modifiers() & Qt::ControlModifier) command = kIterateAddMap;
      break;
    default:
      break;
  }
  (void)keypad;
  if (command < 0) return false;
  RunCommand(command);
  return true;
}

bool CIterateDlg::eventFilter(QObject* watched, QEvent* event) {
  // Taken before the child sees it, so arrows and Delete act on the table whichever control has
  // the focus.
  if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event))) return true;
  return CVGPDialog::eventFilter(watched, event);
}

void CIterateDlg::keyPressEvent(QKeyEvent* event) {
  if (HandleKey(event)) {
    event->accept();
    return;
  }
  CVGPDialog::keyPressEvent(event);
}

void CIterateDlg::ApplySketchPick(const SketchPickHandler& handler) {
  // The base reloads the controls only when the handler asks for it. The extra reload after it
  // refreshes the table, the depth text and OK after any pick.
  CVGPDialog::ApplySketchPick(handler);
  ExchangeAndNotify(false);
}

// The record handed to the maker must be an IterateDialogState, as the cast is unchecked. Removing
// registers an empty maker for the same kind.
void RegisterIterateDialog(bool install) {
  RegisterVGPDialogKind(
      kDialogIterate,
      install ? VGPDialogMaker([](int, DialogCompletion callback, void* record) -> std::unique_ptr<CVGPDialog> {
        return std::make_unique<CIterateDlg>(std::move(callback), static_cast<IterateDialogState*>(record));
      })
              : VGPDialogMaker{});
}

}  // namespace vgp
