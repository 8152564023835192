// The script view: its bar from template 259, the lines, the comment, the
// step buttons, the text size and the splitter.

#include "app/script/script_view.h"

#include <QAbstractItemDelegate>
#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/script_playback.h"
#include "VGPCore/interaction/custom_tools/script_state.h"
#include "VGPCore/interaction/custom_tools/script_view_model.h"
#include "app/frame/resource_text.h"
#include "app/print/script_print.h"
#include "app/script/script_step_list.h"
#include "app/script/script_view_link.h"
#include "dialogs/framework/template_builder.h"

namespace vgp {

namespace {

// Builds the dock that shows a custom tool's script and keeps its list, comment and buttons in
// step with the script model. CreateBar comes first: it builds the controls, has InitControls wire
// them and only then publishes the view, so requests through the link meet finished controls.
// ShowScript refills the list, the measured line sizes become item size hints, and the delegate
// calls back into PaintLine to draw each row. One timer follows the front sketch's selection and
// repeats a held size button. While lineCount_ is zero no line is painted, no comment saved and no
// given matched.
constexpr uint16_t kScriptViewTitle = 1206;
// The comment field's invitations, for a tool of a document and of the tool folder.
constexpr int kScriptStepList = 13;
// Item numbers within the string list kScriptStepList; PrintedComment compares the field with both
// texts.
constexpr int kDocumentCommentInvitation = 160;
constexpr int kFolderCommentInvitation = 161;
constexpr int kLineExtentMargin = 20;

// Set as the last part of CreateBar and cleared by the destructor of that same view, so a view
// whose bar failed to build is not found here.
CScriptView* g_instance = nullptr;

// The view's layout table: the comment above the list, sharing the height.
constexpr ControlLayoutEntry kScriptViewLayout[] = {
    {kCommentControl, 0x81, kCommentMinimumHeight},
    {kStepListControl, 0x111, kStepListMinimumHeight},
    {kPromptControl, 0x21, 0},
    {kApplyLabelControl, 0x24, 0},
    {kNextStepControl, 0x24, 0},
    {kAllStepsControl, 0x24, 0},
    {kLargerControl, 0x20, 0},
    {kSmallerControl, 0x20, 0},
    {kHelpTextControl, 0x11, 0},
    {0, 0, 0},
};

// Each list item is painted by the view.
class ScriptLineDelegate final : public QAbstractItemDelegate {
 public:
  // The view is the delegate's QObject parent and deletes it, because setItemDelegate does not
  // take ownership.
  explicit ScriptLineDelegate(CScriptView* view) : QAbstractItemDelegate(view), view_(view) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (view_) view_->PaintLine(*painter, option.rect, index.row());
  }
  // Answers the hint that ApplyStepLineHeights stored in the item, so a changed text size reaches
  // the list only after that method has run.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    return index.data(Qt::SizeHintRole).toSize();
  }

 private:
  // Turns null when the view is destroyed, which is what paint tests for.
  QPointer<CScriptView> view_;
};

}  // namespace

// The bar inside the dock: it lays the controls out as it is resized and
// acts as the splitter between the comment and the list.
class ScriptBar final : public QWidget {
 public:
  explicit ScriptBar(CScriptView* view) : QWidget(view), view_(view) {
    setObjectName(QStringLiteral("scriptBar"));
    // Without tracking, moves would arrive only with a button held, and the cursor could not
    // change when the mouse merely passes over the band.
    setMouseTracking(true);
  }
  QSize sizeHint() const override { return view_->sizes_.floating; }

