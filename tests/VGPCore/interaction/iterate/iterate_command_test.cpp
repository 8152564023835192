// The Iterate command: set-up errors, the marked images and the pick
// session's tests, the dialog commands with their option states, and the
// confirmed iteration as one undo step.

#include <gtest/gtest.h>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/interaction/iterate/iterate_fixture.h"
#include "VGPCore/interaction/keyboard/sketch_keys.h"
#include "platform/services/string_list_table.h"

namespace vgp::testing {
namespace {

// Tests the Iterate command on small constructions, both through Command_Iterate and by calling
// the model and dialog functions directly. In the first way a callback given to OnDialog acts as
// the user, and its result confirms or cancels. In the second way a test selects its pre-images,
// calls IterateModel_Init and, when it needs the dialog's state, IterateDialog_InitState, and must
// end with IterateModel_Release. The selection has to be made first, because the model takes its
// pre-images from it.
constexpr int16_t kIterationUndoDisplay = 100;

class IterateCommand : public IterateCommandTest {
 protected:
  // Makes three free corners and the midpoints of AB and AC. Both midpoints depend on A, so either
  // can be its image, while B and C do not depend on it.
  void Build3() {
    a_ = Point(0, 0);
    b_ = Point(160, 0);
    c_ = Point(0, 160);
    mb_ = Mid(a_, b_);
    mc_ = Mid(a_, c_);
  }
  GObj *a_ = nullptr, *b_ = nullptr, *c_ = nullptr, *mb_ = nullptr, *mc_ = nullptr;
};

TEST_F(IterateCommand, ConfirmedIterationIsOneUndoStepWithItsImagesSelected) {
  Build3();
  Select({a_});
  const size_t before = ObjectCount();
  // Noted inside the callback, because the pick session is over by the time the command returns.
  bool picking = false;
  OnDialog([&](IterateDialogState& state) {
    picking = PickSessionActive();
    EXPECT_EQ(state.model.n, 1);
    EXPECT_FALSE(state.options[kOptionIterate].Available()) << "no preview before an image";
    // The pick test receives the dialog's state as an integer holding its address, so the state
    // must outlive the pick session.
    EXPECT_TRUE(IteratePick_Accept(mb_, 0, reinterpret_cast<uintptr_t>(&state)));
    EXPECT_FALSE(IteratePick_Accept(b_, 0, reinterpret_cast<uintptr_t>(&state))) << "B does not depend on A";
    IterateDialog_AssignImage(state, mb_);
    EXPECT_NE(state.model.preview, nullptr);
    EXPECT_TRUE(state.options[kOptionIterate].Available());
    EXPECT_EQ(state.model.caption, IterateCaption(kCaptionDepth, 3));
    return true;
  });
  Command_Iterate(0);
  EXPECT_TRUE(picking);
  EXPECT_FALSE(PickSessionActive());
  ASSERT_EQ(dialogs_.kinds, std::vector<int>{kDialogIterate});
  EXPECT_NE(dialogs_.HelpLinkOfDialog(kDialogIterate).find(u"/menus_trans_iter.htm"), std::u16string::npos);
  EXPECT_EQ(CountKind(kIterationRuleKind), 1u) << "the preview went, the final rule stayed";
  // Chain: segments AB and AC with their midpoints; all four are shown.
  EXPECT_EQ(CountKind(kIteratedImageKind), 4u);
  EXPECT_EQ(Selection_Count(), 4u);
  // The selection holds the images only; the rule they belong to is not part of it.
  for (GObj* o = sketch_->selectionHead; o; o = o->nextSelected) EXPECT_EQ(o->kind, kIteratedImageKind);
  ASSERT_NE(sketch_->undoHead, nullptr);
  EXPECT_EQ(sketch_->undoHead->displayCode, kIterationUndoDisplay);
  // One undo must bring back the earlier object count and empty the undo list, so neither the
  // preview nor the final rule may record a step besides this one.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(ObjectCount(), before);
  EXPECT_EQ(sketch_->undoHead, nullptr) << "the preview left no step of its own";
}

TEST_F(IterateCommand, CancelLeavesNoTrace) {
  Build3();
  Select({a_});
  const size_t before = ObjectCount();
  OnDialog([&](IterateDialogState& state) {
    IterateDialog_AssignImage(state, mb_);
    EXPECT_EQ(ObjectCount(), before + 5) << "the preview's rule and four images";
    return false;
  });
  Command_Iterate(0);
  EXPECT_EQ(ObjectCount(), before);
  EXPECT_EQ(sketch_->undoHead, nullptr);
  // Looks through every object of the sketch, since a target mark left behind by the preview would
  // not show in the object count.
  for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder)
    EXPECT_EQ(HasFlagMark(o, kFlagMarkIterationTarget), false);
}

TEST_F(IterateCommand, NothingDependingOnThePreImagesIsRefused) {
  GObj* lone = Point(10, 10);
  Select({lone});
  // The callback would confirm, but it must not be reached: the empty list of dialogs below shows
  // that the command stops before opening one.
  OnDialog([](IterateDialogState&) { return true; });
  Command_Iterate(0);
  EXPECT_TRUE(Showed(kIterateErrorPoints));
  EXPECT_TRUE(dialogs_.kinds.empty());
}

TEST_F(IterateCommand, APreImageOnAnotherIsDroppedWithTheConflictMessage) {
  a_ = Point(100, 100);
  GObj* circle = Circle(a_, Point(150, 100));
  // The point lies on a circle centred at A and so depends on A. Of the two selected points, the
  // dependent one is dropped and A stays.
  GObj* on = OnPath(circle, 0.2);
  Mid(a_, on);
  Select({a_, on});
  IterateModel model;
  // A dropped pre-image is reported but is no failure: the call still returns 0 and the model can
  // be used with the remaining one.
  ASSERT_EQ(IterateModel_Init(model), 0);
  EXPECT_TRUE(Showed(kIterateErrorConflict));
  ASSERT_EQ(model.preImages.size(), 1u);
  EXPECT_EQ(model.preImages[0], a_);
  IterateModel_Release(model);
}

TEST_F(IterateCommand, MapsOfOnlyUnassignedImagesMakeNoPreview) {
  Build3();
  Select({a_});
  IterateDialogState state;
  ASSERT_EQ(IterateModel_Init(state.model), 0);
  IterateDialog_InitState(state);
  // No image has been assigned, so there is nothing to build; the caption then carries the
  // explanation instead of a count.
  EXPECT_EQ(IterateModel_Build(state, true), nullptr);
  EXPECT_EQ(state.model.caption, GetListString(kIterateTextList, kCaptionNoNewImage));
  IterateModel_Release(state.model);
}

TEST_F(IterateCommand, SecondMapLimitsTheDepthAndRemovingItRestoresTheRange) {
  Build3();
  Select({a_});
  IterateDialogState state;
  ASSERT_EQ(IterateModel_Init(state.model), 0);
  IterateDialog_InitState(state);
  // The options are brought up to date by hand before they are first read; after
  // IterateDialog_AssignImage they are read without this call.
  IterateDialog_SyncOptions(state);
  EXPECT_FALSE(state.options[kOptionAddMap].Available());
  IterateDialog_AssignImage(state, mb_);
  ASSERT_TRUE(state.options[kOptionAddMap].Available());
  // Set above what two maps get, so that the fall to 3 on adding the second map can be seen.
  state.depth = 8;
  IterateDialog_HandleCommand(state, kIterateAddMap);
  EXPECT_EQ(state.model.m, 2);
  EXPECT_EQ(state.model.currentMap, 2);
  EXPECT_EQ(state.depth, 3);
  EXPECT_EQ(state.depthMaximum, 20);
  EXPECT_TRUE(state.options[kOptionRemoveMap].Available());
  IterateDialog_AssignImage(state, mc_);
  EXPECT_EQ(IterationRuleOf(state.model.preview)->mapCount, 2);
  // Both points and other objects are iterated: non-point images only is
  // offered, and was switched on with the second map.
  EXPECT_TRUE(state.options[kOptionNonPointOnly].Available());
  EXPECT_EQ(state.options[kOptionNonPointOnly].value, 1);
  // Thirty steps from 3 would pass the depth maximum of 20, yet the depth stops at 15. With two
  // maps the images up to 15 add up to 65,534; a sixteenth level would make 131,070.
  for (int i = 0; i < 30; ++i) IterateDialog_HandleCommand(state, kIterateDeeper);
  EXPECT_EQ(state.depth, 15) << "the maximum count allows 2 + 4 + ... + 2^15";
  IterateDialog_HandleCommand(state, kIterateRemoveMap);
  EXPECT_EQ(state.model.m, 1);
  EXPECT_EQ(state.options[kOptionNonPointOnly].value, 0);
  EXPECT_EQ(state.depthMaximum, 100'000);
  EXPECT_EQ(Selection_Count(), 1u) << "the current pre-image alone is selected";
  EXPECT_EQ(sketch_->selectionHead, a_);
  IterateModel_Release(state.model);
}

TEST_F(IterateCommand, CursorCommandsWrapThroughPreImagesAndMaps) {
  GObj* p = Point(0, 0);
  GObj* q = Point(100, 0);
  GObj* r = Point(50, 80);
  Mid(p, q);
  Mid(q, r);
  Select({p, q, r});
  IterateDialogState state;
  ASSERT_EQ(IterateModel_Init(state.model), 0);
  IterateDialog_InitState(state);
  // The maps are filled in by hand with empty cells, three maps of three pre-images, since moving
  // the cursor needs no images.
  state.model.maps.assign(3, std::vector<GObj*>(3, nullptr));
  state.model.m = 3;
  struct Case {
    uint16_t preImage;
    uint16_t map;
    int32_t command;
    uint16_t expectedPreImage;
    uint16_t expectedMap;
  };
  // Pre-images count from 0 and maps from 1. Advancing past the last pre-image goes to the map one
  // lower, and from map 1 to map 3; retreating past the first goes one higher. The map commands
  // run the other way: next goes up and wraps from 3 to 1. The pre-image commands wrap within
  // their map.
  const Case cases[] = {
      {0, 2, kIterateRetreat, 2, 3},     {2, 2, kIterateAdvance, 0, 1},          {1, 2, kIterateAdvance, 2, 2},
      {0, 1, kIterateRetreat, 2, 2},     {2, 1, kIterateAdvance, 0, 3},          {0, 3, kIterateNextMap, 0, 1},
      {0, 1, kIteratePreviousMap, 0, 3}, {0, 1, kIteratePreviousPreImage, 2, 1}, {2, 1, kIterateNextPreImage, 0, 1},
  };
  for (const Case& c : cases) {
    state.model.currentPreImage = c.preImage;
    state.model.currentMap = c.map;
    IterateDialog_HandleCommand(state, c.command);
    EXPECT_EQ(state.model.currentPreImage, c.expectedPreImage) << "command " << c.command;
    EXPECT_EQ(state.model.currentMap, c.expectedMap) << "command " << c.command;
  }
  IterateModel_Release(state.model);
}

TEST_F(IterateCommand, ClearingACellTakesTheImageAwayAndRebuilds) {
  Build3();
  Select({a_});
  IterateDialogState state;
  ASSERT_EQ(IterateModel_Init(state.model), 0);
  IterateDialog_InitState(state);
  IterateDialog_AssignImage(state, mb_);
  ASSERT_NE(state.model.preview, nullptr);
  // The cursor is set explicitly to the only filled cell: pre-image 0 of map 1 is maps[0][0], as
  // the map number is one more than its index.
  state.model.currentPreImage = 0;
  state.model.currentMap = 1;
  IterateDialog_HandleCommand(state, kIterateClearCell);
  EXPECT_EQ(state.model.maps[0][0], nullptr);
  EXPECT_EQ(state.model.preview, nullptr);
  EXPECT_FALSE(state.options[kOptionIterate].Available());
  IterateModel_Release(state.model);
}

TEST_F(IterateCommand, DepthCommandsAndKeysChangeEachSelectedRuleOnce) {
  Build3();
  Select({a_});
  OnDialog([&](IterateDialogState& state) {
    IterateDialog_AssignImage(state, mb_);
    return true;
  });
  Command_Iterate(0);
  ASSERT_EQ(Selection_Count(), 4u);
  // All four selected images lead to the same rule, so a change made once for each image would
  // move the depth by four.
  GObj* rule = IteratedImage_Rule(sketch_->selectionHead);
  ASSERT_EQ(IterationRuleOf(rule)->depth, 3u);
  EXPECT_TRUE(Iteration_SelectionCanDecrease(false));
  EXPECT_TRUE(Iteration_SelectionCanDecrease(true));
  // The handler of the Increase and Decrease Iterations items.
  CommandExecuteHandlerAt(kIterationDepthExecute)(0);
  EXPECT_EQ(IterationRuleOf(rule)->depth, 4u) << "four images of one rule: one step";
  // The images' capacity grows along with the rule's depth.
  EXPECT_EQ(IteratedImageOf(sketch_->selectionHead)->capacity, 4u);
  // Three decreases take the depth from 4 through 3 and 2 to 1, where a further decrease is no
  // longer offered.
  CommandExecuteHandlerAt(kIterationDepthExecute)(1);
  CommandExecuteHandlerAt(kIterationDepthExecute)(1);
  CommandExecuteHandlerAt(kIterationDepthExecute)(1);
  EXPECT_EQ(IterationRuleOf(rule)->depth, 1u) << "never below 1";
  EXPECT_FALSE(Iteration_SelectionCanDecrease(false));
  EXPECT_TRUE(HandleSketchCharacter(u'+'));
  EXPECT_EQ(IterationRuleOf(rule)->depth, 2u);
  // Each change is a step of its own.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(IterationRuleOf(rule)->depth, 1u);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(IterationRuleOf(rule)->depth, 2u);
  // "!" asks for random positions, which need images on paths.
  EXPECT_FALSE(Iteration_ChangeSelected(kIterationChangeSeed, 0));
}

}  // namespace
}  // namespace vgp::testing
