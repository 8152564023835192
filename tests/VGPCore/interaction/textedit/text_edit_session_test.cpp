// The in-place edit of texts as the pointer and the keys reach it: the text
// tool's click and rubber band, typing, references to clicked objects, ending
// as one undo step, deleting an emptied text, the bars' entry and the editor's
// own undo inside the edit.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../pointer_fixture.h"
#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/clipboard/clipboard_commands.h"
#include "VGPCore/interaction/clipboard/clipboard_state.h"
#include "VGPCore/interaction/commands/text_edit_keys.h"
#include "VGPCore/interaction/commands/text_format.h"
#include "VGPCore/interaction/keyboard/sketch_keys.h"
#include "VGPCore/interaction/overlays/animated_rectangle.h"
#include "VGPCore/interaction/picking/text_reference_hit.h"
#include "VGPCore/interaction/properties/property_sheet.h"
#include "VGPCore/interaction/status_prompt.h"
#include "VGPCore/interaction/textedit/text_content_undo.h"
#include "VGPCore/interaction/textedit/text_edit_session.h"
#include "VGPCore/interaction/textedit/text_merge.h"
#include "VGPCore/interaction/textedit/text_reference_tracker.h"
#include "VGPCore/interaction/textedit/text_tool.h"
#include "VGPCore/interaction/textedit/text_wrap_handle.h"
#include "VGPCore/kinds/loci/locus_chain.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/caption_reference_rect.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/text/captions/text_caption.h"
#include "VGPCore/text/captions/text_reference_nodes.h"
#include "VGPCore/text/captions/text_references.h"
#include "VGPCore/text/editing/click_tracker.h"
#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "platform/drawing/objects/highlight_frame.h"
#include "platform/drawing/objects/text_box_drawing.h"
#include "support/recording_port.h"

namespace vgp::testing {
namespace {

class TextEditTest : public PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    Port() = &measuring_;
    SetMeasuringPortSource({[] { return static_cast<GraphicsPort*>(Port()); }, nullptr});
    RegisterObjectCaptions();
  }
  void TearDown() override {
    if (IsContentEditOpen()) EndTextEdit(true);
    // The clock stands still here: timed animations are ended, not waited for.
    if (AnimatedRectangle* animation = CurrentRectangleAnimation()) AnimatedRectangle_Tick(animation, true);
    StopReferenceFlash();
    UnregisterObjectCaptions();
    SetMeasuringPortSource({});
    PointerTest::TearDown();
  }
  static RecordingPort*& Port() {
    static RecordingPort* port = nullptr;
    return port;
  }
  static std::string Plain(const GObj* text) {
    const TextObject* record = TextObjectOf(text);
    return record && record->caption ? PrintMfsPlainText(record->caption, 0) : std::string();
  }
  static std::string Utf8Of(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) out.push_back(static_cast<char>(c));
    return out;
  }
  GObj* ExistingText(const char* mfs, int16_t x = 100, int16_t y = 100) {
    MfsNode* caption = nullptr;
    std::u16string wide(mfs, mfs + std::char_traits<char>::length(mfs));
    EXPECT_EQ(ParseMfs(nullptr, &caption, std::u16string_view(wide)), kMfsParseOk);
    TextBlockInit init;
    init.caption = caption;
    init.hasPosition = true;
    init.x = x;
    init.y = y;
    GObj prototype{};
    prototype.kind = kTextKind;
    prototype.genus = kFreeTextGenus;
    prototype.constraint = kFreeRow;
    prototype.layerOrder = kLayerOrderUnset;
    prototype.opacity = 1.0f;
    uint16_t flags = 0;
    GObj* text = CreateObject(prototype, &init, 0, 0, nullptr, true, false, &flags, false);
    text->defined = 1;
    KindDescriptorOf(text)->refreshLayout(text);
    return text;
  }
  GObj* NamedPoint(double x, double y, const char16_t* name) {
    GObj* point = Point(x, y);
    SetObjectLabel(point, name, false);
    return point;
  }
  // The width the text's column wraps at; 0 when it wraps nowhere.
  static int32_t ColumnWrap(GObj* text) {
    TextObject* record = TextObjectOf(text);
    const MfsColumnNode* column = record ? FindColumnNode(record->caption) : nullptr;
    return column ? column->wrapWidth : 0;
  }
  // A text made by the text tool at (100, 100): the words, then a reference
  // to the object at (x, y); the edit ended.
  GObj* ReferringText(std::u16string_view words, int x, int y) {
    SelectTool(kTextTool);
    Click(100, 100);
    InsertTypedText(words);
    GObj* text = EditedTextObject();
    Click(x, y);
    Key(kSketchKeyEscape);
    return text;
  }
  static bool HasUndo() { return CurrentSketch()->undoHead != nullptr; }
  static void Undo() { UndoRedoRepeatedly(0); }
  static void Key(uint16_t code, bool shift = false) { HandleSketchKey(shift, code); }

  RecordingPort measuring_;
};

