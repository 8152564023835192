// The script view's step list: cursors, dragging givens, the context menu.

#include "app/script/script_step_list.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/script_view_model.h"
#include "app/print/print_dialogs.h"
#include "app/script/script_view.h"
#include "app/script/step_context_menu.h"
#include "dialogs/framework/control_factory.h"

namespace vgp {

namespace {

// The insertion mark: a 4-pixel band of halftone dots laid over the list,
// drawn by a widget of its own so that nothing of the list is painted twice.
class InsertionMarkWidget final : public QWidget {
 public:
  explicit InsertionMarkWidget(QWidget* parent) : QWidget(parent) {
    // The mark lies right under the pointer during a drag, so mouse events have to pass through it
    // to the list.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("insertMark"));
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QBrush(Qt::black, Qt::Dense4Pattern));
  }
};

// While a given is dragged, the whole width of the list counts.
constexpr int kDragColumnX = 10;
constexpr int kMarkHalfHeight = 2;

}  // namespace

// The flag makes repeated calls harmless: only the first one registers the class.
void RegisterScriptStepListClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterDialogControlClass(
      QString::fromLatin1(kScriptStepListClass),
      [](const DialogControlTemplate&, QWidget* parent) -> QWidget* { return new CScriptStepListBox(parent); });
}

CScriptStepListBox::CScriptStepListBox(QWidget* parent) : QListWidget(parent) {
  setObjectName(QStringLiteral("scriptStepList"));
  setSelectionMode(QAbstractItemView::NoSelection);
  setUniformItemSizes(false);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Without tracking, Qt reports moves only while a button is down, and the cursor could not
  // change as the pointer passes over the lines.
  setMouseTracking(true);
  setDragEnabled(false);
  // As a child of the viewport, the mark shares the coordinates of the item rectangles that
  // DrawInsert places it by.
  mark_ = new InsertionMarkWidget(viewport());
}

int32_t CScriptStepListBox::LineAt(QPoint point) const {
  const QModelIndex index = indexAt(point);
  return index.isValid() ? index.row() : -1;
}

GObj* CScriptStepListBox::LineObject(int32_t line) const {
  if (line < 0 || line >= count()) return nullptr;
  FrontSketchScope scope;
  return DescribeScriptLine(line + 1).object;
}

// Unlike LineObject, this takes a line number from 1. Numbers outside the list give the default
// info, so callers can ask about the neighbours of the first and last line without a check of
// their own.
StepLineInfo CScriptStepListBox::LineInfo(int32_t line) const {
  StepLineInfo info;
  if (line < 1 || line > count()) return info;
  FrontSketchScope scope;
  bool reorder = false;
  QueryScriptLineStep(line, &reorder);
  info.hasObject = DescribeScriptLine(line).object != nullptr;
  info.reorderable = reorder && info.hasObject;
  return info;
}

StepCursor CScriptStepListBox::CursorAt(QPoint point) const {
  // A fixed column keeps the row under the pointer found even when a dragged given strays past the
  // sides of the list.
  const QPoint probe = draggingGiven_ ? QPoint(kDragColumnX, point.y()) : point;
  const int32_t line = LineAt(probe);
  const StepLineInfo info = LineInfo(line + 1);
  return ChooseStepCursor(count() == 0, draggingGiven_, line >= 0, info.hasObject, info.reorderable);
}

DropPoint CScriptStepListBox::DropPointAt(QPoint point) const {
  DropPoint drop;
  drop.itemUnder = LineAt(QPoint(kDragColumnX, point.y()));
  // No row is found below the last line, nor above the first when the list is at its top; this
  // flag tells the two apart.
  drop.aboveTop = point.y() < 0;
  return drop;
}

void CScriptStepListBox::EndHighlight() {
  FrontSketchScope scope;
  HighlightScriptObject(nullptr);
}

