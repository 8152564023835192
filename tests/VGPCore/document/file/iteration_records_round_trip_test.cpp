// Iterations written and read back: the rule's class data record 2314 and
// its parents, and iterated images that sample again on their first recompute.

#include <gtest/gtest.h>

#include "VGPCore/document/file/object_records_fixture.h"
#include "VGPCore/kinds/iteration/iterated_image.h"
#include "VGPCore/kinds/iteration/iteration_create.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"
#include "VGPCore/values/expressions/expression_token.h"
#include "VGPCore/values/objects/value_kinds.h"
#include "VGPCore/values/objects/value_sketch_fixture.h"

namespace vgp::testing {
namespace {

// Builds an iteration in a sketch, writes its objects in the current save format, reads them back
// and compares the rule and its images with what was made. One test iterates a point under two
// maps and also demands the same bytes from a second write; the other iterates a point together
// with a parameter, for which its fixture registers the value kinds first. What is compared from
// the made rule is taken before the reading, because reading brings in another sketch with its own
// lists.
class IterationRecordsRoundTrip : public ObjectRecordsTest {};

TEST_F(IterationRecordsRoundTrip, RuleAndImagesComeBackAndWriteTheSameBytes) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(160, 0);
  GObj* c = FreePoint(0, 160);
  GObj* mb = Build(kMidpointRow, {Segment(a, b)});
  GObj* mc = Build(kMidpointRow, {Segment(a, c)});
  IterationRequest request;
  // The mapping lists the n pre-images first and then their images, n for each of the m maps: here
  // 1 + 1 * 2 = 3 entries, with a going to mb under one map and to mc under the other.
  request.mapping = {a, mb, mc};
  request.n = 1;
  request.m = 2;
  request.depth = 4;
  request.finalOnly = true;
  const IterationOutcome made = Iteration_Create(request);
  ASSERT_NE(made.rule, nullptr);
  // Copied by value, so the comparison below does not depend on the made rule once the second
  // sketch has been read.
  const IterationRuleObject before = *IterationRuleOf(made.rule);
  // The lists live in each sketch's own arena: counted while this one is current.
  const size_t parentCount = PointerList_Count(made.rule->parents);
  const FormatDescriptor format = Format(kSaveCurrent);
  const Written first = WriteAll(format);
  for (int32_t result : first.results) EXPECT_EQ(result, kResultOk);
  const Read back = ReadAll(first.bytes, format, first.count);
  ASSERT_EQ(back.result, kResultOk);
  GObj* rule = nullptr;
  std::vector<GObj*> images;
  for (GObj* o : ObjectsOf(back.sketch)) {
    if (o->kind == kIterationRuleKind) rule = o;
    if (o->kind == kIteratedImageKind) images.push_back(o);
  }
  ASSERT_NE(rule, nullptr);
  const IterationRuleObject& r = *IterationRuleOf(rule);
  EXPECT_EQ(r.preImageCount, before.preImageCount);
  EXPECT_EQ(r.mapCount, before.mapCount);
  EXPECT_EQ(r.depth, before.depth);
  EXPECT_EQ(r.finalOnly, 1u);
  EXPECT_EQ(r.seed, before.seed);
  EXPECT_EQ(PointerList_Count(rule->parents), parentCount);
  ASSERT_EQ(images.size(), made.children.size());
  // Recomputed once read, the images hold the depth's 2 + 4 + 8 + 16 samples.
  RecomputeAllObjects(false);
  // Two maps give 2 samples at the first depth and double them at each further one, so depth 4
  // needs room for 30, even though finalOnly is set.
  for (GObj* image : images) {
    EXPECT_EQ(IteratedImageOf(image)->capacity, 30u);
    EXPECT_EQ(image->defined, 1);
  }
  // The images have been sampled since the first write, so equal bytes also show that recomputing
  // leaves no trace in the records.
  const Written second = WriteAll(format);
  EXPECT_EQ(second.bytes, first.bytes);
}

// A rule takes each parent by what it is: a point pre-image to a point image,
// a parameter to a value. Both come back from the file.
class IterationOverValues : public IterationRecordsRoundTrip {
 protected:
  void SetUp() override {
    IterationRecordsRoundTrip::SetUp();
    RegisterValueKinds();
  }
  // The base teardown runs while the value kinds are still registered; their routines go only
  // after it.
  void TearDown() override {
    IterationRecordsRoundTrip::TearDown();
    RemoveValueKindRoutines();
  }
};

TEST_F(IterationOverValues, ARuleOverAPointAndAParameterComesBack) {
  GObj* a = FreePoint(0, 0);
  GObj* mb = Build(kMidpointRow, {Segment(a, FreePoint(160, 0))});
  ValueObjectParams free;
  free.tokens = {1};
  uint16_t flags = 0;
  GObj* t = CreateFreeValueObject(&free, &flags);
  ASSERT_NE(t, nullptr);
  RecomputeObject(t, nullptr, false);
  ValueObjectParams same;
  // The one token refers to parent 0, which is t, so next is a calculation equal to t and can
  // serve as its image.
  same.tokens = {token::Make(token::kParentValue, 0)};
  GObj* next = CreateConstrainedObject(0, ConstraintRow{kCalculationRow}, List({t}), &same, 0, true, false, &flags);
  ASSERT_NE(next, nullptr);
  RecomputeObject(next, nullptr, false);
  IterationRequest request;
  // Two pre-images, a and t, then their images under the single map, mb and next: 2 + 2 * 1 = 4
  // entries. Each image stands in the same position as its pre-image.
  request.mapping = {a, t, mb, next};
  request.n = 2;
  request.m = 1;
  request.depth = 3;
  const IterationOutcome made = Iteration_Create(request);
  ASSERT_NE(made.rule, nullptr);
  const size_t parentCount = PointerList_Count(made.rule->parents);
  const FormatDescriptor format = Format(kSaveCurrent);
  const Written written = WriteAll(format);
  const Read back = ReadAll(written.bytes, format, written.count);
  ASSERT_EQ(back.result, kResultOk);
  // Equal counts show that no object was dropped on the way, which a search for the rule alone
  // would miss.
  ASSERT_EQ(ObjectsOf(back.sketch).size(), written.count);
  const GObj* rule = nullptr;
  for (GObj* o : ObjectsOf(back.sketch)) {
    if (o->kind == kIterationRuleKind) rule = o;
  }
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(PointerList_Count(rule->parents), parentCount);
  EXPECT_EQ(IterationRuleOf(rule)->preImageCount, 2);
}

}  // namespace
}  // namespace vgp::testing
