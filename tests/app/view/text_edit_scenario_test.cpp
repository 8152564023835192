// A text made in the running program as a user makes it: the text tool's
// click, Chinese composed by an input method, a fraction from the notation
// bar's entry, a click on a point that becomes a live reference, Enter, and
// Undo taking the whole text away again; and a caption double-clicked with
// the arrow is edited in place; a parameter's value typed in its field.

#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <string>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/commands/text_edit_keys.h"
#include "VGPCore/interaction/textedit/text_edit_session.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/caption_reference_rect.h"
#include "VGPCore/text/captions/text_caption.h"
#include "VGPCore/text/captions/text_references.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/values/objects/free_value.h"
#include "VGPCore/values/records/value_records.h"
#include "app/frame/bars/floating_bar_frame.h"
#include "app/frame/bars/mfs_edit_bar.h"
#include "app/frame/frame_bars.h"
#include "app/text_edit_shell_fixture.h"
#include "app/view/view_coordinates.h"

namespace vgp::testing {
namespace {

bool IsBackground(QRgb pixel) { return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240; }

class TextEditScenarioTest : public TextEditShellTest {
 protected:
  static void Undo() {
    FrontSketchScope scope;
    UndoRedoRepeatedly(0);
  }
  static std::string Plain(const GObj* text) {
    const TextObject* record = TextObjectOf(text);
    return record && record->caption ? PrintMfsPlainText(record->caption, 0) : std::string();
  }
  void Compose(const QString& preedit, const QString& commit) {
    QInputMethodEvent event(preedit, {});
    if (!commit.isEmpty()) event.setCommitString(commit);
    QApplication::sendEvent(view_, &event);
    Settle();
  }
  QImage Shown() const { return view_->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
  static int Changed(const QImage& a, const QImage& b, const QRect& area) {
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) changed += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return changed;
  }
  // A point clicked with the point tool, named A.
  GObj* PointA(QPoint at) {
    Use(kPointTool);
    Click(at);
    const std::vector<GObj*> points = Objects(kPointKind);
    EXPECT_EQ(points.size(), 1u);
    if (points.empty()) return nullptr;
    FrontSketchScope scope;
    SetObjectLabel(points[0], u"A", false);
    return points[0];
  }
  int InkIn(const QRect& area) const {
    // What the window shows: the edit's overlay lies over the back buffer.
    const QImage shown = view_->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int inked = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (shown.rect().contains(x, y) && !IsBackground(shown.pixel(x, y))) ++inked;
      }
    }
    return inked;
  }
};

TEST_F(TextEditScenarioTest, ATextTypedWithAReferenceToAPointIsOneStepThatUndoRemoves) {
  GObj* point = PointA({420, 260});
  ASSERT_NE(point, nullptr);
  Use(kTextTool);
  Click({100, 100});
  ASSERT_TRUE(EditOpen());
  const int before = InkIn(QRect(100, 95, 200, 60));

  // The composition shows at the caret but is not the text's yet.
  Compose(QStringLiteral("zhong"), QString());
  EXPECT_EQ(TextEditComposition(), u"zhong");
  EXPECT_EQ(EditorTextLength(CurrentTextEditor()), 0);
  Compose(QString(), QStringLiteral("中文"));
  EXPECT_TRUE(TextEditComposition().empty());
  EXPECT_EQ(EditorTextLength(CurrentTextEditor()), 2);

  QTest::keyClick(view_, Qt::Key_Space);
  {
    FrontSketchScope scope;
    ASSERT_TRUE(SendTextEditKey(kInsertFraction, false));  // the notation bar's fraction
  }
  QTest::keyClick(view_, Qt::Key_1);
  QTest::keyClick(view_, Qt::Key_Tab);  // to the denominator
  QTest::keyClick(view_, Qt::Key_2);
  QTest::keyClick(view_, Qt::Key_End);
  Settle();
  Click({420, 260});  // the point: a live reference at the caret
  ASSERT_TRUE(EditOpen());
  EXPECT_EQ(EditedTextReferences().size(), 1u);
  QTest::keyClick(view_, Qt::Key_Return);
  QTest::keyClick(view_, Qt::Key_X);
  Settle();
  EXPECT_GT(InkIn(QRect(100, 95, 200, 60)), before);  // the editor draws the text

  const std::string screenshots = std::getenv("VGP_SCREENSHOT_DIR") ? std::getenv("VGP_SCREENSHOT_DIR") : "";
  if (!screenshots.empty()) {
    view_->Port().BackBuffer().save(QString::fromStdString(screenshots + "/text_edit_scenario.png"));
  }

  QTest::keyClick(view_, Qt::Key_Escape);
  Settle();
  EXPECT_FALSE(EditOpen());
  ASSERT_EQ(Objects(kTextKind).size(), 1u);
  GObj* text = Objects(kTextKind)[0];
  EXPECT_EQ(text->constraint, kTextRow);
  EXPECT_EQ(Plain(text).substr(0, 6), "中文");
  EXPECT_NE(Plain(text).find("A"), std::string::npos);
  EXPECT_NE(Plain(text).find("x"), std::string::npos);

  Undo();
  EXPECT_TRUE(Objects(kTextKind).empty());
  ASSERT_EQ(Objects(kPointKind).size(), 1u);
}