TEST_F(TextEditTest, AClickWithTheTextToolMakesATextThatTypingFillsAndAClickOutsideApplies) {
  SelectTool(kTextTool);
  Click(200, 150);
  ASSERT_TRUE(IsContentEditOpen());
  GObj* text = EditedTextObject();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->visibility, kObjectHiddenBySystem);  // hidden while the editor draws it
  EXPECT_TRUE(ActivityRunning(activity::kTextEdit));
  EXPECT_FALSE(HasUndo());
  EXPECT_TRUE(InsertTypedText(u"中文"));
  HandleSketchCharacter(u'x');
  Click(600, 500);  // empty space: the edit ends, its text applied
  EXPECT_FALSE(IsContentEditOpen());
  EXPECT_FALSE(ActivityRunning(activity::kTextEdit));
  EXPECT_EQ(text->visibility, kObjectShown);
  EXPECT_EQ(Plain(text), "中文x");
  EXPECT_EQ(text->constraint, kFreeRow);
  ASSERT_TRUE(HasUndo());
  EXPECT_TRUE(Selected(text));
  // One undo step removes the new text.
  Undo();
  EXPECT_TRUE(OfKind(kTextKind).empty());
}

// A click with the text tool on a point shows its label, which takes the
// next letter only now; another click hides it, and showing it again takes
// no further letter.
TEST_F(TextEditTest, AClickOnAPointShowsItsLabelAndTheNextHidesIt) {
  GObj* a = Point(100, 100);
  GObj* b = Point(300, 100);
  GObj* c = Point(200, 300);
  SelectTool(kTextTool);
  const std::pair<GObj*, SketchPoint> clicks[] = {{a, {100, 100}}, {b, {300, 100}}, {c, {200, 300}}};
  for (const auto& [p, at] : clicks) {
    Click(at.x, at.y);
    EXPECT_EQ(p->label.shown, 1);
    EXPECT_FALSE(IsContentEditOpen()) << "a click on a point makes no text";
  }
  EXPECT_EQ(Utf8Of(LabelTextOf(a)), "A");
  EXPECT_EQ(Utf8Of(LabelTextOf(b)), "B");
  EXPECT_EQ(Utf8Of(LabelTextOf(c)), "C");
  Click(100, 100);
  EXPECT_EQ(a->label.shown, 0);
  Click(100, 100);
  EXPECT_EQ(a->label.shown, 1);
  EXPECT_EQ(Utf8Of(LabelTextOf(a)), "A");
  GObj* d = Point(400, 300);
  Click(400, 300);
  EXPECT_EQ(Utf8Of(LabelTextOf(d)), "D");
  EXPECT_TRUE(OfKind(kTextKind).empty());
}

// The text tool's prompt over a label says to drag it or double-click to
// edit it: a drag moves the label, a double click opens the object's label
// page, and neither makes a text.
TEST_F(TextEditTest, OverALabelTheTextToolDragsItOrOpensItsPropertiesAndMakesNoText) {
  GObj* a = NamedPoint(200, 200, u"A");
  ShowObjectLabel(a, true, nullptr, true);
  SketchPoint onLabel{};
  bool found = false;
  for (int dy = -30; dy <= 30 && !found; ++dy) {
    for (int dx = -30; dx <= 30 && !found; ++dx) {
      const SketchPoint probe{static_cast<int16_t>(200 + dx), static_cast<int16_t>(200 + dy)};
      if (FindLabelAt(probe) == a && FindLabelAt(SketchPoint{probe.x, static_cast<int16_t>(probe.y + 1)}) == a) {
        onLabel = probe;
        found = true;
      }
    }
  }
  ASSERT_TRUE(found) << "the shown label lies near its point";
  SelectTool(kTextTool);

  host_.calls.clear();
  Move(onLabel.x, onLabel.y);
  Down(onLabel.x, onLabel.y);
  HandlePointerUp(0, At(onLabel.x, onLabel.y));
  HandlePointerDoubleClick(0, At(onLabel.x, onLabel.y));
  Up(onLabel.x, onLabel.y);
  EXPECT_FALSE(IsContentEditOpen());
  EXPECT_TRUE(OfKind(kTextKind).empty()) << "a double click on a label makes no text";
  EXPECT_EQ(Calls("RunDialogOfKind 4 "), 1u) << "the properties open";
  EXPECT_EQ(PropertySheet().currentGroup, kPropLabel);

  // The label goes round to the other side of its point.
  const SketchPoint before = LabelOrigin(a);
  const int dx = 2 * (200 - onLabel.x);
  const int dy = 2 * (200 - onLabel.y);
  Move(onLabel.x, onLabel.y);
  Down(onLabel.x, onLabel.y);
  Move(onLabel.x + dx / 2, onLabel.y + dy / 2);
  Move(onLabel.x + dx, onLabel.y + dy);
  Up(onLabel.x + dx, onLabel.y + dy);
  EXPECT_FALSE(IsContentEditOpen());
  EXPECT_TRUE(OfKind(kTextKind).empty()) << "a drag of a label makes no text box";
  const SketchPoint after = LabelOrigin(a);
  EXPECT_TRUE(after.x != before.x || after.y != before.y) << "the label moved";
  EXPECT_EQ(FindLabelAt(SketchPoint{static_cast<int16_t>(onLabel.x + dx), static_cast<int16_t>(onLabel.y + dy)}), a)
      << "the label lies where it was dropped";
}

TEST_F(TextEditTest, ANewTextLeftEmptyLeavesNoTrace) {
  SelectTool(kTextTool);
  Click(200, 150);
  ASSERT_TRUE(IsContentEditOpen());
  Click(600, 500);
  EXPECT_TRUE(OfKind(kTextKind).empty());
  EXPECT_FALSE(HasUndo());
}

