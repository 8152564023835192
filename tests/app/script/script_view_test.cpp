// The script view in the running shell, driven as a user would: a custom
// tool made from a segment shows its script (lines measured, rules, the
// comment), its steps play one at a time, a given dragged up swaps places,
// the text grows and shrinks within its limits, the splitter keeps its least
// heights, the context menu changes a step's look, hiding the view ends a
// playback, and without a view the core's requests do nothing.

#include "app/script/script_view.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/interaction/custom_tools/custom_tools_menu.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/script_playback.h"
#include "VGPCore/interaction/custom_tools/script_state.h"
#include "VGPCore/interaction/custom_tools/script_view_services.h"
#include "VGPCore/interaction/custom_tools/tool_definition.h"
#include "app/frame/toolbox_bar.h"
#include "app/script/script_step_list.h"
#include "app/script/step_context_menu.h"
#include "dialogs/framework/dialog_units.h"
#include "dialogs/names/name_dialogs.h"
#include "dialogs/names/script_view_access.h"
#include "segment_tool_fixture.h"

namespace vgp::testing {
namespace {

class ScriptViewTest : public SegmentToolShellTest {
 protected:
  void TearDown() override {
    Script().textSize = 12;
    SetScriptViewShown(false);
    SegmentToolShellTest::TearDown();
  }
  CScriptView* View() const { return frame_->ScriptView(); }
  CScriptStepListBox* List() const { return View()->StepList(); }

