// The iteration page, whose depth reaches the sketch with every keystroke and
// goes back on cancel, and the function page of a function read off a
// drawing, whose smoothness follows the slider and becomes one undo step.

#include <QAbstractButton>
#include <QLineEdit>
#include <QSlider>

#include "VGPCore/construction/commands/data_function_samples.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/kinds/iteration/iteration_create.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/values/records/value_object_params.h"
#include "VGPCore/values/records/value_records.h"
#include "property_sheet_fixture.h"

namespace vgp::testing {
namespace {

// The sheet is opened on an iterated image, but the depth, the random flag and the seed live in
// the rule. The tests therefore keep both objects and read the rule while the sheet is open as
// well as after it closes.
class IterationPageTest : public PropertySheetTest {
 protected:
  // A point iterated to the midpoint between it and another, three deep.
  GObj* Iterated(GObj** ruleOut) {
    // With a at 0 and b at 160 the midpoint m lies at 80. Repeating the step halves the distance
    // left to b each time: 80, 120, 140.
    GObj* a = Point(0, 0);
    GObj* b = Point(160, 0);
    GObj* m = Make(kMidpointRow, {Make(kSegmentRow, {a, b})});
    IterationRequest request;
    // The mapping names the starting point first and then the point it goes to.
    request.mapping = {a, m};
    request.n = 1;
    request.m = 1;
    request.depth = 3;
    const IterationOutcome out = Iteration_Create(request);
    // EXPECT is used because googletest's ASSERT macros return without a value and so cannot stand
    // in a function that returns a pointer.
    EXPECT_NE(out.rule, nullptr);
    *ruleOut = out.rule;
    // The first iterated image among the children is enough. Without one the result is null, which
    // the caller has to check.
    for (GObj* child : out.children)
      if (child->kind == kIteratedImageKind) return child;
    return nullptr;
  }
  static uint32_t Depth(GObj* rule) { return IterationRuleOf(rule)->depth; }
  // Puts a point on a path at t. The path's own methods encode t and give the number of parameter
  // words, so both must come from the same table. The result is null when the creation fails.
  GObj* OnPath(GObj* path, double t) {
    const PathMethods* methods = PathMethodsOf(path);
    EXPECT_NE(methods, nullptr);
    uint16_t flags = 0;
    GObj* point = CreateConstrainedObject(
        0, ConstraintRow{kPointOnPathRow}, ParentList({path}), nullptr,
        MakeParameterBlockList(methods->encodeParameter(path, t), methods->parameterWords), true, false, &flags);
    if (point) RecomputeObject(point, nullptr, false);
    return point;
  }
};

TEST_F(IterationPageTest, TypingADepthRedrawsTheIterationAtOnceCancelPutsItBackAndOkIsOneStep) {
  GObj* rule = nullptr;
  GObj* image = Iterated(&rule);
  ASSERT_NE(image, nullptr);
  Open(image, kPropIteration, [&](CPropDlg& sheet) {
    ASSERT_EQ(sheet.ActiveAspect(), kPropIteration);
    auto* depth = ControlOf<QLineEdit>(sheet, kPropIteration, 1281);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->text(), "3");
    EXPECT_TRUE(ControlOf<QWidget>(sheet, kPropIteration, 1296)->isHidden()) << "no points on paths";
    // The old text must be selected first: the typed 7 then replaces the 3 instead of being added
    // to it as a second digit.
    depth->setFocus();
    depth->selectAll();
    QTest::keyClicks(depth, "7");
    // Neither OK nor the end of editing has come yet, so the rule must have followed the keystroke
    // itself.
    EXPECT_EQ(Depth(rule), 7u) << "while the user types";
    QTest::mouseClick(ControlOf<QAbstractButton>(sheet, kPropIteration, 1267), Qt::LeftButton);
    EXPECT_EQ(IterationRuleOf(rule)->finalOnly, 1u);
  });
  // This sheet was closed without accept, so both the typed depth and the clicked finalOnly must
  // return to their old values.
  EXPECT_EQ(Depth(rule), 3u) << "cancelled";
  EXPECT_EQ(IterationRuleOf(rule)->finalOnly, 0u);