TEST_F(TextEditTest, EscapeAppliesAContentEdit) {
  SelectTool(kTextTool);
  Click(200, 150);
  InsertTypedText(u"ab");
  GObj* text = EditedTextObject();
  Key(kSketchKeyEscape);
  EXPECT_FALSE(IsContentEditOpen());
  EXPECT_EQ(Plain(text), "ab");
}

TEST_F(TextEditTest, AClickOnAPointInsertsALiveReferenceAndTheTextRefersToIt) {
  GObj* point = NamedPoint(400, 300, u"A");
  SelectTool(kTextTool);
  Click(100, 100);
  InsertTypedText(u"P=");
  GObj* text = EditedTextObject();
  Click(400, 300);  // on the point: a reference goes in at the caret
  ASSERT_TRUE(IsContentEditOpen());
  ASSERT_EQ(EditedTextReferences().size(), 1u);
  EXPECT_EQ(EditedTextReferences()[0], point);
  Key(kSketchKeyEscape);
  EXPECT_EQ(text->constraint, kTextRow);
  EXPECT_EQ(text->genus, kReferringTextGenus);
  size_t count = 0;
  GObj* const* parents = ParentsOf(text, &count);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(parents[0], point);
  EXPECT_EQ(Plain(text), "P=A");
  // The reference follows the point's name.
  SetObjectLabel(point, u"B", true);
  RecomputeAndRedrawObject(text);
  EXPECT_EQ(Plain(text), "P=B");
}

// With the arrow over a reference of a text, the text frames the reference
// as the editor frames it; moving off the reference takes the frame away.
TEST_F(TextEditTest, TheReferenceUnderTheArrowIsFramedInItsText) {
  RegisterTextBoxDrawing();
  NamedPoint(400, 300, u"A");
  GObj* text = ReferringText(u"Point ", 400, 300);
  ASSERT_EQ(text->constraint, kTextRow);
  SelectTool(kMoveArrowTool);
  Click(700, 550);  // nothing selected, so the text draws its plain look
  // A spot on the reference, found the way the arrow finds it.
  SketchPoint on{-1, -1};
  for (int16_t x = text->bounds.left; x < text->bounds.right && on.x < 0; ++x) {
    const SketchPoint at{x, static_cast<int16_t>((text->bounds.top + text->bounds.bottom) / 2)};
    if (HitTestTextReference(text, at, nullptr, nullptr)) on = at;
  }
  ASSERT_GE(on.x, 0) << "the reference cannot be found under the arrow";
  auto drawn = [&] {
    RecordingPort port;
    KindDescriptorOf(text)->draw(text, &port);
    return port.calls;
  };
  auto contains = [](const std::vector<std::string>& calls, const std::vector<std::string>& part) {
    return !part.empty() && std::search(calls.begin(), calls.end(), part.begin(), part.end()) != calls.end();
  };
  RecordingPort framePort;
  const Rect16 box = text->bounds;
  Move(on.x, on.y);
  Rect16 lit{};
  ASSERT_TRUE(LitReferenceRect(text, lit));
  // The frame is the reference's: it holds the spot, lies inside the text
  // and leaves out the words before it.
  EXPECT_TRUE(on.x >= lit.left && on.x <= lit.right && on.y >= lit.top && on.y <= lit.bottom);
  EXPECT_TRUE(lit.left > box.left + 10 && lit.right <= box.right && lit.top >= box.top && lit.bottom <= box.bottom);
  DrawHighlightFrame(lit, framePort, kHighlightFrameOutline);
  EXPECT_TRUE(contains(drawn(), framePort.calls));
  // Off the reference, on the words before it: no frame.
  Move(box.left + 6, on.y);
  EXPECT_FALSE(LitReferenceRect(text, lit));
  EXPECT_FALSE(contains(drawn(), framePort.calls));
}

// Outside the edited text the prompt offers a link over an object the text
// may refer to; elsewhere there is none (not the axes' unit-handle prompts).
TEST_F(TextEditTest, OutsideTheBoxThePromptOffersALinkOrNothing) {
  NamedPoint(400, 300, u"A");
  SelectTool(kTextTool);
  Click(100, 100);
  InsertTypedText(u"P=");
  ASSERT_TRUE(IsContentEditOpen());
  // The click that made the box is over: the pointer hovers again.
  EXPECT_EQ(Pointer().state, kPointerIdle);
  std::u16string text;
  Move(400, 300);
  ASSERT_TRUE(GetDeferredStatusText(text));
  EXPECT_EQ(text, u"单击以在文本中插入对此对象的引用。");
  Move(600, 500);
  GetDeferredStatusText(text);
  EXPECT_TRUE(text.empty()) << Utf8Of(text);
}