// Starts one of two kinds of drag. A reorderable given sets both flags and can be moved; another
// object sets only dragActive_, and only if it could be highlighted, so that the highlight lasts
// until the release. A line without an object passes null, which ends a highlight, and starts
// nothing.
bool CScriptStepListBox::BeginDrag(QPoint point) {
  source_ = LineAt(point);
  if (source_ < 0) return false;
  const StepLineInfo info = LineInfo(source_ + 1);
  GObj* object = LineObject(source_);
  bool highlighted = false;
  {
    FrontSketchScope scope;
    highlighted = HighlightScriptObject(object);
  }
  if (!object) return false;
  if (info.reorderable) {
    draggingGiven_ = true;
    if (view_) view_->SetMarkedLine(source_ + 1);
    viewport()->setCursor(StepCursorShape(StepCursor::kSizeNS));
  } else if (!highlighted) {
    return false;
  }
  // The press holds the pointer for the list until the button is released.
  dragActive_ = true;
  return true;
}

// Returns the cursor to show. kDefault, for a press that only highlights, makes mouseMoveEvent
// leave the cursor as it is.
StepCursor CScriptStepListBox::Dragging(QPoint point) {
  if (!draggingGiven_) return StepCursor::kDefault;
  // The mark goes before the list scrolls. DrawInsert ignores an unchanged index, so a mark left
  // standing would stay at its old height while the lines move under it.
  DrawInsert(-1);
  // Near the edges the list scrolls one line at a time toward the pointer.
  if (point.y() < 0) {
    verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
  } else if (point.y() > viewport()->height()) {
    verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
  }
  // This comes after the scrolling, so the row is the one now under the pointer.
  const int32_t drop =
      FindDropLine(source_, DropPointAt(point), count(), [this](int32_t line) { return LineInfo(line); });
  if (drop < 0) return StepCursor::kNo;
  const bool allowed = LineInfo(drop + 1).reorderable || (drop > 0 && LineInfo(drop).reorderable);
  if (!allowed) return StepCursor::kNo;
  DrawInsert(drop);
  return StepCursor::kSizeNS;
}

// Ends either kind of drag. A press that only highlighted stops after the highlight is cleared; a
// dragged given goes on to be moved.
void CScriptStepListBox::Dropped(QPoint point) {
  EndHighlight();
  dragActive_ = false;
  if (!draggingGiven_) return;
  DrawInsert(-1);
  if (view_) view_->SetMarkedLine(0);
  DropMoves moves;
  // The drop place is worked out afresh from the release point, this time also filling in how many
  // single moves lead there and whether a header was crossed.
  const int32_t drop = FindDropLine(
      source_, DropPointAt(point), count(), [this](int32_t line) { return LineInfo(line); }, &moves);
  draggingGiven_ = false;
  viewport()->unsetCursor();
  if (drop < 0 || drop == source_) return;
  // Both objects are looked up before the first move, because the moves shift lines and may refill
  // the list, after which the rows would name other objects.
  GObj* source = LineObject(source_);
  GObj* target = nullptr;
  // The drop row may hold no object or lie just past the last line, so the search goes upward.
  // With a drop at row 5 and no object there, row 4 is tried next.
  for (int32_t line = drop; line >= 0 && !target; --line) target = LineObject(line);
  if (!source || !target) return;
  bool moved = false;
  // Each pass moves the given one step, and a refused step ends the loop. Steps already made stay,
  // and one is enough to mark the script modified.
  for (int32_t i = 0; i < moves.moves; ++i) {
    int32_t lines = 0;
    {
      FrontSketchScope scope;
      if (!MoveScriptGiven(source, target, &lines)) break;
    }
    moved = true;
    // The list is refilled only when a move changed the number of lines; otherwise a repaint shows
    // the new order.
    if (view_ && lines != view_->LineCount()) view_->FillStepList(lines);
  }
  // Crossing a header calls for a refill even when the line count stayed the same.
  if (view_ && moves.crossedHeader) view_->FillStepList(view_->LineCount());
  viewport()->update();
  if (moved) {
    FrontSketchScope scope;
    MarkScriptModified();
  }
}