// With the arrow over a text's reference, the reference is framed in the
// text and its object highlighted; off it, the frame goes again.
TEST_F(TextEditScenarioTest, TheReferenceUnderTheArrowIsFramedInItsText) {
  GObj* point = PointA({420, 260});
  ASSERT_NE(point, nullptr);
  Use(kTextTool);
  Click({100, 100});
  QTest::keyClicks(view_, QStringLiteral("P = "));
  Click({420, 260});
  QTest::keyClick(view_, Qt::Key_Escape);
  Settle();
  ASSERT_EQ(Objects(kTextKind).size(), 1u);
  GObj* text = Objects(kTextKind)[0];
  // The reference ends the caption: the pointer goes just inside its right end.
  int32_t x = 0, y = 0;
  SketchToClientPoint(view_->Mapping(),
                      SketchPoint{static_cast<int16_t>(text->bounds.right - kTextMarginX - 3),
                                  static_cast<int16_t>((text->bounds.top + text->bounds.bottom) / 2)},
                      x, y);
  Use(kMoveArrowTool);
  Move({300, 400});
  Settle();
  Rect16 reference{};
  EXPECT_FALSE(LitReferenceRect(text, reference));
  const QImage before = Shown();
  Move({x, y});
  Settle();
  EXPECT_TRUE(HasDrawFlag(point, kDrawFlagHighlighted));
  ASSERT_TRUE(LitReferenceRect(text, reference));
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  SketchToClientPoint(view_->Mapping(), SketchPoint{reference.left, reference.top}, left, top);
  SketchToClientPoint(view_->Mapping(), SketchPoint{reference.right, reference.bottom}, right, bottom);
  ASSERT_TRUE(QRect(QPoint(left, top), QPoint(right, bottom)).contains(x, y));
  ASSERT_GT(right - left, 4);
  // The frame's top edge runs one pixel above the reference, over its
  // straight middle part.
  const QRect frameTop(left + 2, top - 1, right - left - 4, 1);
  EXPECT_GE(Changed(before, Shown(), frameTop), frameTop.width() - 1);
  Move({300, 400});
  Settle();
  EXPECT_FALSE(HasDrawFlag(point, kDrawFlagHighlighted));
  EXPECT_EQ(Changed(before, Shown(), frameTop), 0) << "the frame goes with the pointer";
}

bool HoldsFraction(const MfsNode* node) {
  if (!node) return false;
  if (node->type == kMfsFraction) return true;
  for (const MfsNode* child = node->firstChild; child; child = child->next)
    if (HoldsFraction(child)) return true;
  return false;
}