TEST_F(TextEditTest, TheMarkersAngleGestureFromAVertexInsertsTheNewAngleMark) {
  GObj* v = NamedPoint(300, 400, u"B");
  Segment(v, Point(500, 400));
  Segment(v, Point(300, 250));
  const size_t before = Objects().size();
  SelectTool(kTextTool);
  Click(100, 100);
  InsertTypedText(u"x=");
  GObj* text = EditedTextObject();
  // A drag out of the vertex into the angle marks it; the release refers to the mark.
  Move(300, 400);
  Down(300, 400);
  Move(320, 380);
  Move(340, 360);
  Up(340, 360);
  ASSERT_TRUE(IsContentEditOpen());
  const std::vector<GObj*> marks = OfKind(kAngleMarkKind);
  ASSERT_EQ(marks.size(), 1u);
  ASSERT_EQ(EditedTextReferences().size(), 1u);
  EXPECT_EQ(EditedTextReferences()[0], marks[0]);
  Key(kSketchKeyEscape);
  EXPECT_EQ(text->constraint, kTextRow);
  size_t count = 0;
  GObj* const* parents = ParentsOf(text, &count);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(parents[0], marks[0]);
  // The mark is one undo step and the text another.
  Undo();
  EXPECT_EQ(OfKind(kTextKind).size(), 0u);
  Undo();
  EXPECT_TRUE(OfKind(kAngleMarkKind).empty());
  EXPECT_EQ(Objects().size(), before);
}

TEST_F(TextEditTest, AClickOnAVertexStillRefersToThePoint) {
  GObj* v = NamedPoint(300, 400, u"B");
  Segment(v, Point(500, 400));
  Segment(v, Point(300, 250));
  SelectTool(kTextTool);
  Click(100, 100);
  Click(300, 400);
  ASSERT_EQ(EditedTextReferences().size(), 1u);
  EXPECT_EQ(EditedTextReferences()[0], v);
  EXPECT_TRUE(OfKind(kAngleMarkKind).empty());
}

TEST_F(TextEditTest, AnObjectThatDependsOnTheEditedTextIsNotReferred) {
  GObj* first = ExistingText("<T1xa>");
  // A text that refers to the first one depends on it.
  GObj* second = ExistingText("<T1xb>", 300, 300);
  ASSERT_EQ(StartTextEdit(false, kContentEdit, 0, second), kTextEditStarted);
  ASSERT_TRUE(InsertReferenceAtCaret(0, nullptr, first));
  EndTextEdit(true);
  ASSERT_EQ(second->constraint, kTextRow);
  ASSERT_EQ(StartTextEdit(false, kContentEdit, 0, first), kTextEditStarted);
  const SketchPoint on{static_cast<int16_t>(second->bounds.left + 3), static_cast<int16_t>(second->bounds.top + 3)};
  EXPECT_EQ(EditLinkFilter(PackPoint(on), pointer_modifier::kShift), nullptr);
  EndTextEdit(true);
  EXPECT_EQ(first->constraint, kFreeRow);
}

TEST_F(TextEditTest, EditingAnExistingTextIsOneUndoStepAndUndoingReferencesMakesItFreeAgain) {
  GObj* point = NamedPoint(400, 300, u"A");
  GObj* text = ExistingText("<T2xab>");
  ASSERT_EQ(StartTextEdit(false, kContentEdit, 0, text), kTextEditStarted);
  EXPECT_EQ(StartTextEdit(false, kContentEdit, 0, text), kTextEditStarted);  // already edited: no change
  Key(kSketchKeyEnd);
  InsertTypedText(u"c");
  ASSERT_TRUE(InsertReferenceAtCaret(0, nullptr, point));
  EndTextEdit(true);
  EXPECT_EQ(Plain(text), "abcA");
  EXPECT_EQ(text->constraint, kTextRow);
  Undo();
  EXPECT_EQ(Plain(text), "ab");
  EXPECT_EQ(text->constraint, kFreeRow);
  EXPECT_EQ(text->genus, kFreeTextGenus);
  EXPECT_EQ(PointerList_Count(text->parents), 0u);
  UndoRedoRepeatedly(kUndoCommandRedo);
  EXPECT_EQ(Plain(text), "abcA");
  EXPECT_EQ(text->constraint, kTextRow);
}

TEST_F(TextEditTest, EmptyingAnExistingTextDeletesItAsOneStep) {
  GObj* text = ExistingText("<T2xab>");
  ASSERT_EQ(StartTextEdit(false, kContentEdit, 0, text), kTextEditStarted);
  HandleEditKey(10, false);  // select all
  Key(kSketchKeyBackspace);
  EndTextEdit(true);
  EXPECT_TRUE(OfKind(kTextKind).empty());
  Undo();
  ASSERT_EQ(OfKind(kTextKind).size(), 1u);
  EXPECT_EQ(Plain(OfKind(kTextKind)[0]), "ab");
}

TEST_F(TextEditTest, UndoInsideTheEditBelongsToTheEditor) {
  GObj* earlier = ExistingText("<T1xz>", 500, 500);
  SelectTool(kTextTool);
  Click(100, 100);
  InsertTypedText(u"abc");
  ASSERT_TRUE(TextEditCanUndo(true));
  Undo();
  ASSERT_TRUE(IsContentEditOpen());
  EXPECT_EQ(EditorTextLength(CurrentTextEditor()), 0);
  EXPECT_EQ(OfKind(kTextKind).size(), 2u);  // the sketch's history is untouched
  EXPECT_EQ(Plain(earlier), "z");
}

