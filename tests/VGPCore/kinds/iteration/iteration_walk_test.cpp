// The walk: samples in the depth-first order of the maps, shifting maps,
// frames that give every map of a level the same state, random positions
// replayed from the rule's seed, and every object put back exactly.

#include <gtest/gtest.h>

#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/kinds/iteration/iteration_fixture.h"

namespace vgp::testing {
namespace {

class IterationWalkTest : public IterationTest {
 protected:
  // A at the origin, B and C on the axes, the midpoints of AB and AC.
  void Build() {
    a_ = FreePoint(0, 0);
    b_ = FreePoint(160, 0);
    c_ = FreePoint(0, 160);
    mb_ = Mid(a_, b_);
    mc_ = Mid(a_, c_);
  }
  GObj *a_ = nullptr, *b_ = nullptr, *c_ = nullptr, *mb_ = nullptr, *mc_ = nullptr;
};

TEST_F(IterationWalkTest, OneMapHalvesTowardsTheFixedPoint) {
  Build();
  const std::vector<ObjectState> before = StatesOf({a_, b_, mb_});
  const IterationOutcome out = Iterate({a_, mb_}, 1, 1, 3);
  ASSERT_NE(out.rule, nullptr);
  GObj* image = ImageOf(out, mb_);
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(SamePoints(Samples(image), {{120, 0}, {140, 0}, {150, 0}}));
  EXPECT_EQ(image->defined, 1);
  // The segment AB is iterated too: a copy per step.
  EXPECT_EQ(out.children.size(), 4u) << "segments AB and AC and their midpoints";
  EXPECT_TRUE(before == StatesOf({a_, b_, mb_})) << "every object has its own state again";
  EXPECT_EQ(SamplingDepth(), 0);
  // The last image of a single map is kept.
  EXPECT_TRUE(SamePoint(IteratedImageOf(image)->lastPoint, {150, 0}));
  Iteration_Destroy(out.rule);
}

TEST_F(IterationWalkTest, TwoMapsWriteDepthFirstFromTheSameLevelState) {
  Build();
  const std::vector<ObjectState> before = StatesOf({a_, b_, c_, mb_, mc_});
  const IterationOutcome out = Iterate({a_, mb_, mc_}, 1, 2, 3);
  ASSERT_NE(out.rule, nullptr);
  GObj* image = ImageOf(out, mb_);
  const std::vector<PointD> samples = Samples(image);
  ASSERT_EQ(samples.size(), 14u);
  // Sample 0: A took AB's midpoint; sample 7: at level 0 the second map
  // starts again from A at the origin (A takes AC's midpoint (0, 80)).
  EXPECT_TRUE(SamePoint(samples[0], {120, 0}));
  EXPECT_TRUE(SamePoint(samples[1], {140, 0}));
  EXPECT_TRUE(SamePoint(samples[7], {80, 40}));
  // Under the first map of level 0, the second map of level 1 starts from
  // A = (80, 0) too: A takes the midpoint of (80, 0) and C.
  EXPECT_TRUE(SamePoint(samples[4], {100, 40}));
  EXPECT_TRUE(before == StatesOf({a_, b_, c_, mb_, mc_}));
  Iteration_Destroy(out.rule);
}

// A map whose images are (C, A) for pre-images (A, B) shifts A into B: B
// must take A's state from before the step.
TEST_F(IterationWalkTest, ShiftingMapsReadTheImagesBeforeAnyIsAssigned) {
  struct Case {
    const char* name;
    bool shift;
    PointD expected;
  };
  for (const Case& c : {Case{"images (C, A)", true, {25, 0}}, Case{"images (B, C)", false, {75, 0}}}) {
    SCOPED_TRACE(c.name);
    GObj* a = FreePoint(0, 0);
    GObj* b = FreePoint(100, 0);
    GObj* mid = Mid(a, b);
    const IterationOutcome out = c.shift ? Iterate({a, b, mid, a}, 2, 1, 1) : Iterate({a, b, b, mid}, 2, 1, 1);
    ASSERT_NE(out.rule, nullptr);
    const std::vector<PointD> samples = Samples(ImageOf(out, mid));
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_TRUE(SamePoint(samples[0], c.expected));
    EXPECT_TRUE(SamePoint(PointPosition(a), {0, 0}));
    EXPECT_TRUE(SamePoint(PointPosition(b), {100, 0}));
    Iteration_Destroy(out.rule);
  }
}

TEST_F(IterationWalkTest, FinalOnlyVisitsTheLastLevel) {
  Build();
  struct Case {
    uint32_t maps;
    uint32_t depth;
    std::vector<size_t> expected;
  };
  const Case cases[] = {
      {1, 5, {4}},
      {2, 3, {2, 3, 5, 6, 9, 10, 12, 13}},
      {2, 1, {0, 1}},
      {3, 2, {1, 2, 3, 5, 6, 7, 9, 10, 11}},
  };
  GObj* d = FreePoint(160, 160);
  GObj* md = Mid(a_, d);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maps * 100 + c.depth);
    std::vector<GObj*> mapping = {a_, mb_, mc_, md};
    mapping.resize(c.maps + 1);
    const IterationOutcome out = Iterate(mapping, 1, c.maps, c.depth, true, true);
    ASSERT_NE(out.rule, nullptr);
    EXPECT_EQ(Visited(ImageOf(out, mb_)), c.expected);
    IterationRule_SetProperty(out.rule, kIterationFinalOnly, 0);
    EXPECT_EQ(Visited(ImageOf(out, mb_)).size(), IterationRuleOf(out.rule)->generatedCount);
    Iteration_Destroy(out.rule);
  }
}