  // The band between the comment's bottom and the list's top.
  bool InBand(QPoint point) const {
    // QRect::bottom() is the last row inside the comment, so the band starts one below it. With
    // the comment ending at row 59 and the list starting at 62, rows 60 and 61 are the band.
    if (!view_->comment_ || !view_->list_) return false;
    return point.y() >= view_->comment_->geometry().bottom() + 1 && point.y() < view_->list_->geometry().top();
  }
  // Takes from the comment what it gives to the list, or the reverse: the comment's bottom and the
  // list's top move by the same delta, so the band keeps its height and the outer edges stay put.
  void MoveSplitter(int y) {
    QWidget* edit = view_->comment_;
    QWidget* list = view_->list_;
    const QRect e = edit->geometry();
    const QRect l = list->geometry();
    const int delta = LimitSplitterDelta(y - grabY_, e.top(), e.bottom() + 1, l.height());
    // The grab point follows the distance really moved, not the mouse. Grabbed at 60 and pulled to
    // 20 with only -32 allowed, it becomes 28; the splitter then rests until the mouse comes back
    // below 28.
    grabY_ += delta;
    if (delta == 0) return;
    edit->setGeometry(e.adjusted(0, 0, 0, delta));
    list->setGeometry(l.adjusted(0, delta, 0, 0));
    update(QRect(0, std::min(e.bottom(), e.bottom() + delta), e.width(), l.bottom() - e.bottom() + 1));
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // Passes the new size on, so that the floating size is stored and the controls are laid out
    // again.
    view_->BarResized(size());
  }
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && InBand(at)) {
      grabY_ = at.y();
      splitting_ = true;
      return;
    }
    QWidget::mousePressEvent(event);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    if (splitting_) {
      MoveSplitter(at.y());
      return;
    }
    if (InBand(at)) {
      setCursor(Qt::SizeVerCursor);
    } else {
      unsetCursor();
    }
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    splitting_ = false;
    QWidget::mouseReleaseEvent(event);
  }

 private:
  CScriptView* view_;
  int grabY_ = 0;
  bool splitting_ = false;
};

CScriptView* ScriptViewInstance() { return g_instance; }

CScriptView::CScriptView(QWidget* parent) : QDockWidget(parent) {
  setObjectName(QStringLiteral("scriptView"));
  repeat_.setInterval(kTextSizeRepeatMs);
  connect(&repeat_, &QTimer::timeout, this, &CScriptView::OnRepeatTick);
}

// Only the published view takes the link down. A view that was never published, or that a later
// one replaced, must leave the live view's link alone.
CScriptView::~CScriptView() {
  repeat_.stop();
  if (g_instance == this) {
    g_instance = nullptr;
    RemoveScriptViewLink();
  }
}

bool CScriptView::CreateBar(QMainWindow* frame) {
  const std::optional<DialogTemplate> dialog = LoadDialogTemplate(kScriptViewTemplate);
  if (!dialog) return false;
  RegisterScriptStepListClass();
  bar_ = new ScriptBar(this);
  ControlClassChoice classes;
  // Maps the list's control id to the class name registered above; the cast below yields null
  // unless the builder made that very type.
  classes.insert(kStepListControl, QString::fromLatin1(kScriptStepListClass));
  const BuiltControls built = BuildTemplateControls(*dialog, bar_, classes);
  controls_ = built.byId;
  list_ = qobject_cast<CScriptStepListBox*>(built.byId.value(kStepListControl));
  comment_ = qobject_cast<QPlainTextEdit*>(built.byId.value(kCommentControl));
  if (!list_ || !comment_) {
    delete bar_;
    bar_ = nullptr;
    controls_.clear();
    return false;
  }
  // All three sizes start as the template's client size. Later resizes change only the floating
  // one, while layoutBase_ stays the size from which control positions are worked out.
  sizes_.defaultSize = built.client;
  sizes_.docked = built.client;
  sizes_.floating = built.client;
  layoutBase_ = built.client;
  bar_->setMinimumSize(built.client);
  InitControls();
  setWindowTitle(ResourceQString(kScriptViewTitle));
  setWidget(bar_);
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  if (frame) {
    frame->addDockWidget(Qt::RightDockWidgetArea, this);
    setFloating(true);
    hide();
  }
  // Published after InitControls, since requests through the link use the list and the comment
  // directly.
  g_instance = this;
  InstallScriptViewLink(this);
  created_ = true;
  return true;
}

