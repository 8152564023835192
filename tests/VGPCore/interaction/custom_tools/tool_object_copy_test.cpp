// Copying one object of a tool into another sketch: parents through the
// mapping, reuse of equal objects and what a reversed reuse turns round,
// refused copies, free copies, and the given references of captions.

#include <gtest/gtest.h>

#include <algorithm>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/custom_tools/tool_application.h"
#include "VGPCore/kinds/marks/tick_mark.h"
#include "custom_tools_fixture.h"

namespace vgp::testing {
namespace {

// The constraint row from which TickOn builds a tick mark on a path.
constexpr int32_t kTickMarkRow = 120;

// Tests copy objects from the source sketch, with segment PQ, into a target sketch that has its
// own points P2 and Q2. The context lists source objects and maps each by position to a target
// object; Tool_CopyObject looks parents up there and enters what it makes or reuses. New objects
// go into the current sketch, which is the target after SetUp, so tests that add to the source
// switch over and back.
class ToolObjectCopyTest : public CustomToolsTest {
 protected:
  void SetUp() override {
    CustomToolsTest::SetUp();
    p_ = Point(10, 10);
    q_ = Point(110, 10);
    segment_ = Segment(p_, q_);
    target_ = NewSketch();
    SetCurrentSketch(target_);
    p2_ = Point(20, 40);
    q2_ = Point(220, 40);
    // The creation context belongs to the target sketch and selects how copies are made; tests of
    // other modes overwrite it.
    target_->creationContext = kCopyApplying;
  }
  void TearDown() override {
    // The context refers to objects of both sketches, so it is released before the base fixture
    // tears down.
    ToolApplication_Free(context_, false);
    CustomToolsTest::TearDown();
  }
  GObj* TickOn(GObj* path, double t) {
    TickMarkParameters parameters;
    parameters.t = t;
    parameters.style = 1;  // an arrow: its direction counts
    parameters.direction = 1;
    uint16_t flags = 0;
    GObj* tick =
        CreateConstrainedObject(0, ConstraintRow{kTickMarkRow}, List({path}), &parameters, 0, true, false, &flags);
    EXPECT_NE(tick, nullptr);
    RecomputeObject(tick, nullptr, false);
    return tick;
  }