// The notation bar follows the edit: its buttons are off without one and on
// while a text is typed, and its fraction button puts a fraction into the
// text being edited.
TEST_F(TextEditScenarioTest, TheNotationBarsFractionButtonPutsAFractionIntoTheText) {
  CMfsEditBar* bar = MathBarOf(frame_.get());
  ASSERT_NE(bar, nullptr);
  QToolButton* fraction = bar->ButtonOf(32804);
  ASSERT_NE(fraction, nullptr);
  bar->RefreshStates();
  EXPECT_FALSE(fraction->isEnabled());

  Use(kTextTool);
  Click({100, 100});
  ASSERT_TRUE(EditOpen());
  bar->RefreshStates();
  ASSERT_TRUE(fraction->isEnabled());
  QTest::mouseClick(fraction, Qt::LeftButton);
  Settle();
  QTest::keyClick(view_, Qt::Key_1);
  QTest::keyClick(view_, Qt::Key_Tab);  // to the denominator
  QTest::keyClick(view_, Qt::Key_2);
  QTest::keyClick(view_, Qt::Key_Escape);
  Settle();
  EXPECT_FALSE(EditOpen());
  bar->RefreshStates();
  EXPECT_FALSE(fraction->isEnabled());
  ASSERT_EQ(Objects(kTextKind).size(), 1u);
  const TextObject* text = TextObjectOf(Objects(kTextKind)[0]);
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(HoldsFraction(text->caption));
}

// A floating notation bar is a window of its own, which a click on it makes
// the active one: the letters typed after one of its buttons still go into
// the text being edited, under the accent the button set.
TEST_F(TextEditScenarioTest, LettersTypedAfterAFloatingNotationBarsButtonGoIntoTheText) {
  FrameBars* bars = FrameBarsOf(frame_.get());
  ASSERT_NE(bars, nullptr);
  CMfsEditBar* bar = bars->MathBar();
  bar->show();
  Settle();
  FloatingBarFrame* floating = bars->FloatBar(bar, QPoint(300, 300));
  ASSERT_NE(floating, nullptr);
  Settle();

  Use(kTextTool);
  Click({100, 100});
  ASSERT_TRUE(EditOpen());
  bar->RefreshStates();
  QToolButton* accent = bar->ButtonOf(32800);
  ASSERT_NE(accent, nullptr);
  ASSERT_TRUE(accent->isEnabled());
  // The window clicked becomes the active one, as the window system makes it.
  floating->activateWindow();
  QTRY_VERIFY(floating->isActiveWindow());
  QTest::mouseClick(accent, Qt::LeftButton);
  Settle();
  // The keys go wherever the window system sends them now.
  for (const char letter : {'A', 'B'}) {
    QWindow* focused = QGuiApplication::focusWindow();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, letter);
    Settle();
  }
  ASSERT_TRUE(EditOpen());
  QTest::keyClick(view_, Qt::Key_Escape);
  Settle();
  ASSERT_EQ(Objects(kTextKind).size(), 1u);
  EXPECT_EQ(Plain(Objects(kTextKind)[0]), "AB");
}

// A text being edited at the bottom of the view stays in sight when the
// notation bar opens below the view and takes its room.
TEST_F(TextEditScenarioTest, TheCaretStaysInSightWhenTheNotationBarTakesTheViewsRoom) {
  FrameBars* bars = FrameBarsOf(frame_.get());
  ASSERT_NE(bars, nullptr);
  ASSERT_TRUE(bars->MathBar()->isHidden());
  // The document window fills the workspace, as the program opens it.
  frame_->Workspace()->activeSubWindow()->showMaximized();
  Settle();
  Use(kTextTool);
  Click({200, view_->height() - 14});
  ASSERT_TRUE(EditOpen());
  QTest::keyClick(view_, Qt::Key_A);
  Settle();
  const int before = view_->height();
  bars->ToggleMathBar();
  Settle();
  ASSERT_FALSE(bars->MathBar()->isHidden());
  ASSERT_LT(view_->height(), before) << "the bar took no room from the view";
  ASSERT_TRUE(EditOpen());
  Rect16 caret;
  {
    FrontSketchScope scope;
    ASSERT_TRUE(TextEditCaretRect(&caret));
  }
  const Rect16 shown = Page()->visibleRect;
  EXPECT_GE(caret.top, shown.top);
  EXPECT_LE(caret.bottom, shown.bottom) << "the caret went under the bar";
  bars->ToggleMathBar();
  Settle();
}

