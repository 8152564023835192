// Colour by value through the execute table with scripted dialogs: one value
// along the spectrum or grey, three values as colour components, the cycle
// forms, the remembered settings, and ranges that give no colour.

#include "VGPCore/interaction/calculate/color_by_value_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/interaction/calculate/calculate_fixture.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/kinds/iteration/iterated_image.h"
#include "VGPCore/kinds/iteration/iteration_create.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/objects/value_colors.h"

namespace vgp::testing {
namespace {

class ColorByValueCommandTest : public CalculateTest {
 protected:
  GObj* Segment() { return Make(kSegmentRow, {Point(0, 0), Point(100, 0)}); }

  // The next dialog ends with OK after the edit, or with Cancel.
  void ScriptDialog(std::function<void(int kind, ColorizeRecord&)> edit, bool ok = true) {
    host_.dialogAnswers.push_back(ok);
    if (!ok) return;
    host_.dialogEdits.push_back(
        [edit = std::move(edit)](int kind, void* record) { edit(kind, *static_cast<ColorizeRecord*>(record)); });
  }
  void SetValue(GObj* parameter, double value) {
    ASSERT_TRUE(SetParameterValue(parameter, value));
    RecomputeObject(parameter, nullptr, false);
    RecomputeDependents(parameter);
  }
  // A copy made as the reader makes one, from its parents and stored block.
  GObj* Coloured(std::initializer_list<GObj*> parents, const ColorByValueBlock& block) {
    ListHandle list = 0;
    EXPECT_TRUE(ColorByValue_MakeList(block, &list));
    uint16_t flags = 0;
    GObj* copy = CreateConstrainedObject(kObjectShown, ConstraintRow{kColorByValueRow}, ParentList(parents), nullptr,
                                         list, true, false, &flags);
    EXPECT_NE(copy, nullptr);
    if (copy) RecomputeObject(copy, nullptr, false);
    return copy;
  }
  static ColorByValueBlock BlockOf(const GObj* copy) {
    ColorByValueBlock block;
    EXPECT_TRUE(ColorByValue_ReadBlock(copy, block));
    return block;
  }
};

TEST_F(ColorByValueCommandTest, OneValueColoursACopyOfEachObjectAsOneStep) {
  GObj* s = Segment();
  GObj* t = Make(kSegmentRow, {Point(0, 50), Point(100, 50)});
  GObj* v = Parameter(0.25);
  Select({s, v, t});
  ScriptDialog([](int kind, ColorizeRecord& r) {
    EXPECT_EQ(kind, kDialogColorizeOne);
    EXPECT_EQ(r.from, 0);
    EXPECT_EQ(r.to, 1);
    r.cycle = kColorWrap;
  });
  Run(kColorByValueExecute, 0);
  EXPECT_EQ(Calls("RunDialogOfKind 12 picking 0 help 46"), 1);
  const std::vector<GObj*> copies = WithRow(kColorByValueRow);
  ASSERT_EQ(copies.size(), 2u);
  for (GObj* copy : copies) {
    const std::vector<GObj*> parents = ParentsOfObject(copy);
    ASSERT_EQ(parents.size(), 2u);
    EXPECT_TRUE(parents[0] == s || parents[0] == t);
    EXPECT_EQ(parents[1], v);
    EXPECT_EQ(BlockOf(copy).mode, 32u + kColorWrap);
    EXPECT_EQ(copy->color, SpectrumColor(0.25, kColorWrap, 0, 1, false));
    EXPECT_TRUE(Selected(copy));
  }
  EXPECT_FALSE(Selected(v));

  // The colour repeats with the range: 1.25 is coloured as 0.25.
  SetValue(v, 1.25);
  EXPECT_EQ(copies[0]->color, SpectrumColor(0.25, kColorClamp, 0, 1, false));

  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_TRUE(WithRow(kColorByValueRow).empty());
}

TEST_F(ColorByValueCommandTest, BouncingAndGreyFollowTheDialogsChoices) {
  GObj* s = Segment();
  GObj* v = Parameter(1.25);
  Select({s, v});
  ScriptDialog([](int, ColorizeRecord& r) {
    r.cycle = kColorBounce;
    r.model = 1;
  });
  Run(kColorByValueExecute, 0);
  ASSERT_EQ(WithRow(kColorByValueRow).size(), 1u);
  GObj* copy = WithRow(kColorByValueRow)[0];
  // Grey: the first option off takes 16 from the one-value mode.
  EXPECT_EQ(BlockOf(copy).mode, 32u - 16u + kColorBounce);
  // In the second cycle 1.25 bounces back to 0.75.
  EXPECT_EQ(copy->color, SpectrumColor(0.75, kColorClamp, 0, 1, true));
  EXPECT_NE(copy->color, SpectrumColor(0.25, kColorClamp, 0, 1, true));
}

TEST_F(ColorByValueCommandTest, ThreeValuesUseTheThreeValueDialogAndComponents) {
  GObj* segments[2] = {Segment(), Segment()};
  GObj* r = Parameter(1);
  GObj* g = Parameter(0.5);
  GObj* b = Parameter(0);
  for (const int32_t model : {0, 1}) {
    Select({segments[model], r, g, b});
    ScriptDialog([model](int kind, ColorizeRecord& record) {
      EXPECT_EQ(kind, kDialogColorizeThree);
      record.model = model;
    });
    Run(kColorByValueExecute, 1);
  }
  EXPECT_EQ(Calls("RunDialogOfKind 13 picking 0 help 47"), 2);
  const std::vector<GObj*> copies = WithRow(kColorByValueRow);
  ASSERT_EQ(copies.size(), 2u);
  const double values[3] = {1, 0.5, 0};
  EXPECT_EQ(ParentsOfObject(copies[0]), (std::vector<GObj*>{segments[0], r, g, b}));
  EXPECT_EQ(BlockOf(copies[0]).mode, 64u);
  EXPECT_EQ(copies[0]->color, ComputeValueColor(values, kColorClamp, 0, 1, false));
  EXPECT_EQ(BlockOf(copies[1]).mode, 48u);
  EXPECT_EQ(copies[1]->color, ComputeValueColor(values, kColorClamp, 0, 1, true));
  EXPECT_NE(copies[0]->color, copies[1]->color);
}

TEST_F(ColorByValueCommandTest, CancelOrAnEmptyRangeMakesNothingAndOnlyOkIsRemembered) {
  GObj* s = Segment();
  GObj* v = Parameter(3);
  Select({s, v});
  ScriptDialog([](int, ColorizeRecord& r) { r.cycle = 2; }, false);
  Run(kColorByValueExecute, 0);
  ScriptDialog([](int, ColorizeRecord& r) {
    EXPECT_EQ(r.cycle, 0) << "a cancelled dialog is not remembered";
    r.cycle = 1;
    r.from = r.to = 4;
  });
  Run(kColorByValueExecute, 0);
  EXPECT_TRUE(WithRow(kColorByValueRow).empty());
  EXPECT_TRUE(Selected(v));
  EXPECT_EQ(UndoOrRedo(true), kNothingToUndo);

  ScriptDialog([](int, ColorizeRecord& r) {
    EXPECT_EQ(r.from, 0) << "an empty range is not remembered";
    r.cycle = 2;
    r.from = 2;
    r.to = 10;
  });
  Run(kColorByValueExecute, 0);
  ASSERT_EQ(WithRow(kColorByValueRow).size(), 1u);
  const ColorizeRecord one = RememberedColorizeSettings(false);
  EXPECT_EQ(one.cycle, 2);
  EXPECT_EQ(one.from, 2);
  EXPECT_EQ(one.to, 10);
  // The three-value dialog keeps its own choices but shares the range.
  const ColorizeRecord three = RememberedColorizeSettings(true);
  EXPECT_EQ(three.cycle, 0);
  EXPECT_EQ(three.from, 2);
  EXPECT_EQ(three.to, 10);
}

TEST_F(ColorByValueCommandTest, WithoutAnObjectOrAValueNoDialogOpens) {
  GObj* s = Segment();
  GObj* v = Parameter(1);
  for (auto selection : {std::vector<GObj*>{s}, std::vector<GObj*>{v}, std::vector<GObj*>{}}) {
    Selection_Clear();
    for (GObj* o : selection) Selection_Add(o);
    Run(kColorByValueExecute, 0);
  }
  EXPECT_EQ(Calls("RunDialogOfKind"), 0);
}

TEST_F(ColorByValueCommandTest, ARangeWithEqualEndsGivesFractionZeroNotNaN) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const int32_t form : {kColorClamp, kColorWrap, kColorBounce}) {
    for (const double value : {-3.0, 0.0, 2.0, 2.5, inf}) {
      const double f = ColorFraction(2, value, form, 2);
      EXPECT_EQ(f, 0.0) << "value " << value << " form " << form;
    }
  }
  // A copy read from a file with such a block takes the colour of the range's start.
  GObj* s = Segment();
  GObj* v = Parameter(7);
  ColorByValueBlock block;
  block.mode = 32 + kColorWrap;
  block.start = block.end = 5;
  GObj* copy = Coloured({s, v}, block);
  ASSERT_TRUE(copy && copy->defined);
  EXPECT_EQ(copy->color, SpectrumColor(0, kColorClamp, 0, 1, false));
}