  GObj* p_ = nullptr;
  GObj* q_ = nullptr;
  GObj* segment_ = nullptr;
  Sketch* target_ = nullptr;
  GObj* p2_ = nullptr;
  GObj* q2_ = nullptr;
  ToolApplication context_;
};

TEST_F(ToolObjectCopyTest, AStepIsBuiltOnTheObjectsItsParentsMapTo) {
  // The second list fills the mapping from the front: p_ goes to p2_ and q_ to q2_, while entry 2
  // for the segment stays empty until it is copied.
  context_ = Context(sketch_, {p_, q_, segment_}, {p2_, q2_});
  GObj* made = nullptr;
  ASSERT_EQ(Tool_CopyObject(context_, segment_, &made, false), 0);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->constraint, kSegmentRow);
  EXPECT_EQ(ParentsOf(target_, made), (std::vector<GObj*>{p2_, q2_}));
  EXPECT_EQ(target_->lastObject, made);
  EXPECT_EQ(context_.mapping[2].object, made);
  // No flags means the object was newly made, neither supplied nor reversed.
  EXPECT_EQ(context_.mapping[2].flags, 0);
  // The source is untouched and still in its own sketch.
  EXPECT_EQ(ParentsOf(sketch_, segment_), (std::vector<GObj*>{p_, q_}));
  EXPECT_EQ(ObjectCount(sketch_), 3u);
  ForgetIndices({p_, q_, segment_});
}

TEST_F(ToolObjectCopyTest, AnEqualObjectOnReversedParentsIsReusedAndTurnsATickMarkRound) {
  // Same end points as the wanted copy but in the opposite order, so it is equal as a segment and
  // runs the other way.
  GObj* existing = Segment(q2_, p2_);
  SetCurrentSketch(sketch_);
  GObj* tick = TickOn(segment_, 0.25);
  SetCurrentSketch(target_);
  context_ = Context(sketch_, {p_, q_, segment_, tick}, {p2_, q2_});
  GObj* made = nullptr;
  ASSERT_EQ(Tool_CopyObject(context_, segment_, &made, false), 0);
  EXPECT_EQ(made, existing);
  // A reused object counts as supplied, and the reversed flag records that positions along it must
  // be turned round for whatever is built on it.
  EXPECT_EQ(context_.mapping[2].flags, kMappedSupplied | kMappedReversed);
  GObj* madeTick = nullptr;
  // The tick has to be copied after the segment, because it reads the reversed flag from the
  // segment's mapping entry.
  ASSERT_EQ(Tool_CopyObject(context_, tick, &madeTick, false), 0);
  ASSERT_NE(TickMarkOf(madeTick), nullptr);
  // The parameter becomes 1 - 0.25 = 0.75, and the arrow's direction flips from 1 to 0 so that it
  // still points the same way.
  EXPECT_DOUBLE_EQ(TickMarkOf(madeTick)->parameters.t, 0.75);
  EXPECT_EQ(TickMarkOf(madeTick)->parameters.direction, 0);
  EXPECT_EQ(context_.mapping[3].flags, 0);
  // Three quarters along Q2P2 is a quarter along P2Q2, where the tick sat on PQ.
  ForgetIndices({p_, q_, segment_, tick});
}

TEST_F(ToolObjectCopyTest, AnIntersectionOnAReversedLineTakesTheOtherCrossing) {
  SetCurrentSketch(sketch_);
  GObj* line = Line(p_, q_);
  GObj* circle = Circle(p_, Point(10, 60));
  GObj* crossing = Build(kLineCircleFirstRow, {line, circle});
  SetCurrentSketch(target_);
  GObj* reversedLine = Line(q2_, p2_);
  GObj* circle2 = Circle(p2_, Point(20, 90));
  context_ = Context(sketch_, {line, circle, crossing}, {});
  // The mapping is filled by hand, since this test copies only the crossing and not its parents.
  context_.mapping[0] = ToolMapping{reversedLine, kMappedSupplied | kMappedReversed};
  context_.mapping[1] = ToolMapping{circle2, kMappedSupplied};
  GObj* made = nullptr;
  ASSERT_EQ(Tool_CopyObject(context_, crossing, &made, false), 0);
  // Turning the line round swaps which crossing comes first along it, so the row changes to keep
  // the matching point.
  EXPECT_EQ(made->constraint, kLineCircleSecondRow);
  // With the same line and only the flag cleared the row stays, so the flag decides and not the
  // line's geometry.
  context_.mapping[0].flags = kMappedSupplied;
  GObj* plain = nullptr;
  ASSERT_EQ(Tool_CopyObject(context_, crossing, &plain, false), 0);
  EXPECT_EQ(plain->constraint, kLineCircleFirstRow);
  ForgetIndices({line, circle, crossing});
}

TEST_F(ToolObjectCopyTest, ParentsThatAreNotDistinctOrNotMappedRefuseTheCopy) {
  const size_t before = ObjectCount(target_);
  // Both ends map to the same point, which would give a segment from P2 to P2.
  context_ = Context(sketch_, {p_, q_, segment_}, {p2_, p2_});
  // A non-null start value shows that a refusal sets the result to null; the pointer is never
  // followed.
  GObj* made = reinterpret_cast<GObj*>(1);
  EXPECT_EQ(Tool_CopyObject(context_, segment_, &made, false), kToolAmbiguousStep);
  EXPECT_EQ(made, nullptr);
  // Now the second end has no object at all, which is refused with the same code.
  context_.mapping[1] = ToolMapping{};
  EXPECT_EQ(Tool_CopyObject(context_, segment_, &made, false), kToolAmbiguousStep);
  EXPECT_EQ(ObjectCount(target_), before);
  EXPECT_EQ(context_.mapping[2].object, nullptr);
  ForgetIndices({p_, q_, segment_});
}

TEST_F(ToolObjectCopyTest, AFreeCopyKeepsPositionLabelAndStyle) {
  SetCurrentSketch(sketch_);
  Name(p_, u"Apex");
  p_->style[2] = 3;
  p_->color = 0x123456;
  SetCurrentSketch(target_);
  target_->creationContext = kCopyFreeCopies;
  // Nothing is mapped for the point, so a new one has to be made.
  context_ = Context(sketch_, {p_}, {});
  GObj* made = nullptr;
  ASSERT_EQ(Tool_CopyObject(context_, p_, &made, false), 0);
  EXPECT_POINT_AT(made, 10, 10);
  EXPECT_EQ(LabelOf(made), u"Apex");
  EXPECT_EQ(made->label.level, kLabelLevelUser);
  EXPECT_EQ(made->style[2], 3);
  EXPECT_EQ(made->color, 0x123456u);
  EXPECT_EQ(context_.mapping[0].object, made);
  ForgetIndices({p_});
}

TEST_F(ToolObjectCopyTest, AConstructedGivenCopiedAsFreeKeepsWhereItIs) {
  SetCurrentSketch(sketch_);
  GObj* middle = Build(kMidpointRow, {segment_});
  SetCurrentSketch(target_);
  target_->creationContext = kCopyFreeCopies;
  // The midpoint's parent is not in the context. The copy still succeeds because a free object
  // needs no parents.
  context_ = Context(sketch_, {middle}, {});
  GObj* made = nullptr;
  ASSERT_EQ(Tool_CopyObjectAsFree(context_, middle, &made), 0);
  EXPECT_EQ(made->constraint, kFreeRow);
  EXPECT_EQ(made->parents, 0u);
  // Halfway between (10, 10) and (110, 10), where the constructed midpoint lay.
  EXPECT_POINT_AT(made, 60, 10);
  ForgetIndices({middle});
}

TEST_F(ToolObjectCopyTest, GivenReferencesOfACaptionNameTheMappedObjects) {
  Name(p2_, u"P");
  Name(q2_, u"Q");
  context_ = Context(sketch_, {p_, q_, segment_}, {p2_, q2_});
  struct Case {
    std::u16string text;
    std::u16string expected;
  };
  // Numbers count the context's entries from 1, so with three entries {0}, {4} and the overlong
  // number are out of range and stay as written. Braces holding anything but digits stay too,
  // while a leading zero is accepted.
  const Case cases[] = {
      {u"={1}+{2}", u"=P+Q"},
      {u"{3} is {1}{2}", u"? is PQ"},  // the step has no object yet
      {u"{0} {4} {99999999999}", u"{0} {4} {99999999999}"},
      {u"{x} {1 } {", u"{x} {1 } {"},
      {u"{01}", u"P"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExpandGivenReferences(context_, c.text), c.expected) << std::string(c.text.begin(), c.text.end());
  }
  const std::u16string longText = std::u16string(250, u'x') + u"{1}{2}{1}{2}{1}{2}";
  const std::u16string expanded = ExpandGivenReferences(context_, longText);
  // The expansion gives 250 + 6 = 256 characters and is cut to 255, which drops the final Q.
  EXPECT_EQ(expanded.size(), 255u);
  EXPECT_EQ(expanded.substr(250), u"PQPQP");
  ForgetIndices({p_, q_, segment_});
}

// A point on a path copied onto a path of another class starts from a block
// made for its new path, in the modes that keep constructions; a paste keeps
// the block it copies.
TEST_F(ToolObjectCopyTest, APointOnAPathTakesABlockOfItsNewPathsSize) {
  SetCurrentSketch(sketch_);
  GObj* square = Polygon({p_, q_, Point(110, 110), Point(10, 110)});
  GObj* onSquare = OnPath(square, 0.6);
  size_t sourceItems = 0;
  PointerList_Info(onSquare->parameterBlock, &sourceItems);
  SetCurrentSketch(target_);
  GObj* slanted = Segment(p2_, Point(220, 140));
  // The size a block made for the segment should have: the path's parameter words as bytes,
  // converted to list items, and at least one.
  const size_t segmentItems = std::max<size_t>(ListWordsForBytes(PathMethodsOf(slanted)->parameterWords * 4u), 1);
  // If both paths needed blocks of the same size, the modes below could not be told apart.
  ASSERT_NE(sourceItems, segmentItems);
  struct ModeCase {
    int32_t mode;
    size_t items;
  };
  for (const ModeCase& c : {ModeCase{kCopyApplying, segmentItems}, ModeCase{kCopyKeepConstructions, segmentItems},
                            ModeCase{kCopyPasting, sourceItems}}) {
    SCOPED_TRACE(c.mode);
    target_->creationContext = c.mode;
    // The square maps to the slanted segment, so the point moves to a path of another class.
    context_ = Context(sketch_, {square, onSquare}, {slanted});
    GObj* made = nullptr;
    ASSERT_EQ(Tool_CopyObject(context_, onSquare, &made, false), 0);
    size_t items = 0;
    PointerList_Info(made->parameterBlock, &items);
    EXPECT_EQ(items, c.items);
    if (c.mode == kCopyApplying) {
      // Placed on its new path, between the segment's ends.
      RecomputeObject(made, nullptr, false);
      ASSERT_EQ(made->defined, 1);
      // The segment runs from (20, 40) by (200, 100), so this cross product is zero on its line:
      // at (120, 90) it is 50 * 200 - 100 * 100 = 0. The two x bounds then keep the point between
      // the ends.
      EXPECT_NEAR((Y(made) - 40) * 200 - (X(made) - 20) * 100, 0, 1e-6);
      EXPECT_GE(X(made), 20 - 1e-9);
      EXPECT_LE(X(made), 220 + 1e-9);
    }
    // Each pass assigns a new context, so the old one is released first; if an ASSERT leaves the
    // loop early, TearDown does it.
    ToolApplication_Free(context_, false);
  }
  target_->creationContext = kCopyApplying;
  ForgetIndices({square, onSquare});
}

}  // namespace
}  // namespace vgp::testing