TEST_F(IterationWalkTest, ImagesAreNotHitBeforeTheyTakeTheWalksSamples) {
  Build();
  const IterationOutcome out = Iterate({a_, mb_}, 1, 1, 3);
  ASSERT_NE(out.rule, nullptr);
  GObj* image = ImageOf(out, mb_);
  EXPECT_EQ(HitTestAt(image, 140, 0), 1);
  RecomputeObject(out.rule, nullptr, false);
  EXPECT_EQ(HitTestAt(image, 140, 0), 0) << "pending after the rule's walk";
  RecomputeObject(image, nullptr, false);
  EXPECT_EQ(HitTestAt(image, 140, 0), 1);
  EXPECT_EQ(HitTestAt(image, 130, 0), 0);
  Iteration_Destroy(out.rule);
}

TEST_F(IterationWalkTest, RandomPositionsReplayFromTheRulesSeed) {
  GObj* centre = FreePoint(200, 200);
  GObj* rim = FreePoint(300, 200);
  GObj* circle = Circle(centre, rim);
  GObj* p = OnPath(circle, 0.1);
  GObj* q = OnPath(circle, 0.3);
  GObj* mid = Mid(p, q);
  IterationRequest request;
  request.mapping = {p, q};
  request.n = 1;
  request.m = 1;
  request.depth = 4;
  request.random = true;
  request.preview = true;
  const std::vector<ObjectState> before = StatesOf({p, q, mid});
  const IterationOutcome out = Iteration_Create(request);
  ASSERT_NE(out.rule, nullptr);
  EXPECT_TRUE(out.imagesOnPaths);
  ASSERT_NE(IterationRuleOf(out.rule)->savedPositions, nullptr);
  GObj* image = ImageOf(out, mid);
  const std::vector<PointD> first = Samples(image);
  const uint32_t seed = Random_GetSeed();
  RecomputeDependents(out.rule);
  EXPECT_EQ(Random_GetSeed(), seed) << "the shared generator's seed is put back";
  EXPECT_TRUE(SamePoints(Samples(image), first)) << "the same positions from the same seed";
  EXPECT_TRUE(before == StatesOf({p, q, mid}));
  // A new seed moves the images elsewhere.
  IterationRule_SetProperty(out.rule, kIterationSeed, 777);
  EXPECT_FALSE(SamePoints(Samples(image), first));
  EXPECT_TRUE(before == StatesOf({p, q, mid}));
  Iteration_Destroy(out.rule);
}

// The walk state cannot be had: nothing is sampled, and the sampling depth
// and the shared generator's seed are as before.
TEST_F(IterationWalkTest, AFailedWalkStateLeavesNothingChanged) {
  GObj* centre = FreePoint(200, 200);
  GObj* circle = Circle(centre, FreePoint(300, 200));
  GObj* p = OnPath(circle, 0.1);
  GObj* q = OnPath(circle, 0.3);
  GObj* mid = Mid(p, q);
  IterationRequest request;
  request.mapping = {p, q};
  request.n = 1;
  request.m = 1;
  request.depth = 4;
  request.random = true;
  request.preview = true;
  const IterationOutcome out = Iteration_Create(request);
  ASSERT_NE(out.rule, nullptr);
  const std::vector<ObjectState> before = StatesOf({p, q, mid});
  const uint32_t seed = Random_GetSeed();
  IterationWalk_FailAllocationsForTesting(true);
  RecomputeDependents(out.rule);
  IterationWalk_FailAllocationsForTesting(false);
  EXPECT_EQ(out.rule->defined, 0);
  EXPECT_EQ(SamplingDepth(), 0);
  EXPECT_EQ(Random_GetSeed(), seed);
  EXPECT_TRUE(before == StatesOf({p, q, mid}));
  Iteration_Destroy(out.rule);
}

TEST_F(IterationWalkTest, TheFinalIterationPrunesItsChainAndIsOneUndoStep) {
  Build();
  GObj* hidden = Circle(a_, c_);
  SetObjectHidden(hidden, kObjectHiddenByUser, false);
  const IterationOutcome out = Iterate({a_, mb_}, 1, 1, 3, false);
  ASSERT_NE(out.rule, nullptr);
  for (size_t i = 0; i < PointerList_Count(out.rule->parents); ++i) {
    EXPECT_NE(PointerList_At(out.rule->parents, i), hidden) << "a hidden object no image needs";
  }
  ASSERT_EQ(UndoOrRedo(true), 0);
  for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
    EXPECT_NE(o->kind, kIterationRuleKind);
    EXPECT_NE(o->kind, kIteratedImageKind);
  }
  ASSERT_EQ(UndoOrRedo(false), 0);
  size_t images = 0;
  for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) images += o->kind == kIteratedImageKind ? 1 : 0;
  EXPECT_EQ(images, 4u);
}

TEST_F(IterationWalkTest, NothingToIterateMakesNoRule) {
  GObj* a = FreePoint(0, 0);
  GObj* m = Mid(a, FreePoint(160, 0));
  for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
    if (o != a) SetObjectHidden(o, kObjectHiddenByUser, false);
  }
  IterationRequest request;
  request.mapping = {a, m};
  request.n = 1;
  request.m = 1;
  request.preview = true;
  const IterationOutcome out = Iteration_Create(request);
  EXPECT_EQ(out.rule, nullptr);
  for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) EXPECT_NE(o->kind, kIterationRuleKind);
}

}  // namespace
}  // namespace vgp::testing
