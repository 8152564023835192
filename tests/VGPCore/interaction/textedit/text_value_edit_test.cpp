// A parameter's value typed in place: Enter on a lone selected parameter, a
// click or a hold on its stepper, the typed value set as one undo step, Escape
// and unreadable text keeping the old value, and Tab walking the fields.

#include <gtest/gtest.h>

#include <cmath>

#include "../stepper/parameter_press_fixture.h"
#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/command_execution.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/keyboard/sketch_key_codes.h"
#include "VGPCore/interaction/keyboard/sketch_keys.h"
#include "VGPCore/interaction/pointer/pointer_dispatch.h"
#include "VGPCore/interaction/textedit/parameter_field_order.h"
#include "VGPCore/text/styled/boxed_caption.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/numbers/number_caption.h"
#include "VGPCore/values/records/value_records.h"

namespace vgp::testing {
namespace {

class ValueEditTest : public ParameterPressTest {
 protected:
  void SetUp() override {
    ParameterPressTest::SetUp();
    InstallTextEditing();
    sketch_->visibleRect = Rect16{0, 0, 1000, 800};
  }
  void TearDown() override {
    if (CurrentTextEditor()) EndTextEdit(false);
    RemoveTextEditing();
    ParameterPressTest::TearDown();
  }
  GObj* Parameter(int value, int16_t x, int16_t y, bool controls = true) {
    return MakeParameter(value, x, y, controls);
  }
  static SketchPoint Centre(const Rect16& r) { return CentreOf(r); }
  static bool FieldIsEdited(GObj* parameter) {
    const ValuePart* part = ValuePartOf(parameter);
    return part && part->captionReferences &&
           InlineObjectUsesStoredSize(part->captionReferences->At(kValueStepperPart));
  }
  static std::u16string EditedText() {
    MfsEditSession* editor = CurrentTextEditor();
    if (!editor) return u"<no edit>";
    MfsPrintOptions options;
    options.flags = kMfsPrintPlain;
    return PrintMfs(editor->root, &options);
  }
  static void Select(GObj* object) {
    Selection_Clear();
    Selection_Add(object);
  }
  static void Type(std::u16string_view text) {
    for (const char16_t c : text) HandleSketchCharacter(c);
  }
  static void Key(uint16_t code) { HandleSketchKey(false, code); }
  bool OnlySelected(GObj* object) const { return sketch_->selectionHead == object && object->nextSelected == nullptr; }
};

TEST_F(ValueEditTest, EnterEditsTheSelectedParametersValueAndEnterSetsItAsOneUndoStep) {
  GObj* p = Parameter(3, 40, 60);
  ASSERT_NE(p, nullptr);
  const std::u16string before = EditedText();
  Select(p);
  Key(kSketchKeyEnter);
  ASSERT_NE(CurrentTextEditor(), nullptr);
  EXPECT_EQ(before, u"<no edit>");
  EXPECT_EQ(EditedTextObject(), p);
  EXPECT_TRUE(ActivityRunning(activity::kTextEdit));
  EXPECT_TRUE(FieldIsEdited(p));  // the field's number gives way to the editor
  EXPECT_EQ(sketch_->selectionHead, nullptr);
  EXPECT_EQ(EditedText().substr(0, 1), u"3");
  // The whole value is selected: typing replaces it.
  Type(u"12.5");
  EXPECT_EQ(EditedText(), u"12.5");
  EXPECT_DOUBLE_EQ(Value(p), 3);  // nothing is set while typing
  Key(kSketchKeyEnter);
  EXPECT_EQ(CurrentTextEditor(), nullptr);
  EXPECT_FALSE(ActivityRunning(activity::kTextEdit));
  EXPECT_FALSE(FieldIsEdited(p));
  EXPECT_DOUBLE_EQ(Value(p), 12.5);
  EXPECT_TRUE(OnlySelected(p));
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_DOUBLE_EQ(Value(p), 3);
}

TEST_F(ValueEditTest, TheFieldTakesTheEditorsSizeAndGivesItBackAfterwards) {
  GObj* p = Parameter(3, 40, 60);
  ASSERT_NE(p, nullptr);
  const Rect16 field = Field(p);
  Select(p);
  ASSERT_TRUE(StartSelectedValueEdit());
  Type(u"123456789");
  const Rect16 wide = Field(p);
  EXPECT_GT(wide.right - wide.left, field.right - field.left);
  EXPECT_EQ(wide.left, field.left);
  EXPECT_GT(p->bounds.right, wide.right - 1);  // the caption grew round it
  Key(kSketchKeyEscape);
  const Rect16 after = Field(p);
  EXPECT_EQ(after.right - after.left, field.right - field.left);
}

TEST_F(ValueEditTest, EscapeAndTextThatIsNoNumberKeepTheValue) {
  GObj* p = Parameter(3, 40, 60);
  ASSERT_NE(p, nullptr);
  struct Case {
    const char16_t* typed;
    uint16_t end;
    size_t beeps;
  };
  const Case cases[] = {
      {u"7", kSketchKeyEscape, 0},  // cancelled
      {u"7+", kSketchKeyEnter, 1},  // no number: a beep
      {u"x", kSketchKeyEnter, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.typed[0]) << " " << c.end);
    platform_.beeps.clear();
    Select(p);
    ASSERT_TRUE(StartSelectedValueEdit());
    Type(c.typed);
    Key(c.end);
    EXPECT_EQ(CurrentTextEditor(), nullptr);
    EXPECT_DOUBLE_EQ(Value(p), 3);
    EXPECT_EQ(platform_.beeps.size(), c.beeps);
    EXPECT_FALSE(FieldIsEdited(p));
  }
  EXPECT_EQ(sketch_->undoHead, nullptr);
}

TEST_F(ValueEditTest, TypedPStandsForPi) {
  GObj* p = Parameter(3, 40, 60);
  ASSERT_NE(p, nullptr);
  Select(p);
  ASSERT_TRUE(StartSelectedValueEdit());
  Type(u"p");
  Key(kSketchKeyEnter);
  EXPECT_NEAR(Value(p), M_PI, 1e-12);
}

TEST_F(ValueEditTest, OnlyALoneParameterWithItsFieldIsEditedByEnter) {
  GObj* plain = Parameter(3, 40, 60, false);
  GObj* a = Parameter(4, 40, 160);
  GObj* b = Parameter(5, 40, 260);
  ASSERT_TRUE(plain && a && b);
  Select(plain);
  Key(kSketchKeyEnter);
  EXPECT_EQ(CurrentTextEditor(), nullptr);
  EXPECT_EQ(StartTextEdit(false, kValueEdit, 0, plain), kTextEditNotPrepared);
  Selection_Clear();
  Selection_Add(a);
  Selection_Add(b);
  Key(kSketchKeyEnter);
  EXPECT_EQ(CurrentTextEditor(), nullptr);
}

TEST_F(ValueEditTest, TabSetsTheValueAndMovesToTheNearestNextFieldWrappingRound) {
  // Read as a page: down the left column first (the next field below is
  // nearer than the one to the right), then across, then back to the start.
  GObj* a = Parameter(1, 40, 60);
  GObj* right = Parameter(3, 400, 60);
  GObj* below = Parameter(2, 40, 120);
  GObj* hidden = Parameter(4, 40, 90);
  ASSERT_TRUE(a && right && below && hidden);
  hidden->visibility = kObjectHiddenByUser;
  Select(a);
  ASSERT_TRUE(StartSelectedValueEdit());
  Type(u"6");
  Key(kSketchKeyTab);
  EXPECT_DOUBLE_EQ(Value(a), 6);
  ASSERT_NE(CurrentTextEditor(), nullptr);
  EXPECT_EQ(EditedTextObject(), below);
  Type(u"7");  // the next field's value is selected whole
  EXPECT_EQ(EditedText(), u"7");
  Key(kSketchKeyTab);
  EXPECT_DOUBLE_EQ(Value(below), 7);
  EXPECT_EQ(EditedTextObject(), right);
  Key(kSketchKeyTab);
  EXPECT_EQ(EditedTextObject(), a);
  Key(kSketchKeyEnter);
  EXPECT_EQ(CurrentTextEditor(), nullptr);
  EXPECT_TRUE(OnlySelected(a));
  EXPECT_DOUBLE_EQ(Value(right), 3);
}

TEST_F(ValueEditTest, TheFieldOrderReadsLeftColumnsFirst) {
  GObj* top = Parameter(1, 40, 60);
  GObj* next = Parameter(2, 40, 300);
  GObj* far = Parameter(3, 500, 40);
  ASSERT_TRUE(top && next && far);
  // Without a reference the walk starts nearest the view's top-left corner.
  GObj* first = nullptr;
  ASSERT_TRUE(PickOrdered(ParameterFieldOrder(), 0, kPickBest, &first));
  EXPECT_EQ(first, top);
  EXPECT_EQ(NextParameterField(top), next);
  EXPECT_EQ(NextParameterField(next), far);
  EXPECT_EQ(NextParameterField(far), top);
  // A field outside the view takes no part.
  sketch_->visibleRect = Rect16{0, 0, 300, 800};
  EXPECT_EQ(NextParameterField(next), top);
}

TEST_F(ValueEditTest, AClickOnTheStepperOpensTheValueWithTheCaretWhereItWasClicked) {
  GObj* p = Parameter(3, 40, 60);
  ASSERT_NE(p, nullptr);
  const Rect16 field = Field(p);
  ASSERT_TRUE(ParameterStepper_Press(p, Centre(field)));
  EXPECT_EQ(Send(kTrackRelease, Centre(field)), 0);
  EXPECT_FALSE(ParameterStepper_Tracking());
  ASSERT_NE(CurrentTextEditor(), nullptr);
  EXPECT_EQ(EditedTextObject(), p);
  EXPECT_FALSE(HasSelection(CurrentTextEditor()));  // a caret, not the whole value
  EXPECT_DOUBLE_EQ(Value(p), 3);
}

// The click reaches the stepper through the pointer dispatch, as a mouse click
// does: once the typed value is set, the pointer is free again and the Undo
// and Redo commands run.
TEST_F(ValueEditTest, AValueTypedAfterAClickOnTheStepperIsOneUndoStep) {
  GObj* p = Parameter(3, 40, 60);
  ASSERT_NE(p, nullptr);
  const uint32_t at = Packed(Centre(Field(p)));
  HandlePointerMove(0, at);
  HandlePointerDown(0, at);
  HandlePointerUp(0, at);
  ASSERT_NE(CurrentTextEditor(), nullptr);
  EXPECT_EQ(EditedTextObject(), p);
  HandleEditKey(mfs_key::kSelectAll, false);
  Type(u"7.5");
  Key(kSketchKeyEnter);
  ASSERT_EQ(CurrentTextEditor(), nullptr);
  EXPECT_DOUBLE_EQ(Value(p), 7.5);
  EXPECT_EQ(Pointer().state, kPointerIdle);
  ASSERT_TRUE(IsCommandRowExecutable(kUndoCommandRow));
  ASSERT_EQ(UndoRedoRepeatedly(0), 0);
  EXPECT_DOUBLE_EQ(Value(p), 3);
  ASSERT_TRUE(IsCommandRowExecutable(kRedoCommandRow));
  ASSERT_EQ(UndoRedoRepeatedly(kUndoCommandRedo), 0);
  EXPECT_DOUBLE_EQ(Value(p), 7.5);
}

TEST_F(ValueEditTest, HoldingTheStepperStillOpensTheValueAndTheEditorTakesThePointer) {
  GObj* p = Parameter(3, 40, 60);
  ASSERT_NE(p, nullptr);
  const Rect16 field = Field(p);
  ASSERT_TRUE(ParameterStepper_Press(p, Centre(field)));
  for (int t = 0; t < kStepperHoldMs + 2 * kStepperTickMs; t += kStepperTickMs) {
    platform_.AdvanceMilliseconds(kStepperTickMs);
    IdleTask_RunDue();
  }
  ASSERT_NE(CurrentTextEditor(), nullptr);
  EXPECT_FALSE(ParameterStepper_Tracking());
  EXPECT_EQ(Pointer().state, kPointerTrackerActive);
  // The rest of the press selects text in the editor.
  EXPECT_EQ(Send(kTrackDrag, SketchPoint{field.left, Centre(field).y}), 1);
  EXPECT_EQ(Send(kTrackRelease, SketchPoint{field.left, Centre(field).y}), 0);
  EXPECT_DOUBLE_EQ(Value(p), 3);
}

}  // namespace
}  // namespace vgp::testing