TEST_F(TextEditTest, TheRubberBandGivesTheBoxItsWidthWhenWiderThanTwentyPixels) {
  struct Case {
    int x0, x1;
    int32_t wrap;  // expected wrap width of the new text's column
  } cases[] = {
      {100, 300, 300 - 100 - 11},
      {100, 115, DefaultTextBoxWidth(Rect16{0, 0, 800, 600}, 100 + kTextMarginX - 3)},
  };
  SelectTool(kTextTool);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x1 - c.x0);
    Move(c.x0, 100);
    Down(c.x0, 100);
    Move(c.x1, 160, 0);
    Up(c.x1, 160);
    ASSERT_TRUE(IsContentEditOpen());
    const MfsColumnNode* column = FindColumnNode(CurrentTextEditor()->root);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->wrapWidth, c.wrap);
    // The box keeps the drawn height until the text grows taller.
    EXPECT_GE(CurrentTextEditor()->box.bottom - CurrentTextEditor()->box.top, 160 - 100 - 6);
    EndTextEdit(true);
  }
}

TEST(TextBoxWidthTest, AThirdOfTheViewNotPastItsRightEdgeAndAtLeastTwenty) {
  const Rect16 view{0, 0, 900, 600};
  EXPECT_EQ(DefaultTextBoxWidth(view, 100), 300);
  EXPECT_EQ(DefaultTextBoxWidth(view, 700), 180);
  EXPECT_EQ(DefaultTextBoxWidth(view, 890), 20);  // 10 pixels from the edge
}

TEST_F(TextEditTest, TheBarsInsertStructuresAndSymbolsAndToggleStyles) {
  MfsStyle style;
  EXPECT_FALSE(TextEdit_CurrentStyle(&style));  // no edit
  SelectTool(kTextTool);
  Click(100, 100);
  InsertTypedText(u"ab");
  HandleEditKey(10, false);
  ASSERT_TRUE(ApplyTextStyleField(2, kStyleWeight, true));
  ASSERT_TRUE(TextEdit_CurrentStyle(&style));
  EXPECT_EQ(style[kStyleWeight], 2);
  ASSERT_TRUE(ApplyTextStyleField(2, kStyleWeight, true));  // the same again: back to normal
  ASSERT_TRUE(TextEdit_CurrentStyle(&style));
  EXPECT_EQ(style[kStyleWeight], 1);
  Key(kSketchKeyEnd);
  EXPECT_TRUE(SendTextEditKey(kInsertFraction, false));
  EXPECT_EQ(SelectionEnd(CurrentTextEditor()) - SelectionStart(CurrentTextEditor()), 1);  // the "?" on top
  InsertTypedText(u"1");
  EXPECT_TRUE(SendTextEditKey(kInsertSymbolBase + 0x70, false));
  GObj* text = EditedTextObject();
  EndTextEdit(true);
  // The plain form brackets a fraction; the denominator left at its "?" is blank.
  EXPECT_EQ(Plain(text), "ab(1π/)");
}

// The placeholders a finished text still holds show blank; a "?" typed as
// text stays, within a structure's part too.
TEST_F(TextEditTest, UnfilledPlaceholdersAreBlankInTheFinishedText) {
  SelectTool(kTextTool);
  Click(100, 100);
  InsertTypedText(u"?=");
  ASSERT_TRUE(SendTextEditKey(kInsertFraction, false));
  InsertTypedText(u"a?");
  Key(kSketchKeyEnd);
  ASSERT_TRUE(SendTextEditKey(kInsertFraction, false));
  GObj* text = EditedTextObject();
  EndTextEdit(true);
  EXPECT_EQ(Plain(text), "?=(a?/)(/)");
  // Laid out to a box, and stored and read back as it stands.
  const TextObject* record = TextObjectOf(text);
  ASSERT_NE(record->caption, nullptr);
  EXPECT_GT(text->bounds.right, text->bounds.left);
  const std::u16string stored = PrintMfs(record->caption);
  MfsNode* read = nullptr;
  ASSERT_EQ(ParseMfs(nullptr, &read, std::u16string_view(stored)), kMfsParseOk);
  EXPECT_EQ(PrintMfsPlainText(read, 0), "?=(a?/)(/)");
  FreeMfsNode(read);
}

TEST_F(TextEditTest, CopyPutsThePlainAndStyledTextsOnTheClipboardAndPasteReadsThemBack) {
  SelectTool(kTextTool);
  Click(100, 100);
  InsertTypedText(u"xy");
  HandleEditKey(10, false);
  Command_Copy(0);
  ASSERT_EQ(host_.clipboard.size(), 1u);
  EXPECT_EQ(host_.clipboard[0].utf8, "xy");
  // The styled form keeps the style in force around the copied part.
  EXPECT_NE(host_.clipboard[0].styled.find("<T'xy'>"), std::string::npos);
  // A styled paste reads the styled form.
  Key(kSketchKeyEnd);
  host_.styledClipboard = "<SW2<T'Z'>>";
  host_.styledReadable = true;
  ClipboardFlags flags;
  flags.styledText = 1;
  UpdateClipboardState(0, flags);
  Command_Paste(0);
  GObj* text = EditedTextObject();
  EndTextEdit(true);
  EXPECT_EQ(Plain(text), "xyZ");
}

