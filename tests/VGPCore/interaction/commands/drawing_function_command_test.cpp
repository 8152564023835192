// Define Drawing Function: a data function of the selected picture in the
// coordinate system to use, one undo step and the only selection; a solid
// picture only when the user agrees.

#include "VGPCore/interaction/commands/drawing_function_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../../values/objects/value_sketch_fixture.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/interaction/command_conditions.h"
#include "VGPCore/interaction/command_state_sources.h"
#include "VGPCore/interaction/execute_handlers.h"
#include "VGPCore/interaction/interaction_services.h"
#include "VGPCore/interaction/state_rules.h"
#include "VGPCore/kinds/pictures/picture_object.h"

namespace vgp::testing {
namespace {

constexpr int32_t kDrawingGenus = 63;
constexpr int32_t kDefineDrawingFunctionRow = 146;

// Replaces the picture kind's routines and the data function solver, so the tests see what the
// command makes of the selection without any pixel data being read.
class DrawingFunctionTest : public ValueSketchTest {
 protected:
  void SetUp() override {
    ValueSketchTest::SetUp();
    InstallInteractionServices();
    // The pictures' own code is not part of this test: a stand-in of the
    // kind with a picture's record and no pixels, selectable, of the drawing
    // genus.
    KindOperations ops;
    // The object is given the full size of a picture's record, so code that treats it as a
    // PictureObject stays inside its memory.
    ops.instanceSize = sizeof(PictureObject);
    ops.init = [](GObj*, void*) { return 1; };
    ops.destroy = [](GObj*) {};
    ops.drawSelected = [](GObj*, GraphicsPort*) {};
    RegisterKindOperations(KindId{kPictureKind}, ops);
    // The command leaves its new function selected, so the value kind gets a selection drawing
    // routine as well, one that draws nothing.
    KindOperations selectable;
    selectable.drawSelected = [](GObj*, GraphicsPort*) {};
    RegisterKindOperations(KindId{kValueKind}, selectable);
    // Reading the drawing's profile is the pictures' too: the stand-in
    // defines every data function.
    RegisterSolver(SolverId::DataFunction_Solve, [](GObj* o, GObj* const*, size_t) { o->defined = 1; });
  }
  // The sketch is destroyed while the interaction services are still installed, and an empty one
  // takes its place, so the base TearDown is left with a live sketch_ and not a freed one.
  void TearDown() override {
    SetDrawingProfileTest(nullptr);
    Sketch_Destroy(sketch_);
    sketch_ = Sketch_Create(nullptr);
    SetCurrentSketch(sketch_);
    RemoveInteractionServices();
    ResetCommandStateSources();
    ValueSketchTest::TearDown();
  }
  // Genus, defined state and bounds are set by hand after creation, because the registered init
  // does nothing but report success.
  GObj* Drawing() {
    GObj prototype{};
    prototype.kind = kPictureKind;
    prototype.layerOrder = kLayerOrderUnset;
    prototype.opacity = 1.0f;
    uint16_t flags = 0;
    GObj* drawing = CreateObject(prototype, nullptr, 0, 0, nullptr, true, false, &flags, false);
    EXPECT_NE(drawing, nullptr);
    drawing->genus = kDrawingGenus;
    drawing->defined = 1;
    drawing->bounds = {100, 100, 200, 160};
    return drawing;
  }
  // Walks the sketch's own object list afresh at each call, so the result follows undo and redo.
  std::vector<GObj*> DataFunctions() const {
    std::vector<GObj*> out;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
      if (o->constraint == kDataFunctionRow) out.push_back(o);
    }
    return out;
  }
  // Counts the recorded host calls that begin with "ShowMessageBox". The list is not cleared
  // between runs, so the number is a running total for the test.
  int Questions() const {
    return static_cast<int>(std::count_if(host_.calls.begin(), host_.calls.end(),
                                          [](const std::string& c) { return c.rfind("ShowMessageBox", 0) == 0; }));
  }
};

TEST_F(DrawingFunctionTest, MakesTheFunctionOfTheDrawingInTheSystemToUseAsOneStep) {
  GObj* drawing = Drawing();
  // A point is selected ahead of the picture to show that the command finds the picture wherever
  // it stands in the selection.
  GObj* other = Point(10, 10);
  Selection_Clear();
  Selection_Add(other);
  Selection_Add(drawing);
  CommandExecuteHandlerAt(77)(0);
  const std::vector<GObj*> made = DataFunctions();
  ASSERT_EQ(made.size(), 1u);
  GObj* function = made[0];
  EXPECT_EQ(function->kind, kValueKind);
  // The order of the parents matters: the picture comes first, the coordinate system second.
  ASSERT_EQ(PointerList_Count(function->parents), 2u);
  EXPECT_EQ(PointerList_At(function->parents, 0), drawing);
  GObj* system = static_cast<GObj*>(PointerList_At(function->parents, 1));
  EXPECT_EQ(system->kind, kCoordinateSystemKind);
  EXPECT_EQ(Questions(), 0);
  // The function is the only selection.
  EXPECT_EQ(sketch_->selectionHead, function);
  EXPECT_EQ(function->nextSelected, nullptr);
  // One undo has to take the function away and one redo has to bring it back; 0 means that the
  // step was carried out.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_TRUE(DataFunctions().empty());
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(DataFunctions().size(), 1u);
}

TEST_F(DrawingFunctionTest, ASolidDrawingIsMadeAFunctionOnlyWhenTheUserAgrees) {
  // With this test answering false for any drawing, the command treats the picture as solid and
  // has to ask first.
  SetDrawingProfileTest([](const GObj*) { return false; });
  GObj* drawing = Drawing();
  Selection_Clear();
  Selection_Add(drawing);
  host_.messageAnswers.push_back(false);
  CommandExecuteHandlerAt(77)(0);
  EXPECT_EQ(Questions(), 1);
  EXPECT_TRUE(DataFunctions().empty());
  // The selection is not set again, so this also shows that a refused run leaves the picture
  // selected for another try.
  host_.messageAnswers.push_back(true);
  CommandExecuteHandlerAt(77)(0);
  EXPECT_EQ(Questions(), 2);
  EXPECT_EQ(DataFunctions().size(), 1u);
}

// Calls the handler directly, past the menu's own check, with a selection that has no picture and
// then with an empty one.
TEST_F(DrawingFunctionTest, WithoutAPictureNothingIsMade) {
  Selection_Clear();
  Selection_Add(Point(10, 10));
  CommandExecuteHandlerAt(77)(0);
  Selection_Clear();
  CommandExecuteHandlerAt(77)(0);
  EXPECT_TRUE(DataFunctions().empty());
}

TEST_F(DrawingFunctionTest, TheMenuItemRunsItForOneSelectedPicture) {
  GObj* drawing = Drawing();
  Selection_Clear();
  Selection_Add(drawing);
  // The conditions are refreshed after the selection is set, so that the row is judged by this
  // selection.
  UpdateCommandConditions();
  CommandState state;
  ASSERT_EQ(EvaluateCommandRow(kDefineDrawingFunctionRow, 0, state), 1);
  // Ties the menu row to handler 77, which the other tests call by number.
  ASSERT_EQ(state.executeIndex, 77);
  CommandExecuteHandlerAt(state.executeIndex)(state.argument);
  EXPECT_EQ(DataFunctions().size(), 1u);
}

}  // namespace
}  // namespace vgp::testing