// Down into the fraction's empty denominator and Up into its empty numerator
// select the slot's "?", as the fraction's insertion and Tab do: what is
// typed next fills the slot instead of standing beside the "?".
TEST_F(TextEditScenarioTest, DownAndUpIntoAFractionsEmptySlotsSelectTheirPlaceholders) {
  Use(kTextTool);
  Click({100, 100});
  ASSERT_TRUE(EditOpen());
  QTest::keyClick(view_, Qt::Key_A);
  {
    FrontSketchScope scope;
    ASSERT_TRUE(SendTextEditKey(kInsertFraction, false));  // the notation bar's fraction
  }
  // a 0..1, the fraction from 1: numerator "?" at 2, denominator "?" at 4.
  const MfsEditSession* editor = CurrentTextEditor();
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(SelectionStart(editor), 2);
  ASSERT_EQ(SelectionEnd(editor), 3);
  QTest::keyClick(view_, Qt::Key_Down);
  EXPECT_EQ(SelectionStart(editor), 4);
  EXPECT_EQ(SelectionEnd(editor), 5);
  QTest::keyClick(view_, Qt::Key_Up);
  EXPECT_EQ(SelectionStart(editor), 2);
  EXPECT_EQ(SelectionEnd(editor), 3);
  QTest::keyClick(view_, Qt::Key_1);
  // Down from the filled numerator into the empty denominator.
  QTest::keyClick(view_, Qt::Key_Down);
  EXPECT_EQ(SelectionStart(editor), 4);
  EXPECT_EQ(SelectionEnd(editor), 5);
  QTest::keyClick(view_, Qt::Key_2);
  const std::string typed = PrintMfsNarrow(editor->root, nullptr);
  EXPECT_NE(typed.find("</<T1x1><T1x2>>"), std::string::npos) << typed;
  QTest::keyClick(view_, Qt::Key_Escape);
  Settle();
  EXPECT_FALSE(EditOpen());
}

TEST_F(TextEditScenarioTest, DoubleClickingACaptionWithTheArrowEditsItInPlace) {
  Use(kTextTool);
  Click({100, 100});
  QTest::keyClicks(view_, QStringLiteral("ab"));
  QTest::keyClick(view_, Qt::Key_Escape);
  Settle();
  ASSERT_EQ(Objects(kTextKind).size(), 1u);
  GObj* text = Objects(kTextKind)[0];
  EXPECT_EQ(Plain(text), "ab");
  Use(kMoveArrowTool);
  DoubleClick(QPoint(104 + 4, 100 + 8));
  ASSERT_TRUE(EditOpen());
  EXPECT_EQ(EditedTextObject(), text);
  QTest::keyClick(view_, Qt::Key_End);
  QTest::keyClicks(view_, QStringLiteral("c"));
  QTest::keyClick(view_, Qt::Key_Escape);
  Settle();
  EXPECT_EQ(Plain(text), "abc");
  Undo();
  EXPECT_EQ(Plain(text), "ab");
}

TEST_F(TextEditScenarioTest, ASelectedParametersValueIsTypedInItsFieldWithBackspaceAndEnter) {
  GObj* parameter = nullptr;
  {
    FrontSketchScope scope;
    ValueObjectParams params;
    params.tokens = {static_cast<ExpressionToken>(token::kDigit0 + 3)};
    params.valueFlags = kValueShowsControls;
    parameter = CreateFreeValueObject(params);
    ASSERT_NE(parameter, nullptr);
    parameter->bounds = Rect16{60, 60, 60, 60};
    RecomputeObject(parameter, nullptr, false);
    GObj_RefreshLayout(parameter);
    Selection_Add(parameter);
  }
  Settle();
  QTest::keyClick(view_, Qt::Key_Return);
  Settle();
  {
    FrontSketchScope scope;
    ASSERT_EQ(EditedTextObject(), parameter);
  }
  // Backspace is a shortcut of the window: it still reaches the field.
  QTest::keyClicks(view_, QStringLiteral("58"));
  QTest::keyClick(view_, Qt::Key_Backspace);
  QTest::keyClicks(view_, QStringLiteral("6"));
  QTest::keyClick(view_, Qt::Key_Return);
  Settle();
  FrontSketchScope scope;
  EXPECT_EQ(EditedTextObject(), nullptr);
  EXPECT_DOUBLE_EQ(ValuePartOf(parameter)->value, 56);
}

}  // namespace
}  // namespace vgp::testing