  // A segment from a drag with the segment tool, made into a custom tool
  // named "线段工具": two givens and one step.
  Sketch* MakeSegmentTool() { return SegmentToolShellTest::MakeSegmentTool(QStringLiteral("线段工具")); }
  QPoint LineCentre(int row) const { return List()->visualItemRect(List()->item(row)).center(); }
  // The front sketch's first two objects, the ends of the tool's segment, the
  // givens in their order.
  void SelectTheSegmentsEnds() {
    FrontSketchScope scope;
    std::vector<GObj*> all = Objects();
    Selection_Clear();
    Selection_Add(all[0]);
    Selection_Add(all[1]);
  }
};

TEST_F(ScriptViewTest, TheViewIsBuiltFromItsTemplateFloatingHiddenAndEmpty) {
  CScriptView* view = View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(ScriptViewInstance(), view);
  EXPECT_TRUE(ScriptView().Exists());
  EXPECT_TRUE(view->isFloating());
  EXPECT_FALSE(view->isVisible());
  EXPECT_EQ(view->windowTitle(), QStringLiteral("脚本视图"));
  // Template 259 is 226 x 166 dialog units, converted as every template is.
  const DialogBaseUnits units = DialogFontUnits();
  EXPECT_EQ(view->Sizes().defaultSize, QSize(DluToPixelsX(226, units), DluToPixelsY(166, units)));
  EXPECT_EQ(view->LineCount(), 0);
  EXPECT_FALSE(view->Control(kHelpTextControl)->isHidden());
  EXPECT_TRUE(view->Control(kStepListControl)->isHidden());
  // The list starts 2 pixels below the comment.
  EXPECT_EQ(view->Control(kStepListControl)->geometry().top(), view->Control(kCommentControl)->geometry().bottom() + 3);
  EXPECT_TRUE(view->RepeatTimer().isActive());
  EXPECT_EQ(view->RepeatTimer().interval(), 250);
}

TEST_F(ScriptViewTest, ANewToolShowsItsScriptWithMeasuredLines) {
  ASSERT_NE(MakeSegmentTool(), nullptr);
  CScriptView* view = View();
  ASSERT_EQ(view->LineCount(), 6);  // heading, 2 givens, rule, heading, 1 step
  EXPECT_EQ(List()->count(), 6);
  EXPECT_TRUE(view->Control(kHelpTextControl)->isHidden());
  EXPECT_FALSE(view->Control(kStepListControl)->isHidden());
  EXPECT_EQ(view->windowTitle(), QStringLiteral("线段工具 的脚本"));
  EXPECT_EQ(QString::fromStdU16String(view->CommentText()), QStringLiteral("请在此输入您的注释。"));
  // The invitation is no comment: a printed script shows none.
  EXPECT_TRUE(view->PrintedComment().isEmpty());
  const std::vector<ScriptLineSize>& sizes = view->LineSizes();
  int widest = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    widest = std::max(widest, sizes[i].width);
    if (i == 3) {
      EXPECT_EQ(sizes[i].height, 4);  // the rule
    } else {
      EXPECT_GT(sizes[i].height, 10) << i;
      EXPECT_GT(sizes[i].width, 10) << i;
    }
  }
  // The list scrolls across the widest line and a margin.
  EXPECT_EQ(List()->item(0)->sizeHint().width(), widest + 20);
  EXPECT_EQ(List()->item(3)->sizeHint().height(), 4);
  // The comment typed goes to the tool and marks the document modified.
  Document()->Core()->modified = 0;
  static_cast<QPlainTextEdit*>(view->Control(kCommentControl))->setPlainText(QStringLiteral("两点之间"));
  ASSERT_NE(CurrentScript()->toolDefinition.comment, nullptr);
  EXPECT_EQ(std::u16string(CurrentScript()->toolDefinition.comment), u"两点之间");
  EXPECT_NE(Document()->Core()->modified, 0);
  EXPECT_EQ(view->PrintedComment(), QStringLiteral("两点之间"));
}

TEST_F(ScriptViewTest, TheToolPlaysStepByStepOnTwoSelectedPoints) {
  ASSERT_NE(MakeSegmentTool(), nullptr);
  CScriptView* view = View();
  SetScriptViewShown(true);
  Settle();
  EXPECT_TRUE(view->isVisible());
  // It opens at the main window's right edge, clear of the toolbox.
  VGPToolBar* toolbox = frame_->findChild<VGPToolBar*>();
  EXPECT_GT(view->geometry().left(), toolbox->mapToGlobal(QPoint(toolbox->width(), 0)).x());
  // Two new points selected: every given matched, the step buttons show.
  Use(kPointTool);
  Click(QPoint(150, 300));
  Click(QPoint(350, 320));
  Use(kMoveArrowTool);
  const size_t before = Objects().size();
  {
    FrontSketchScope scope;
    std::vector<GObj*> all = Objects();
    Selection_Clear();
    Selection_Add(all[all.size() - 2]);
    Selection_Add(all.back());
    RefreshGivenMatch();
  }
  Settle();
  auto* next = qobject_cast<QPushButton*>(view->Control(kNextStepControl));
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->isHidden());
  EXPECT_TRUE(view->Control(kPromptControl)->isHidden());
  // One press maps the givens and builds the segment, the tool's one step.
  QTest::mouseClick(next, Qt::LeftButton);
  Settle();
  EXPECT_EQ(Objects().size(), before + 1);
  // Playback stops once the last step's idle work has run on for a moment,
  // the window answering meanwhile.
  QElapsedTimer waited;
  waited.start();
  while (IsScriptPlaying() && waited.elapsed() < 10000) Settle();
  EXPECT_FALSE(IsScriptPlaying());
  SetScriptViewShown(false);
}

TEST_F(ScriptViewTest, HidingTheViewEndsAStepwisePlayback) {
  ASSERT_NE(SegmentToolShellTest::MakeSegmentTool(QStringLiteral("中点工具"), true), nullptr);
  SetScriptViewShown(true);
  SelectTheSegmentsEnds();
  {
    FrontSketchScope scope;
    StepScriptPlayback(false);
  }
  ASSERT_TRUE(IsScriptPlaying());
  SetScriptViewShown(false);
  EXPECT_FALSE(IsScriptPlaying());
}