TEST_F(TextEditTest, ACopiedReferencePastedIntoAnotherTextNamesTheSameObject) {
  GObj* point = NamedPoint(400, 300, u"A");
  SelectTool(kTextTool);
  Click(100, 100);
  ASSERT_TRUE(InsertReferenceAtCaret(0, nullptr, point));
  HandleEditKey(10, false);
  Command_Copy(0);
  ASSERT_EQ(host_.clipboard.size(), 1u);
  EXPECT_EQ(host_.clipboard[0].utf8, "A");
  EndTextEdit(true);
  Click(100, 400);
  ASSERT_TRUE(IsContentEditOpen());
  EXPECT_TRUE(EditedTextReferences().empty());
  host_.styledClipboard = host_.clipboard[0].styled;
  host_.styledReadable = true;
  ClipboardFlags flags;
  flags.styledText = 1;
  UpdateClipboardState(0, flags);
  Command_Paste(0);
  ASSERT_EQ(EditedTextReferences().size(), 1u);
  EXPECT_EQ(EditedTextReferences()[0], point);
  GObj* second = EditedTextObject();
  EndTextEdit(true);
  EXPECT_EQ(second->constraint, kTextRow);
  EXPECT_EQ(Plain(second), "A");
}

TEST_F(TextEditTest, TheWrapHandleOfASelectedTextSetsItsWidthAsOneUndoStep) {
  GObj* text = ExistingText("<TFxaaa bbb ccc ddd>");
  const int32_t before = TextWrapWidthOf(text);
  EXPECT_FALSE(IsWrapHandleCandidate(text));  // not selected
  Select({text});
  ASSERT_TRUE(IsWrapHandleCandidate(text));
  const int x = text->bounds.right - 2;
  const int y = text->bounds.bottom - 2;
  EXPECT_TRUE(IsOnWrapHandle(text, SketchPoint{int16_t(x), int16_t(y)}));
  EXPECT_FALSE(IsOnWrapHandle(text, SketchPoint{int16_t(x - 6), int16_t(y)}));
  Move(x, y);
  ASSERT_EQ(Pointer().state, kPointerTrackerArmed);
  Down(x, y);
  Move(x - 60, y);
  Up(x - 60, y);
  // The column then fits its widest line, which the narrower width gave.
  EXPECT_LE(TextWrapWidthOf(text), before - 60);
  EXPECT_GT(text->bounds.bottom - text->bounds.top, 20);  // wrapped to more lines
  Undo();
  EXPECT_EQ(TextWrapWidthOf(text), before);
  // Dragged left of the text's left edge, the width is 10.
  Select({text});
  const int x2 = text->bounds.right - 2;
  const int y2 = text->bounds.bottom - 2;
  Move(x2, y2);
  Down(x2, y2);
  Move(text->bounds.left - 50, y2);
  // At least 10; the column keeps its widest word ("aaa") whole.
  EXPECT_LE(TextWrapWidthOf(text), 3 * measuring_.charWidth + 1);
  Up(text->bounds.left - 50, y2);
}

TEST_F(TextEditTest, AMergedTextShowsItsSourceCentredOnThePointAndAPressOffersToGoBack) {
  GObj* point = NamedPoint(400, 300, u"M");
  GObj* source = ExistingText("<T4xnote>");
  Select({source, point});
  Command_MergeTextToPoint(0);
  std::vector<GObj*> texts = OfKind(kTextKind);
  ASSERT_EQ(texts.size(), 2u);
  GObj* merged = texts[1];
  EXPECT_EQ(merged->constraint, kTiedTextRow);
  EXPECT_TRUE(Selected(merged));
  EXPECT_EQ(Plain(merged), "note");
  EXPECT_NEAR((merged->bounds.left + merged->bounds.right) / 2.0, 400, 1.0);
  EXPECT_NEAR((merged->bounds.top + merged->bounds.bottom) / 2.0, 300, 1.0);
  // The text tool refuses the first press on it; the second asks to go back.
  SelectTool(kTextTool);
  const int x = merged->bounds.left + 3;
  const int y = merged->bounds.top + 3;
  Click(x, y);
  EXPECT_FALSE(IsContentEditOpen());
  EXPECT_TRUE(host_.calls.empty() || host_.calls.back().rfind("ShowErrorMessage", 0) != 0);
  host_.messageAnswers.push_back(true);
  Click(x, y);
  EXPECT_FALSE(IsContentEditOpen());
  EXPECT_TRUE(Selected(source));
  EXPECT_FALSE(Selected(merged));
  // Going back shows the source the merge hid, as a step of its own.
  EXPECT_EQ(source->visibility, kObjectShown);
  Undo();
  EXPECT_EQ(source->visibility, kObjectHiddenByUser);
  Undo();
  EXPECT_EQ(OfKind(kTextKind).size(), 1u);
  EXPECT_EQ(source->visibility, kObjectShown);
}

