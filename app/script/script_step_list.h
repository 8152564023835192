#pragma once
// The script view's list of lines. The view measures and draws the lines;
// the list adds the interaction: the cursor that tells which lines stand for
// objects and which givens may be moved, dragging a given to another place
// (the order of the givens is the order in which the tool asks for them)
// with an insertion mark laid over the list, highlighting in the sketch the
// object of a pressed line during a stepwise playback, properties on a
// double click, and a context menu with the object's looks.

#include <QListWidget>
#include <QPointer>
#include <cstdint>
#include <functional>

#include "VGPCore/construction/sketch/gobj.h"
#include "app/script/step_cursors.h"
#include "app/script/step_list_rules.h"

class QAction;
class QMenu;

namespace vgp {

class CScriptView;

// Registered class of control 1293 of template 259.
inline constexpr const char* kScriptStepListClass = "ScriptStepList";
void RegisterScriptStepListClass();

class CScriptStepListBox final : public QListWidget {
  Q_OBJECT
 public:
  explicit CScriptStepListBox(QWidget* parent = nullptr);

  void AttachView(CScriptView* view) { view_ = view; }

  // The line (index from 0) under a point of the viewport, -1 for none.
  int32_t LineAt(QPoint point) const;
  StepLineInfo LineInfo(int32_t line) const;
  GObj* LineObject(int32_t line) const;

  // The drag list's steps, by viewport points.
  bool BeginDrag(QPoint point);
  StepCursor Dragging(QPoint point);
  void Dropped(QPoint point);
  void CancelDrag();
  bool DraggingGiven() const { return draggingGiven_; }
  bool DragActive() const { return dragActive_; }
  int32_t SourceLine() const { return source_; }

  // The insertion mark before the item at the index (the count: after the
  // last); -1 removes it.
  void DrawInsert(int32_t index);
  int32_t InsertIndex() const { return insertIndex_; }
  QWidget* InsertMark() const { return mark_; }

  void ShowContextMenu(QPoint point, QPoint global);
  void OpenProperties(QPoint point);
  // The cursor rule at a viewport point.
  StepCursor CursorAt(QPoint point) const;

  // Tests choose from the context menu in place of the user; without one the
  // menu opens at the press.
  std::function<QAction*(QMenu*)> menuChooser;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  DropPoint DropPointAt(QPoint point) const;
  void EndHighlight();

  QPointer<CScriptView> view_;
  QWidget* mark_ = nullptr;
  bool draggingGiven_ = false;
  bool dragActive_ = false;
  int32_t source_ = -1;
  int32_t insertIndex_ = -1;
};

}  // namespace vgp