TEST_F(ScriptViewTest, BringingAnotherDocumentToTheFrontEndsAStepwisePlaybackAtOnce) {
  ASSERT_NE(SegmentToolShellTest::MakeSegmentTool(QStringLiteral("中点工具"), true), nullptr);
  QMdiSubWindow* toolWindow = frame_->Workspace()->activeSubWindow();
  ASSERT_NE(frame_->OnFileNew(), nullptr);
  QMdiSubWindow* otherWindow = frame_->Workspace()->activeSubWindow();
  ASSERT_NE(otherWindow, toolWindow);
  frame_->Workspace()->setActiveSubWindow(toolWindow);
  Settle();
  SetScriptViewShown(true);
  SelectTheSegmentsEnds();
  {
    FrontSketchScope scope;
    RefreshGivenMatch();
  }
  Settle();
  auto* next = qobject_cast<QPushButton*>(View()->Control(kNextStepControl));
  ASSERT_NE(next, nullptr);
  QTest::mouseClick(next, Qt::LeftButton);
  Settle();
  ASSERT_TRUE(IsScriptPlaying());
  // The steps went into the document left behind; the one in front now gets
  // the prompt for its own selection, not that document's step buttons.
  frame_->Workspace()->setActiveSubWindow(otherWindow);
  EXPECT_FALSE(IsScriptPlaying());
  Settle();
  EXPECT_TRUE(next->isHidden());
  EXPECT_FALSE(View()->Control(kPromptControl)->isHidden());
}

TEST_F(ScriptViewTest, AGivenDraggedUpSwapsPlacesWithTheOneAbove) {
  Sketch* tool = MakeSegmentTool();
  ASSERT_NE(tool, nullptr);
  CScriptView* view = View();
  SetScriptViewShown(true);
  Settle();
  GObj* first = tool->toolDefinition.genusPairs[0].object;
  GObj* second = tool->toolDefinition.genusPairs[1].object;
  // The cursor says which lines may move.
  EXPECT_EQ(List()->CursorAt(LineCentre(2)), StepCursor::kReorder);
  EXPECT_EQ(List()->CursorAt(LineCentre(5)), StepCursor::kObjectLine);
  EXPECT_EQ(List()->CursorAt(LineCentre(0)), StepCursor::kArrow);
  ASSERT_TRUE(List()->BeginDrag(LineCentre(2)));
  EXPECT_TRUE(List()->DraggingGiven());
  EXPECT_EQ(view->MarkedLine(), 3);
  EXPECT_EQ(List()->Dragging(LineCentre(1)), StepCursor::kSizeNS);
  EXPECT_EQ(List()->InsertIndex(), 1);
  EXPECT_TRUE(List()->InsertMark()->isVisible());
  EXPECT_EQ(List()->Dragging(LineCentre(5)), StepCursor::kSizeNS);  // lands after the last given
  EXPECT_EQ(List()->InsertIndex(), 3);
  List()->Dragging(LineCentre(1));
  List()->Dropped(LineCentre(1));
  EXPECT_FALSE(List()->DraggingGiven());
  EXPECT_EQ(view->MarkedLine(), 0);
  EXPECT_FALSE(List()->InsertMark()->isVisible());
  EXPECT_EQ(tool->toolDefinition.genusPairs[0].object, second);
  EXPECT_EQ(tool->toolDefinition.genusPairs[1].object, first);
  EXPECT_EQ(view->LineCount(), 6);
  // A press on the step line highlights nothing outside playback: no drag.
  EXPECT_FALSE(List()->BeginDrag(LineCentre(5)));
  SetScriptViewShown(false);
}

TEST_F(ScriptViewTest, TheTextSizeStepsAndRepeatsWithinItsLimits) {
  ASSERT_NE(MakeSegmentTool(), nullptr);
  CScriptView* view = View();
  const int height = view->LineSizes()[1].height;
  view->ChangeTextSize(1);
  EXPECT_EQ(Script().textSize, 13);
  view->ChangeTextSize(-1);
  view->ChangeTextSize(-1);
  EXPECT_EQ(Script().textSize, 11);
  for (int i = 0; i < 13; ++i) view->ChangeTextSize(1);
  EXPECT_EQ(Script().textSize, 24);
  EXPECT_GT(view->LineSizes()[1].height, height);
  Script().textSize = 257;
  view->ChangeTextSize(1);
  EXPECT_EQ(Script().textSize, 257);
  Script().textSize = 8;
  view->ChangeTextSize(-1);
  EXPECT_EQ(Script().textSize, 8);
  // A held "+" grows the text once per tick of the repeat timer.
  SetScriptViewShown(true);
  Settle();
  auto* larger = qobject_cast<QPushButton*>(view->Control(kLargerControl));
  larger->setDown(true);
  view->OnRepeatTick();
  view->OnRepeatTick();
  larger->setDown(false);
  view->OnRepeatTick();
  EXPECT_EQ(Script().textSize, 10);
  SetScriptViewShown(false);
}