// The merged text shows the source's words where the point is: the source
// itself is hidden, so that the words do not show twice, and the merge's one
// step takes both back and does both again. A source already hidden stays so.
TEST_F(TextEditTest, MergingHidesTheSourceTextInTheMergesOwnStep) {
  GObj* point = NamedPoint(400, 300, u"M");
  GObj* source = ExistingText("<T4xnote>");
  Select({source, point});
  Command_MergeTextToPoint(0);
  ASSERT_EQ(OfKind(kTextKind).size(), 2u);
  GObj* merged = OfKind(kTextKind)[1];
  EXPECT_EQ(merged->visibility, kObjectShown);
  EXPECT_EQ(source->visibility, kObjectHiddenByUser);
  EXPECT_EQ(CurrentSketch()->hiddenCount, 1);
  // The step is named by the text it made, not by the hiding.
  EXPECT_EQ(DescribeUndoCommand(kUndoCommand), u"撤消创建文本(&U)");

  Undo();
  EXPECT_EQ(OfKind(kTextKind).size(), 1u);
  EXPECT_EQ(source->visibility, kObjectShown);
  EXPECT_FALSE(HasUndo()) << "one step";

  UndoRedoRepeatedly(kUndoCommandRedo);
  ASSERT_EQ(OfKind(kTextKind).size(), 2u);
  EXPECT_EQ(OfKind(kTextKind)[1]->visibility, kObjectShown);
  EXPECT_EQ(source->visibility, kObjectHiddenByUser);

  // Merged again once hidden: the source stays hidden after the undo.
  Undo();
  SetObjectHidden(source, kObjectHiddenByUser, false);
  Select({source, point});
  Command_MergeTextToPoint(0);
  ASSERT_EQ(OfKind(kTextKind).size(), 2u);
  Undo();
  EXPECT_EQ(OfKind(kTextKind).size(), 1u);
  EXPECT_EQ(source->visibility, kObjectHiddenByUser);
}

// A text nobody sees keeps its references as they were until it is shown or
// quoted; inside a sampling pass a shown text waits as well, and inside
// nested passes it is left alone.
TEST_F(TextEditTest, AHiddenReferringTextIsRefreshedWhenItIsShownOrWhenAShownTextQuotesIt) {
  GObj* point = NamedPoint(400, 300, u"A");
  GObj* text = ReferringText(u"P=", 400, 300);
  ASSERT_EQ(text->constraint, kTextRow);
  ASSERT_EQ(Plain(text), "P=A");
  const TextObject* record = TextObjectOf(text);
  // What the text's solver does with the parents it is handed.
  auto refresh = [text] {
    size_t count = 0;
    GObj* const* parents = ParentsOf(text, &count);
    return RefreshTextLinks(text, parents, count);
  };

  SetObjectHidden(text, kObjectHiddenByUser, false);
  SetObjectLabel(point, u"B", true);
  RecomputeObject(text, nullptr, false);
  EXPECT_EQ(Plain(text), "P=A") << "hidden: not refreshed";
  EXPECT_EQ(record->refreshPending, 1);
  EXPECT_FALSE(refresh());
  SetObjectHidden(text, kObjectShown, false);
  EXPECT_EQ(Plain(text), "P=B") << "shown again: refreshed";
  EXPECT_EQ(record->refreshPending, 0);

  {
    SamplingScope pass;
    SetObjectLabel(point, u"C", true);
    EXPECT_FALSE(refresh());
    EXPECT_EQ(record->refreshPending, 1);
    {
      SamplingScope nested;
      SetObjectLabel(point, u"D", true);
      EXPECT_FALSE(refresh());
      EXPECT_EQ(Plain(text), "P=B");
    }
  }
  EXPECT_TRUE(refresh());
  EXPECT_EQ(Plain(text), "P=D");
  EXPECT_EQ(record->refreshPending, 0);

  // Merged with a point, the text is quoted by the shown merged text: hidden,
  // it still follows the name, and so does the merged text.
  GObj* anchor = NamedPoint(200, 200, u"M");
  GObj* merged = MergeTextToPoint(anchor, text);
  ASSERT_NE(merged, nullptr);
  SetObjectHidden(text, kObjectHiddenByUser, false);
  SetObjectLabel(point, u"E", true);
  RecomputeObject(text, nullptr, false);
  EXPECT_EQ(Plain(text), "P=E");
  RecomputeObject(merged, nullptr, false);
  EXPECT_EQ(Plain(merged), "P=E");
  EXPECT_NEAR((merged->bounds.left + merged->bounds.right) / 2.0, 200, 1.0);
}

TEST_F(TextEditTest, ADrawnWideBoxKeepsItsWidthWhenTheMouseMovesOnAndAMeasurementIsInserted) {
  GObj* point = NamedPoint(400, 500, u"A");
  SelectTool(kTextTool);
  Move(100, 100);
  Down(100, 100);
  Move(700, 160);
  Up(700, 160);
  ASSERT_TRUE(IsContentEditOpen());
  MfsEditSession* editor = CurrentTextEditor();
  const int32_t drawn = 700 - 100 - 11;
  ASSERT_EQ(FindColumnNode(editor->root)->wrapWidth, drawn);
  // Nothing is held after the release: moving on to an object leaves the box alone.
  EXPECT_EQ(editor->tracker, nullptr);
  InsertTypedText(u"the side is ");
  Click(400, 500);  // on the point: its reference goes in at the caret
  ASSERT_TRUE(IsContentEditOpen());
  ASSERT_EQ(EditedTextReferences().size(), 1u);
  EXPECT_EQ(EditedTextReferences()[0], point);
  EXPECT_EQ(FindColumnNode(editor->root)->wrapWidth, drawn);
  EXPECT_GE(editor->box.right - editor->box.left, drawn);
}