bool CScriptView::InitControls() {
  layout_.assign(std::begin(kScriptViewLayout), std::end(kScriptViewLayout));
  list_->AttachView(this);
  list_->setItemDelegate(new ScriptLineDelegate(this));
  // The list starts 2 pixels below the comment.
  const QRect e = comment_->geometry();
  QRect l = list_->geometry();
  // setTop moves the top edge and keeps the bottom, so the list changes height instead of sliding
  // down. The 2 free pixels are the band the splitter is grabbed by.
  l.setTop(e.bottom() + 1 + 2);
  list_->setGeometry(l);
  connect(comment_, &QPlainTextEdit::textChanged, this, &CScriptView::OnCommentChanged);
  if (auto* next = qobject_cast<QPushButton*>(Control(kNextStepControl)))
    connect(next, &QPushButton::clicked, this, &CScriptView::OnNextStep);
  if (auto* all = qobject_cast<QPushButton*>(Control(kAllStepsControl)))
    connect(all, &QPushButton::clicked, this, &CScriptView::OnAllSteps);
  if (auto* larger = qobject_cast<QPushButton*>(Control(kLargerControl)))
    connect(larger, &QPushButton::clicked, this, [this] { ChangeTextSize(1); });
  if (auto* smaller = qobject_cast<QPushButton*>(Control(kSmallerControl)))
    connect(smaller, &QPushButton::clicked, this, [this] { ChangeTextSize(-1); });
  // Starts in the empty state, with the help text visible and the script controls hidden. No line
  // was shown before, so this call does not take the hiding branch of ShowScript.
  ShowScript(0, {});
  if (!repeat_.isActive()) repeat_.start();
  if (!printer_) printer_ = new ScriptPrint(this);
  return true;
}

// Only a field that equals an invitation exactly counts as empty; an invitation with further words
// typed after it is printed in full.
QString CScriptView::PrintedComment() const {
  const QString typed = comment_ ? comment_->toPlainText() : QString();
  // The field's invitation to type a comment is no comment of the tool.
  if (typed == ListQString(kScriptStepList, kDocumentCommentInvitation) ||
      typed == ListQString(kScriptStepList, kFolderCommentInvitation))
    return QString();
  return typed;
}

void CScriptView::PrintScript() {
  if (!printer_) return;
  printer_->SetContent(lineCount_, PrintedComment(), windowTitle());
  printer_->OnFilePrint(this);
}

QWidget* CScriptView::Control(int id) const { return controls_.value(id); }

QWidget* CScriptView::Bar() const { return bar_; }

// The raw field text, an invitation included, unlike PrintedComment.
std::u16string CScriptView::CommentText() const {
  return comment_ ? comment_->toPlainText().toStdU16String() : std::u16string();
}

void CScriptView::FillStepList(int32_t count) {
  // Zero while the list is rebuilt, so PaintLine draws nothing from half-filled data; the real
  // count is set once the items exist.
  lineCount_ = 0;
  list_->setUpdatesEnabled(false);
  lineSizes_.assign(static_cast<size_t>(std::max(count, 0)), ScriptLineSize{});
  RemeasureStepLines();
  list_->clear();
  // The items carry no text. They only provide rows to scroll and click, and PaintLine draws the
  // content by row number.
  if (count > 0) list_->addItems(QStringList(count, QString()));
  lineCount_ = std::max(count, 0);
  list_->setUpdatesEnabled(true);
  if (lineCount_ == 0 && comment_) {
    settingComment_ = true;
    comment_->clear();
    settingComment_ = false;
  }
  ApplyStepLineHeights();
}

void CScriptView::RemeasureStepLines() {
  ScriptLineMeasurer measurer(Script().textSize);
  for (size_t i = 0; i < lineSizes_.size(); ++i) lineSizes_[i] = measurer.Measure(static_cast<int32_t>(i + 1));
}