  Open(image, kPropIteration, [&](CPropDlg& sheet) {
    auto* depth = ControlOf<QLineEdit>(sheet, kPropIteration, 1281);
    depth->selectAll();
    // Typing 12 passes through a depth of 1 on its way. The single undo below must still lead
    // straight back to 3.
    QTest::keyClicks(depth, "12");
    sheet.accept();
  });
  EXPECT_EQ(Depth(rule), 12u);
  // What the sheet changed as the user typed is one step on OK.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Depth(rule), 3u);
  // The argument false redoes the step, which must bring back the final depth and not one passed
  // through while typing.
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(Depth(rule), 12u);
}

// Points on a circle, iterated to random positions on it.
TEST_F(IterationPageTest, RandomPositionsAreOfferedForPointsOnPathsAndRedrawnOnRequest) {
  GObj* circle = Make(kCircleCentrePointRow, {Point(200, 200), Point(300, 200)});
  GObj* p = OnPath(circle, 0.1);
  GObj* q = OnPath(circle, 0.3);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(q, nullptr);
  Make(kMidpointRow, {Make(kSegmentRow, {p, q})});
  IterationRequest request;
  request.mapping = {p, q};
  request.n = 1;
  request.m = 1;
  request.depth = 4;
  request.preview = true;
  const IterationOutcome out = Iteration_Create(request);
  ASSERT_NE(out.rule, nullptr);
  ASSERT_NE(IterationRuleOf(out.rule)->savedPositions, nullptr);
  // Unlike Iterated, this loop does not stop at the first match, so the last iterated image is the
  // one used.
  GObj* image = nullptr;
  for (GObj* child : out.children)
    if (child->kind == kIteratedImageKind) image = child;
  ASSERT_NE(image, nullptr);
  // Taken before the sheet opens, as the value that the new seed must differ from and that
  // cancelling must restore.
  const uint32_t seed = IterationRuleOf(out.rule)->seed;
  Open(image, kPropIteration, [&](CPropDlg& sheet) {
    // These controls show only because the iterated points lie on a path; the test above finds
    // 1296 hidden for free points.
    for (int id : {1294, 1295, 1296, 1297}) {
      EXPECT_FALSE(ControlOf<QWidget>(sheet, kPropIteration, id)->isHidden()) << id;
    }
    EXPECT_TRUE(ControlOf<QAbstractButton>(sheet, kPropIteration, 1294)->isChecked());
    // Button 1297 asks for new positions, so it stays disabled until radio 1295 has turned the
    // random positions on.
    EXPECT_FALSE(ControlOf<QWidget>(sheet, kPropIteration, 1297)->isEnabled());
    QTest::mouseClick(ControlOf<QAbstractButton>(sheet, kPropIteration, 1295), Qt::LeftButton);
    EXPECT_EQ(IterationRuleOf(out.rule)->random, 1u);
    auto* again = ControlOf<QAbstractButton>(sheet, kPropIteration, 1297);
    // A disabled button would ignore the click and leave the seed unchanged, so the test stops
    // here if it is not enabled.
    ASSERT_TRUE(again->isEnabled());
    QTest::mouseClick(again, Qt::LeftButton);
    EXPECT_NE(IterationRuleOf(out.rule)->seed, seed) << "new positions at once";
  });
  EXPECT_EQ(IterationRuleOf(out.rule)->random, 0u) << "cancelled";
  EXPECT_EQ(IterationRuleOf(out.rule)->seed, seed);
}

class FunctionPageTest : public PropertySheetTest {
 protected:
  void SetUp() override {
    PropertySheetTest::SetUp();
    // The drawing's own code is not under test: a stand-in of its kind with
    // a picture's record and no pixels, and a solver that finds every data
    // function defined.
    KindOperations ops;
    // Objects of this kind get the size of a full PictureObject, so that code reading the
    // picture's record stays inside the object.
    ops.instanceSize = sizeof(PictureObject);
    ops.init = [](GObj*, void*) { return 1; };
    ops.destroy = [](GObj*) {};
    RegisterKindOperations(KindId{kPictureKind}, ops);
    // The solver computes nothing and only marks the function as defined, so these tests say
    // nothing about its values.
    RegisterSolver(SolverId::DataFunction_Solve, [](GObj* o, GObj* const*, size_t) { o->defined = 1; });
  }
  GObj* DataFunction() {
    GObj prototype{};
    prototype.kind = kPictureKind;
    prototype.layerOrder = kLayerOrderUnset;
    prototype.opacity = 1.0f;
    uint16_t flags = 0;
    GObj* drawing = CreateObject(prototype, nullptr, 0, 0, nullptr, true, false, &flags, false);
    EXPECT_NE(drawing, nullptr);
    drawing->defined = 1;
    ValueObjectParams params;
    EXPECT_TRUE(ValueObject_InitParams(kFormFunctionOfX, &params));
    // The function gets no expression of its own; it is tied to the drawing and the coordinate
    // system given as its parents.
    params.tokens.clear();
    return Make(kDataFunctionRow, {drawing, SquareSystem(200, 200)}, &params);
  }
};

TEST_F(FunctionPageTest, TheSliderSmoothsAtOnceAndOkMakesItOneStepWithTheNotation) {
  GObj* function = DataFunction();
  ASSERT_NE(function, nullptr);
  ASSERT_EQ(DataFunctionSmoothing(function), 0);
  const int32_t named = ValueObjectOf(function)->functionNotation;
  // The same moves serve both sheets. They expect a smoothing of 2 each time, so the second run
  // also proves that cancelling went back to 0.
  auto move = [&](CPropDlg& sheet) {
    ASSERT_EQ(sheet.ActiveAspect(), kPropFunction);
    auto* slider = ControlOf<QSlider>(sheet, kPropFunction, 1561);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->maximum(), 7);
    slider->setFocus();
    // Each press of the right arrow moves the slider by one step, from 0 to 1 and then to 2.
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(DataFunctionSmoothing(function), 2) << "while the slider moves";
    QTest::mouseClick(ControlOf<QAbstractButton>(sheet, kPropFunction, 1261), Qt::LeftButton);
  };
  Open(function, kPropFunction, move);
  EXPECT_EQ(DataFunctionSmoothing(function), 0) << "cancelled";
  EXPECT_EQ(ValueObjectOf(function)->functionNotation, named);

  Open(function, kPropFunction, [&](CPropDlg& sheet) {
    move(sheet);
    sheet.accept();
  });
  EXPECT_EQ(DataFunctionSmoothing(function), 2);
  EXPECT_NE(ValueObjectOf(function)->functionNotation, named);
  // OK leaves two steps, undone in reverse order: first the notation, then the smoothing. The
  // second undo goes from 2 to 0 without stopping at 1, so both key presses form one step.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(ValueObjectOf(function)->functionNotation, named) << "the notation was the last step";
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(DataFunctionSmoothing(function), 0);
}

}  // namespace
}  // namespace vgp::testing