// The width a text box is given stays its own when the edit ends: a name it
// shows that grows later does not wrap it onto a new line. A box made by a
// click fits its single line and grows with it; a wider line the user typed
// into it keeps the breaks the editor showed.
TEST_F(TextEditTest, TheWidthGivenToATextBoxOutlastsItsEditAndAGrowingNameDoesNotWrapIt) {
  struct Case {
    const char* what;
    int x1;  // where the rubber band ends; 0: a click
    const char16_t* typed;
    int32_t kept;  // the wrap width after the edit; 0: none
  } cases[] = {
      {"a drawn box", 300, u"side ", 300 - 100 - 11},
      {"a clicked box", 0, u"side ", 0},
  };
  GObj* point = NamedPoint(400, 500, u"A");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetObjectLabel(point, u"A", true);
    SelectTool(kTextTool);
    if (c.x1 == 0) {
      Click(100, 100);
    } else {
      Move(100, 100);
      Down(100, 100);
      Move(c.x1, 160, 0);
      Up(c.x1, 160);
    }
    ASSERT_TRUE(IsContentEditOpen());
    GObj* text = EditedTextObject();
    InsertTypedText(c.typed);
    Click(400, 500);  // the point's name goes in at the caret
    Click(700, 40);   // empty space: the edit ends
    ASSERT_FALSE(IsContentEditOpen());
    EXPECT_EQ(Plain(text), "side A");
    EXPECT_EQ(ColumnWrap(text), c.kept);
    const int16_t height = text->bounds.bottom - text->bounds.top;
    // The name grows by far more than a digit, still well inside the given width.
    SetObjectLabel(point, u"ABCDEFGH", true);
    RecomputeAndRedrawObject(text);
    EXPECT_EQ(Plain(text), "side ABCDEFGH");
    EXPECT_EQ(text->bounds.bottom - text->bounds.top, height) << "the text stays on one line";
    EXPECT_EQ(ColumnWrap(text), c.kept);
    EXPECT_GE(text->bounds.right - text->bounds.left, 13 * measuring_.charWidth);
    // The rectangle that flew from the point to the caret has landed.
    if (AnimatedRectangle* animation = CurrentRectangleAnimation()) AnimatedRectangle_Tick(animation, true);
  }
}

// A width the user drags in the editor is the one the text keeps, and
// editing a text with a width of its own neither widens nor narrows it.
TEST_F(TextEditTest, AWidthDraggedInTheEditorIsKeptAndAnotherEditLeavesItAsItIs) {
  GObj* text = ExistingText("<T2xab>");
  ASSERT_EQ(StartTextEdit(false, kContentEdit, 0, text), kTextEditStarted);
  MfsEditSession* editor = CurrentTextEditor();
  const int32_t offered = FindColumnNode(editor->root)->wrapWidth;
  ASSERT_GT(offered, 2 * measuring_.charWidth);
  // The box's wrap handle dragged to make it 150 wide.
  const int x = editor->box.right + 2;
  const int y = editor->box.bottom;
  Move(x, y);
  Down(x, y);
  Move(x + 150 - offered, y, 0);
  Up(x + 150 - offered, y);
  ASSERT_TRUE(IsContentEditOpen());
  ASSERT_EQ(FindColumnNode(editor->root)->wrapWidth, 150);
  EndTextEdit(true);
  EXPECT_EQ(ColumnWrap(text), 150);
  ASSERT_EQ(StartTextEdit(false, kContentEdit, 0, text), kTextEditStarted);
  Key(kSketchKeyEnd);
  InsertTypedText(u"c");
  EndTextEdit(true);
  EXPECT_EQ(Plain(text), "abc");
  EXPECT_EQ(ColumnWrap(text), 150);
  // A text that wraps nowhere stays so.
  GObj* free = ExistingText("<T4xnote>", 100, 300);
  ASSERT_EQ(ColumnWrap(free), 0);
  ASSERT_EQ(StartTextEdit(false, kContentEdit, 0, free), kTextEditStarted);
  Key(kSketchKeyEnd);
  InsertTypedText(u"s");
  EndTextEdit(true);
  EXPECT_EQ(Plain(free), "notes");
  EXPECT_EQ(ColumnWrap(free), 0);
}

TEST_F(TextEditTest, AfterAClickWithTheTextToolMovingThePointerSelectsNothingThatTheNextKeyWouldReplace) {
  SelectTool(kTextTool);
  Click(200, 150);
  ASSERT_TRUE(IsContentEditOpen());
  GObj* text = EditedTextObject();
  InsertTypedText(u"abcdef");
  MfsEditSession* editor = CurrentTextEditor();
  EXPECT_EQ(editor->tracker, nullptr);
  // Long after the click, the pointer passes over the start of the text.
  platform_.AdvanceMilliseconds(2000);
  Move(editor->box.left + 2, editor->box.top + 5);
  EXPECT_EQ(editor->anchor, 6);
  EXPECT_EQ(editor->caret, 6);
  HandleSketchCharacter(u'g');
  Key(kSketchKeyEscape);
  EXPECT_EQ(Plain(text), "abcdefg");
}

TEST(ReferenceFlashTest, TheCycleStartsWhereTheObjectFadesFirst) {
  GObj shown{};
  shown.visibility = kObjectShown;
  GObj hidden{};
  hidden.visibility = kObjectHiddenByUser;
  GObj hiddenButton{};
  hiddenButton.kind = kButtonKind;
  hiddenButton.visibility = kObjectHiddenByUser;
  EXPECT_EQ(kReferenceFlashCycle[FirstFlashStep(&shown)].level, 0.75f);
  EXPECT_EQ(kReferenceFlashCycle[FirstFlashStep(&hidden)].level, 0.25f);
  EXPECT_EQ(FirstFlashStep(&hiddenButton), 8);
}

}  // namespace
}  // namespace vgp::testing