TEST_F(ScriptViewTest, TheSplitterAndTheLayoutKeepTheCommentAndTheListAtTheirLeastHeights) {
  ASSERT_NE(MakeSegmentTool(), nullptr);
  CScriptView* view = View();
  SetScriptViewShown(true);
  Settle();
  QWidget* bar = view->Bar();
  QWidget* comment = view->Control(kCommentControl);
  QWidget* list = view->Control(kStepListControl);
  const int listBottom = list->geometry().bottom();
  const QPoint band(40, comment->geometry().bottom() + 2);
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, band);
  QTest::mouseMove(bar, band + QPoint(0, 500));
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, band + QPoint(0, 500));
  EXPECT_EQ(list->height(), 36);
  EXPECT_EQ(list->geometry().bottom(), listBottom);
  const QPoint band2(40, comment->geometry().bottom() + 2);
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, band2);
  QTest::mouseMove(bar, band2 - QPoint(0, 500));
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, band2 - QPoint(0, 500));
  EXPECT_EQ(comment->height(), 18);
  // A larger view gives the list the room; the prompt moves down with the bottom.
  const int promptTop = view->Control(kPromptControl)->geometry().top();
  const int listHeight = list->height();
  view->CalcDynamicLayout(view->Sizes().floating.height() + 50, kLayoutLengthY);
  EXPECT_EQ(list->height(), listHeight + 50);
  EXPECT_EQ(view->Control(kPromptControl)->geometry().top(), promptTop + 50);
  SetScriptViewShown(false);
}

TEST_F(ScriptViewTest, TheContextMenuOffersAStepsLooksAndChangesThem) {
  Sketch* tool = MakeSegmentTool();
  ASSERT_NE(tool, nullptr);
  GObj* step = tool->toolDefinition.givens[2];
  QStringList items;
  QString title;
  bool printEnabled = false;
  List()->menuChooser = [&](QMenu* menu) -> QAction* {
    title = menu->actions().first()->text();
    for (QAction* action : menu->actions()) {
      items << action->text();
      if (action->data().toInt() == kStepMenuPrint) printEnabled = action->isEnabled();
    }
    EXPECT_EQ(View()->MarkedLine(), 6);
    // "虚线(&D)" in the line submenu.
    for (QAction* action : menu->actions()) {
      if (!action->menu()) continue;
      for (QAction* inner : action->menu()->actions()) {
        if (inner->data().toInt() == kStepMenuDashed) return inner;
      }
    }
    return nullptr;
  };
  Document()->Core()->modified = 0;
  List()->ShowContextMenu(LineCentre(5), List()->viewport()->mapToGlobal(LineCentre(5)));
  EXPECT_EQ(step->style[1], 1);
  EXPECT_NE(Document()->Core()->modified, 0);
  EXPECT_EQ(View()->MarkedLine(), 0);
  EXPECT_FALSE(title.isEmpty());
  EXPECT_TRUE(items.contains(QStringLiteral("线型(&N)")));
  EXPECT_TRUE(items.contains(QStringLiteral("颜色(&C)")));
  EXPECT_TRUE(items.contains(QStringLiteral("属性(&O)…")));
  // The script prints through the view's hidden print object.
  EXPECT_TRUE(printEnabled);
  // A given offers only its title, properties, page setup and printing.
  items.clear();
  List()->menuChooser = [&](QMenu* menu) -> QAction* {
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) items << action->text();
    return nullptr;
  };
  List()->ShowContextMenu(LineCentre(1), List()->viewport()->mapToGlobal(LineCentre(1)));
  EXPECT_EQ(items.size(), 4) << items.join(u'|').toStdString();
  // Headings and rules have no menu.
  items.clear();
  List()->ShowContextMenu(LineCentre(0), List()->viewport()->mapToGlobal(LineCentre(0)));
  EXPECT_TRUE(items.isEmpty());
}