TEST_F(ColorByValueCommandTest, UnwrappingFollowsCopiesDownToTheirSource) {
  GObj* s = Segment();
  GObj* v = Parameter(0.5);
  GObj* copy = Coloured({s, v}, ColorByValueBlock{});
  GObj* copyOfCopy = Coloured({copy, v}, ColorByValueBlock{});
  EXPECT_EQ(UnwrapColorizedObject(copyOfCopy), s);
  EXPECT_EQ(UnwrapColorizedObject(copy), s);
  EXPECT_EQ(UnwrapColorizedObject(s), s);
  EXPECT_EQ(UnwrapColorizedObject(nullptr), nullptr);
}

// Of two objects of one category, the one its drawing pass draws later,
// over the other: the pass walks the list from its head.
const GObj* DrawnOver(const GObj* x, const GObj* y) {
  const GObj* head = CurrentSketch()->categoryLists[GetObjectCategory(x)];
  for (const GObj* o = head->previousInCategory;; o = o->previousInCategory) {
    if (o == x || o == y) return o;
    if (o == head) return nullptr;
  }
}

// A copy coloured by a value is drawn right over its source, which stays
// shown, whether the source is free or constructed itself, so that its colour
// shows; clicks where they lie go round the two, as round any stack.
TEST_F(ColorByValueCommandTest, ACopyIsDrawnOverItsSourceAndClicksGoRoundTheTwo) {
  GObj* a = Point(200, 150);
  GObj* b = Point(300, 150);
  GObj* middle = Make(kMidpointRow, {Make(kSegmentRow, {a, b})});
  GObj* v = Parameter(0.5);
  for (GObj* source : {a, middle}) {
    RecomputeObject(source, nullptr, false);
    Select({source, v});
    ScriptDialog([](int, ColorizeRecord& r) { r.model = 1; });
    Run(kColorByValueExecute, 0);
    GObj* copy = nullptr;
    for (GObj* c : WithRow(kColorByValueRow)) {
      if (ParentsOfObject(c).front() == source) copy = c;
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(source->visibility, kObjectShown);
    EXPECT_EQ(copy->visibility, kObjectShown);
    EXPECT_EQ(DrawnOver(source, copy), copy);
    Selection_Clear();
    const PointD at = PointPosition(source);
    const SketchPoint click{static_cast<int16_t>(std::lround(at.x)), static_cast<int16_t>(std::lround(at.y))};
    GObj* taken = HitTest_AtPoint(click, nullptr, false, nullptr, nullptr);
    ASSERT_TRUE(taken == source || taken == copy) << (source == a ? "a free point" : "a midpoint");
    // With the one taken selected, the next click takes the other.
    Selection_Add(taken);
    EXPECT_EQ(HitTest_AtPoint(click, nullptr, false, nullptr, nullptr), taken == source ? copy : source);
  }
}

// Every drawing list puts the coloured copy right over its source, however it
// places other new objects: a circle's list puts them under the older ones,
// a segment's at its end; later objects do not come between the two.
TEST_F(ColorByValueCommandTest, CopiesOfEveryListAreDrawnRightOverTheirSources) {
  GObj* v = Parameter(0.5);
  GObj* circle = Make(kCircleCentrePointRow, {Point(50, 50), Point(80, 50)});
  GObj* segment = Segment();
  GObj* otherCircle = Make(kCircleCentrePointRow, {Point(150, 50), Point(180, 50)});
  for (GObj* source : {circle, segment, otherCircle}) {
    GObj* copy = Coloured({source, v}, ColorByValueBlock{});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(DrawnOver(source, copy), copy);
    EXPECT_EQ(source->nextInCategory, copy) << "nothing between the copy and its source";
  }
  // A circle made afterwards goes under, not between.
  Make(kCircleCentrePointRow, {Point(250, 50), Point(280, 50)});
  EXPECT_EQ(circle->nextInCategory->constraint, kColorByValueRow);
}

// Iterating a point coloured by a value makes the images of the point and of
// its coloured copy: those of the copy are drawn right over those of the point,
// each in the colour it had at its step, so the colours show.
TEST_F(ColorByValueCommandTest, TheIteratedImagesOfACopyAreDrawnOverThoseOfItsSourceInTheirStepsColours) {
  Units(kDistancePixels, kAngleRadians);
  GObj* a = Point(0, 0);
  GObj* segment = Make(kSegmentRow, {a, Point(160, 0)});
  GObj* middle = Make(kMidpointRow, {segment});
  // The length halves at every step: 160, 80, 40, 20 over a range of 0..200.
  GObj* length = Make(43, {segment});
  GObj* copy = Coloured({middle, length}, ColorByValueBlock{32, 0, 200});
  ASSERT_NE(copy, nullptr);
  // A maps to the midpoint, three times over.
  const IterationOutcome made = Iteration_Create({.mapping = {a, middle}, .n = 1, .m = 1, .depth = 3});
  ASSERT_NE(made.rule, nullptr);
  GObj* ofMiddle = nullptr;
  GObj* ofCopy = nullptr;
  for (GObj* child : made.children) {
    if (child->kind != kIteratedImageKind) continue;
    GObj* iterated = static_cast<GObj*>(PointerList_At(child->parents, 0));
    if (iterated == middle) ofMiddle = child;
    if (iterated == copy) ofCopy = child;
  }
  ASSERT_NE(ofMiddle, nullptr);
  ASSERT_NE(ofCopy, nullptr);
  EXPECT_EQ(DrawnOver(ofMiddle, ofCopy), ofCopy);
  EXPECT_EQ(ofMiddle->nextInCategory, ofCopy) << "nothing between the two";
  // Each image keeps the colour of its step: the lengths 80, 40 and 20.
  struct Walk {
    const IteratedImageObject* image;
    std::vector<uint32_t> colours;
  } walk{IteratedImageOf(ofCopy), {}};
  ASSERT_TRUE(walk.image->carriesColours);
  IteratedImage_VisitSamples(
      ofCopy,
      [](void* argument, const uint8_t* sample, size_t) {
        auto* w = static_cast<Walk*>(argument);
        uint32_t colour = 0;
        std::memcpy(&colour, sample + w->image->stride - sizeof colour, sizeof colour);
        w->colours.push_back(colour);
        return 1;
      },
      &walk);
  ASSERT_EQ(walk.colours.size(), 3u);
  for (size_t step = 0; step < 3; ++step) {
    EXPECT_EQ(walk.colours[step], SpectrumColor(80.0 / (1 << step), 0, 0, 200, false)) << step;
  }
}

}  // namespace
}  // namespace vgp::testing