void CScriptView::ApplyStepLineHeights() {
  int32_t widest = 0;
  for (const ScriptLineSize& size : lineSizes_) widest = std::max(widest, size.width);
  // Every item is as wide as the widest line and a margin: that is the list's
  // horizontal scroll range.
  const int extent = widest + kLineExtentMargin;
  for (int32_t i = 0; i < lineCount_ && i < static_cast<int32_t>(lineSizes_.size()); ++i) {
    if (QListWidgetItem* item = list_->item(i))
      item->setSizeHint(QSize(extent, static_cast<int16_t>(lineSizes_[static_cast<size_t>(i)].height)));
  }
  list_->doItemsLayout();
  list_->viewport()->update();
}

void CScriptView::ShowScript(int32_t count, const std::u16string& comment) {
  // Read before FillStepList overwrites lineCount_. Only the change from some lines to none hides
  // the view; an already empty view that gets 0 again stays as it is.
  const bool wasShown = lineCount_ > 0 && count == 0;
  FillStepList(count);
  const int controls[] = {kPromptControl,   kApplyLabelControl, kCommentControl, kAllStepsControl,
                          kStepListControl, kNextStepControl,   kLargerControl,  kSmallerControl};
  if (count > 0) {
    // setPlainText emits textChanged at once. Without the flag OnCommentChanged would write the
    // tool's own comment back to it as if the user had typed it.
    settingComment_ = true;
    comment_->setPlainText(QString::fromStdU16String(comment));
    settingComment_ = false;
  }
  for (int id : controls) {
    if (QWidget* control = Control(id)) control->setVisible(count > 0);
  }
  if (QWidget* help = Control(kHelpTextControl)) help->setVisible(count == 0);
  // Must follow the loop above, which shows the prompt and the buttons together; this call then
  // hides whichever does not apply.
  if (count > 0) UpdateStepControls();
  if (wasShown && isVisible()) {
    // Leads to hideEvent, which also ends a running playback.
    hide();
  } else if (bar_) {
    bar_->update();
  }
}

// Chooses between prompt and buttons by the number GetScriptPrompt returns: 0 shows the prompt,
// anything else the label and the two play buttons. Without lines the visibility is left alone and
// only a repaint is asked for.
void CScriptView::UpdateStepControls() {
  if (lineCount_ > 0) {
    std::u16string prompt;
    int32_t buttons = 0;
    {
      FrontSketchScope scope;
      buttons = GetScriptPrompt(prompt);
    }
    if (auto* label = qobject_cast<QLabel*>(Control(kPromptControl))) {
      label->setWordWrap(true);
      label->setText(QString::fromStdU16String(prompt));
      label->setVisible(buttons == 0);
    }
    for (int id : {kApplyLabelControl, kNextStepControl, kAllStepsControl}) {
      if (QWidget* control = Control(id)) control->setVisible(buttons != 0);
    }
  }
  if (bar_) bar_->update();
  if (list_) list_->viewport()->update();
}

// Lines count from 1 and list rows from 0, hence the shifts by one. StepTopLineFor decides which
// line should be on top from the current top line, the viewport height and the line heights; a
// result of 0 or less leaves the list where it is.
void CScriptView::ScrollStepIntoView(int32_t line) {
  if (!list_ || line < 1 || line > lineCount_) return;
  const QModelIndex top = list_->indexAt(QPoint(1, 1));
  const int32_t topLine = top.isValid() ? top.row() + 1 : 1;
  std::vector<int32_t> heights;
  heights.reserve(lineSizes_.size());
  for (const ScriptLineSize& size : lineSizes_) heights.push_back(size.height);
  const int32_t t =
      StepTopLineFor(line, topLine, list_->viewport()->height(), heights, ActivityRunning(activity::kConstruction));
  if (t > 0) list_->scrollToItem(list_->item(t - 1), QAbstractItemView::PositionAtTop);
}

// Differs from OnAllSteps only in the flag passed on. Without a front sketch there is nothing to
// play on, so the click does nothing.
void CScriptView::OnNextStep() {
  if (!FrontSketch()) return;
  FrontSketchScope scope;
  StepScriptPlayback(false);
}

void CScriptView::OnAllSteps() {
  if (!FrontSketch()) return;
  FrontSketchScope scope;
  StepScriptPlayback(true);
}