TEST_F(ScriptViewTest, TheMenuTitleIsCutAtACharacterBoundary) {
  std::u16string text(39, u'甲');
  text += u"\U00020000";  // a character of two units at positions 39 and 40
  EXPECT_EQ(StepMenuTitle(text).size(), 39);
  EXPECT_EQ(StepMenuTitle(u"线段 j").size(), 4);
}

// The tool-name dialog's "show the script view" box reaches the live view.
TEST_F(ScriptViewTest, TheNameDialogsBoxShowsAndHidesTheViewAtOnce) {
  const ScriptViewAccess& access = GetScriptViewAccess();
  ASSERT_TRUE(access.show);
  ASSERT_TRUE(access.isVisible);
  EXPECT_FALSE(access.isVisible());
  access.show(true);
  EXPECT_TRUE(View()->isVisible());
  EXPECT_TRUE(access.isVisible());
  access.show(false);
  EXPECT_FALSE(View()->isVisible());
  delete frame_->ScriptView();
  EXPECT_FALSE(GetScriptViewAccess().show) << "the access goes with the view";
}

QStringList& QuitWarnings() {
  static QStringList warnings;
  return warnings;
}

void CaptureQuitWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // What the test platform cannot do is no fault of the program's.
  if (type == QtWarningMsg && !message.startsWith(QStringLiteral("This plugin does not support")))
    QuitWarnings().append(message);
}

// Quitting with a changed document, its window maximised, and the script view
// shown: the question is answered No and the program closes without a word
// from Qt about a title without its modified mark.
TEST_F(ScriptViewTest, QuittingWithAChangedDocumentAndTheViewShownWarnsOfNothing) {
  ASSERT_NE(MakeSegmentTool(), nullptr);
  SetScriptViewShown(true);
  Settle();
  ASSERT_TRUE(View()->isVisible());
  static_cast<QPlainTextEdit*>(View()->Control(kCommentControl))->setPlainText(QStringLiteral("两点之间"));
  frame_->Workspace()->activeSubWindow()->showMaximized();
  Settle();
  ASSERT_TRUE(Document()->IsModified());
  // A second changed document behind it, which closing the first brings up.
  CVGPAppDoc* first = Document();
  child_ = frame_->OnFileNew();
  ASSERT_NE(child_, nullptr);
  view_ = child_->View();
  Settle();
  Use(kSegmentTool);
  Drag(QPoint(120, 300), QPoint(320, 360));
  Use(kMoveArrowTool);
  Settle();
  ASSERT_NE(Document(), first);
  ASSERT_TRUE(Document()->IsModified());
  QuitWarnings().clear();
  const QtMessageHandler previous = qInstallMessageHandler(&CaptureQuitWarning);
  int asked = 0;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      ++asked;
      box->button(QMessageBox::No)->click();
    }
  });
  answer.start(10);
  frame_->CarryOutQuit();
  answer.stop();
  qInstallMessageHandler(previous);
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(frame_->isVisible());
  for (const QString& warning : QuitWarnings()) ADD_FAILURE() << warning.toStdString();
}

TEST_F(ScriptViewTest, WithoutAViewTheCoresRequestsDoNothing) {
  Sketch* tool = MakeSegmentTool();
  ASSERT_NE(tool, nullptr);
  delete frame_->ScriptView();
  EXPECT_EQ(ScriptViewInstance(), nullptr);
  EXPECT_FALSE(ScriptView().Exists());
  // The plain answers: shown or not is only remembered.
  SetScriptViewShown(true);
  EXPECT_TRUE(IsScriptViewShown());
  SetScriptViewShown(false);
  SetCurrentScript(nullptr, nullptr);
  SetCurrentScript(Document()->Core(), tool);
  EXPECT_EQ(CurrentScript(), tool);
}

}  // namespace
}  // namespace vgp::testing