// Drops the drag without moving anything. With dragActive_ cleared, the button's later release no
// longer reaches Dropped.
void CScriptStepListBox::CancelDrag() {
  draggingGiven_ = false;
  if (view_) view_->SetMarkedLine(0);
  EndHighlight();
  dragActive_ = false;
  DrawInsert(-1);
  viewport()->unsetCursor();
}

void CScriptStepListBox::DrawInsert(int32_t index) {
  if (index == insertIndex_) return;
  insertIndex_ = index;
  if (index < 0 || count() == 0) {
    mark_->hide();
    return;
  }
  int y = 0;
  if (index >= count()) {
    // QRect's bottom is its last row of pixels: an item at 40 with a height of 20 has bottom 59,
    // so the mark centres on 60 and covers 58 to 61.
    y = visualItemRect(item(count() - 1)).bottom() + 1;
  } else {
    y = visualItemRect(item(index)).top();
  }
  mark_->setGeometry(0, y - kMarkHalfHeight, viewport()->width(), 2 * kMarkHalfHeight);
  mark_->show();
  mark_->raise();
}

void CScriptStepListBox::ShowContextMenu(QPoint point, QPoint global) {
  const int32_t line = LineAt(point);
  GObj* object = LineObject(line);
  if (!object) return;
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("scriptStepMenu"));
  {
    FrontSketchScope scope;
    BuildStepContextMenu(menu, object, ScriptObjectStyleBits(object), view_ && view_->PrintAvailable());
  }
  // The line stays marked while the menu is open and is unmarked at the end, whatever was chosen.
  if (view_) view_->SetMarkedLine(line + 1);
  QAction* chosen = menuChooser ? menuChooser(&menu) : menu.exec(global);
  // A dismissed menu or a disabled entry counts as 0, which does nothing.
  const int choice = chosen && chosen->isEnabled() ? chosen->data().toInt() : 0;
  if (choice == kStepMenuPrint) {
    if (view_) view_->PrintScript();
  } else if (choice == kStepMenuPageSetup) {
    RunPrintSetup(this);
  } else if (choice != 0) {
    ApplyStepMenuChoice(choice, object, this);
  }
  if (view_) view_->SetMarkedLine(0);
}

void CScriptStepListBox::OpenProperties(QPoint point) {
  GObj* object = LineObject(LineAt(point));
  if (!object) return;
  FrontSketchScope scope;
  OpenScriptObjectProperties(object);
}

// The base class is not called, so the list's own press handling stays out of the way. A further
// left press during a drag is ignored.
void CScriptStepListBox::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::RightButton) {
    ShowContextMenu(at, event->globalPosition().toPoint());
    return;
  }
  if (event->button() == Qt::LeftButton && !dragActive_) BeginDrag(at);
}

void CScriptStepListBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (dragActive_) {
    const StepCursor cursor = Dragging(at);
    if (cursor != StepCursor::kDefault) viewport()->setCursor(StepCursorShape(cursor));
    return;
  }
  const StepCursor cursor = CursorAt(at);
  if (cursor == StepCursor::kDefault) {
    viewport()->unsetCursor();
  } else {
    viewport()->setCursor(StepCursorShape(cursor));
  }
}

void CScriptStepListBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && dragActive_) Dropped(event->position().toPoint());
}

// Qt delivers the second press of a double click here instead of to mousePressEvent, so it does
// not begin another drag.
void CScriptStepListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) OpenProperties(event->position().toPoint());
}

void CScriptStepListBox::keyPressEvent(QKeyEvent* event) {
  // Escape is consumed only during a drag; otherwise it goes to the base class like other keys.
  if (event->key() == Qt::Key_Escape && dragActive_) {
    CancelDrag();
    return;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace vgp