// Only the sign of step counts, so +3 also asks for a single enlargement. When
// AdjustScriptTextSize answers false the lines are not measured again.
void CScriptView::ChangeTextSize(int step) {
  if (step == 0 || !AdjustScriptTextSize(step > 0)) return;
  RemeasureStepLines();
  ApplyStepLineHeights();
}

// The timer keeps running while the view is hidden, so the visibility test comes first. A held
// button gains one step per tick, and releasing it over the button adds another through its
// clicked signal.
void CScriptView::OnRepeatTick() {
  if (!isVisible()) return;
  FollowFrontSketch();
  int step = 0;
  auto* larger = qobject_cast<QPushButton*>(Control(kLargerControl));
  auto* smaller = qobject_cast<QPushButton*>(Control(kSmallerControl));
  if (larger && larger->isDown()) {
    step = 1;
  } else if (smaller && smaller->isDown()) {
    step = -1;
  }
  if (step == 0) return;
  ChangeTextSize(step);
  if (list_) list_->viewport()->repaint();
}

// Compares sketch and counter together, since two sketches can have the same counter value. With
// no lines nothing is recorded, so a sketch not matched before still gets its match once a script
// is shown.
void CScriptView::FollowFrontSketch() {
  Sketch* front = FrontSketch();
  if (lineCount_ == 0 || !front) return;
  if (front == matchedSketch_ && front->selectionCounter == matchedCounter_) return;
  matchedSketch_ = front;
  // Recorded before matching, so a counter that moved during the match would be noticed on the
  // next tick.
  matchedCounter_ = front->selectionCounter;
  FrontSketchScope scope;
  RefreshGivenMatch();
}

void CScriptView::SetMarkedLine(int32_t line) {
  markedLine_ = line;
  if (list_) list_->viewport()->repaint();
}

// Rows count from 0 but script lines and markedLine_ from 1. A mark of 0 therefore never equals a
// row's line number.
void CScriptView::PaintLine(QPainter& painter, const QRect& rect, int row) const {
  if (row < 0 || row >= lineCount_) return;
  const QImage picture = RenderScriptLine(rect.size(), row + 1, Script().textSize, row + 1 == markedLine_);
  painter.drawImage(rect.topLeft(), picture);
}

QSize CScriptView::CalcDynamicLayout(int length, uint32_t mode) {
  // Qualified because the member of the same name hides the free function.
  const QSize result = vgp::CalcDynamicLayout(sizes_, length, mode);
  if (bar_) LayoutDialogControls(bar_, layout_.data(), layoutBase_, result.width(), result.height());
  return result;
}

// Each call stores one dimension and keeps the other. From 300 by 200 to 400 by 250, the first
// answers 400 by 200 and the second 400 by 250; the controls are laid out for both, the last one
// standing.
void CScriptView::BarResized(QSize size) {
  // A floating resize asks for the width, then the height.
  CalcDynamicLayout(size.width(), 0);
  CalcDynamicLayout(size.height(), kLayoutLengthY);
}

void CScriptView::OnCommentChanged() {
  // Skips changes made by the view itself, and text typed while no script is there to receive it.
  if (settingComment_ || lineCount_ == 0) return;
  // The comment goes to the tool as it is typed, so that saving the document
  // keeps it; a change marks the tool's document modified.
  FrontSketchScope scope;
  SaveScriptText(CommentText());
}

void CScriptView::StopPlayback() {
  if (!FrontSketch()) return;
  FrontSketchScope scope;
  // Closing a visible view brings both a close and a hide event, so this can be reached twice; the
  // test lets the stop run only while a script is playing.
  if (IsScriptPlaying()) StopScriptPlayback(false, false, false);
}

void CScriptView::hideEvent(QHideEvent* event) {
  QDockWidget::hideEvent(event);
  StopPlayback();
}

void CScriptView::closeEvent(QCloseEvent* event) {
  QDockWidget::closeEvent(event);
  StopPlayback();
}

}  // namespace vgp
