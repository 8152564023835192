// The Text Style command: the dialog starts from the style of the first
// selected styled object or of the text being edited, and what it ends with
// goes back to them, as the default too when asked.

#include "VGPCore/interaction/commands/text_style_command.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/commands/command_fixture.h"

namespace vgp::testing {
namespace {

// Each test queues the dialog's answers and edits first, then runs execute handler 43 and reads
// the results from the objects' appearance fields. UserChooses supplies the scripted OK and keeps
// the style the dialog opened with in opened_, so a test can check both what went in and what came
// out. For text editing, EditorRecord takes the editor's place through two installed hooks, one
// giving the caret's style and one recording what is applied. TearDown removes the hooks and the
// editing pointer before the base fixture goes.
constexpr int32_t kTextStyleRow = 98;

// The members are static because the lambdas given to InstallTextEditStyle capture nothing. They
// outlive a test, so TearDown clears the list and the editing test resets the caret itself.
struct EditorRecord {
  static inline MfsStyle caret;
  static inline std::vector<std::pair<MfsStyle, bool>> applied;
};

class TextStyleCommandTest : public CommandTest {
 protected:
  void TearDown() override {
    InstallTextEditStyle({});
    EditorRecord::applied.clear();
    // The pointer may still hold the address of a test's local variable, so it is cleared before
    // the base fixture works on the sketch.
    sketch_->textEditing = nullptr;
    CommandTest::TearDown();
  }
  // A point whose label shows, in the appearance given by a size and weight.
  GObj* LabelledPoint(double x, double y, int16_t size, int16_t weight) {
    GObj* p = Point(x, y);
    ShowObjectLabel(p, true, nullptr, false);
    p->appearance.fields[kStyleSize] = size;
    p->appearance.fields[kStyleWeight] = weight;
    return p;
  }
  // The dialog answers OK after the user sets the size and weight; what it
  // was opened with is kept.
  void UserChooses(int16_t size, int16_t weight) {
    host_.dialogAnswers.push_back(true);
    host_.dialogEdits.push_back([this, size, weight](int kind, void* record) {
      ASSERT_EQ(kind, kDialogTextFont);
      auto* style = static_cast<TextStyleDialogRecord*>(record);
      // Copied before the fields are overwritten; afterwards the record no longer tells what the
      // dialog started from.
      opened_ = style->style;
      style->style[kStyleSize] = size;
      style->style[kStyleWeight] = weight;
    });
  }
  MfsStyle opened_;
};

TEST_F(TextStyleCommandTest, StartsFromTheFirstSelectedObjectAndStylesTheWholeSelection) {
  GObj* a = LabelledPoint(100, 100, 12, 1);
  GObj* b = LabelledPoint(200, 100, 18, 2);
  Select({a, b});
  const ObjectAppearance defaultBefore = Style_GetDefault(0);
  UserChooses(30, 2);
  Execute(43, 0);
  EXPECT_EQ(opened_[kStyleSize], 12);
  EXPECT_EQ(opened_[kStyleWeight], 1);
  for (GObj* p : {a, b}) {
    EXPECT_EQ(p->appearance.fields[kStyleSize], 30);
    EXPECT_EQ(p->appearance.fields[kStyleWeight], 2);
  }
  // Without the argument the defaults stay.
  EXPECT_EQ(Style_GetDefault(0), defaultBefore);
  EXPECT_NE(std::find(host_.calls.begin(), host_.calls.end(), "RunDialogOfKind 6 picking 0 help 33"),
            host_.calls.end());
}

TEST_F(TextStyleCommandTest, TheArgumentMakesTheStyleTheDefaultToo) {
  GObj* a = LabelledPoint(100, 100, 12, 1);
  Select({a});
  UserChooses(26, 2);
  Execute(43, 1);
  EXPECT_EQ(Style_GetDefault(0).fields[kStyleSize], 26);
  EXPECT_EQ(Style_GetDefault(0).fields[kStyleWeight], 2);
}

TEST_F(TextStyleCommandTest, CancelLeavesEverythingAsItWas) {
  GObj* a = LabelledPoint(100, 100, 12, 1);
  Select({a});
  host_.dialogAnswers.push_back(false);
  Execute(43, 0);
  EXPECT_EQ(a->appearance.fields[kStyleSize], 12);
  EXPECT_EQ(a->appearance.fields[kStyleWeight], 1);
}

TEST_F(TextStyleCommandTest, ObjectsWithoutAShownLabelOpenNoDialog) {
  GObj* a = Point(100, 100);
  Select({a});
  // An OK is queued although no dialog should take it; the test rests on counting the host's
  // recorded calls.
  host_.dialogAnswers.push_back(true);
  Execute(43, 0);
  EXPECT_EQ(std::count_if(host_.calls.begin(), host_.calls.end(),
                          [](const std::string& c) { return c.rfind("RunDialogOfKind", 0) == 0; }),
            0);
}

TEST_F(TextStyleCommandTest, DuringATextEditTheStyleGoesToTheEditorNotTheSelection) {
  GObj* a = LabelledPoint(100, 100, 12, 1);
  Select({a});
  EditorRecord::caret = MfsStyle{};
  EditorRecord::caret[kStyleSize] = 40;
  InstallTextEditStyle(
      {[](MfsStyle& out) {
         out = EditorRecord::caret;
         return true;
       },
       [](const MfsStyle& style, bool asDefault) { EditorRecord::applied.emplace_back(style, asDefault); }});
  int editor = 0;
  sketch_->textEditing = &editor;
  SetActivity(activity::kTextEdit);
  UserChooses(20, 2);
  Execute(43, 1);
  ClearActivity(activity::kTextEdit);
  // 40 is the caret's size and 12 the selected label's, so this shows which of the two the dialog
  // started from.
  EXPECT_EQ(opened_[kStyleSize], 40);
  ASSERT_EQ(EditorRecord::applied.size(), 1u);
  EXPECT_EQ(EditorRecord::applied[0].first[kStyleSize], 20);
  // The true comes from the argument 1 passed to Execute, handed on to the editor's hook.
  EXPECT_TRUE(EditorRecord::applied[0].second);
  EXPECT_EQ(a->appearance.fields[kStyleSize], 12);
}

TEST_F(TextStyleCommandTest, TheTextStyleItemRunsItForAStyledSelection) {
  GObj* a = LabelledPoint(100, 100, 12, 1);
  Select({a});
  int32_t enabled = 0;
  const CommandState state = StateOf(kTextStyleRow, &enabled);
  ASSERT_EQ(enabled, 1);
  // The index and argument that the menu state reports are then executed as they are, which ties
  // the menu item to the handler.
  ASSERT_EQ(state.executeIndex, 43);
  UserChooses(22, 1);
  Execute(state.executeIndex, state.argument);
  EXPECT_EQ(a->appearance.fields[kStyleSize], 22);
}

}  // namespace
}  // namespace vgp::testing
