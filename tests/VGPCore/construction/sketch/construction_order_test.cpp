// Unlinking objects from the construction order and linking them back after their predecessor, as undo does.

#include "VGPCore/construction/sketch/construction_order.h"

#include <gtest/gtest.h>

#include <vector>

#include "VGPCore/construction/construction_fixture.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {
namespace {

class ConstructionOrderTest : public testing::ConstructionTest {
 protected:
  // The category list is a ring, so the walk ends on coming back to its first member. The size
  // limit ends it after 17 members if a wrong link never leads back there.
  std::vector<GObj*> PointCategory() const {
    std::vector<GObj*> members;
    GObj* first = sketch_->categoryLists[kPointCategory];
    if (!first) return members;
    GObj* o = first;
    do {
      members.push_back(o);
      o = o->nextInCategory;
    } while (o != first && members.size() <= 16);
    return members;
  }
  static constexpr int kPointCategory = 11;
};

// Out of the lists at the start, in the middle and at the end, and back in
// after the same predecessor, as undo puts a deleted object back.
TEST_F(ConstructionOrderTest, UnlinkingKeepsTheEndsOfTheOrderAndLinkingAfterThePredecessorRestoresIt) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(1, 1);
  GObj* c = FreePoint(2, 2);
  // With only b hidden, the hidden count must drop to 0 when b is taken out and stay 1 for a and
  // c.
  SetObjectHidden(b, kObjectHiddenByUser, false);
  ASSERT_EQ(sketch_->hiddenCount, 1);
  const std::vector<GObj*> all{a, b, c};
  const std::vector<GObj*> category = PointCategory();
  ASSERT_EQ(category.size(), 3u);

  struct Case {
    GObj* object;
    std::vector<GObj*> left;
    int32_t hiddenLeft;
  };
  const Case cases[] = {
      {a, {b, c}, 1},
      {b, {a, c}, 0},
      {c, {a, b}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.object == a ? "first" : k.object == b ? "middle, hidden" : "last");
    // Read before unlinking, which overwrites it with kNoLink. For a it is null, as nothing comes
    // before the first object.
    GObj* predecessor = k.object->previousInOrder;
    UnlinkFromSketchLists(sketch_, k.object);
    EXPECT_EQ(Order(), k.left);
    EXPECT_EQ(sketch_->firstObject, k.left.front());
    EXPECT_EQ(sketch_->lastObject, k.left.back());
    EXPECT_EQ(sketch_->firstObject->previousInOrder, nullptr);
    EXPECT_EQ(sketch_->lastObject->nextInOrder, nullptr);
    // Two objects remain, so they must be direct neighbours: with b out, a leads to c and c back
    // to a.
    EXPECT_EQ(k.left.front()->nextInOrder, k.left.back());
    EXPECT_EQ(k.left.back()->previousInOrder, k.left.front());
    EXPECT_FALSE(IsLinked(k.object));
    // Compared with kNoLink, not with the null that the linked objects at the ends carry.
    EXPECT_EQ(k.object->previousInOrder, kNoLink);
    EXPECT_EQ(k.object->nextInCategory, kNoLink);
    EXPECT_EQ(PointCategory().size(), 2u);
    EXPECT_EQ(sketch_->hiddenCount, k.hiddenLeft);

    // Also puts the lists back to a, b, c for the next case.
    LinkObjectIntoSketch(k.object, predecessor);
    EXPECT_EQ(Order(), all);
    EXPECT_EQ(sketch_->firstObject, a);
    EXPECT_EQ(sketch_->lastObject, c);
    // In the middle case this link pointed to a while b was out, and has to move back to b.
    EXPECT_EQ(c->previousInOrder, b);
    EXPECT_EQ(PointCategory().size(), 3u);
    EXPECT_EQ(sketch_->hiddenCount, 1);
  }
}

TEST_F(ConstructionOrderTest, UnlinkingTheOnlyObjectEmptiesTheSketch) {
  GObj* a = FreePoint(0, 0);
  UnlinkFromSketchLists(sketch_, a);
  EXPECT_EQ(sketch_->firstObject, nullptr);
  EXPECT_EQ(sketch_->lastObject, nullptr);
  EXPECT_EQ(sketch_->categoryLists[kPointCategory], nullptr);
  // The loop above passes null as the predecessor of the first object; here it is kNoLink, and in
  // the empty sketch the object must become first, last and head of its category.
  LinkObjectIntoSketch(a, kNoLink);
  EXPECT_EQ(Order(), std::vector<GObj*>{a});
  EXPECT_EQ(sketch_->lastObject, a);
  EXPECT_EQ(sketch_->categoryLists[kPointCategory], a);
}

}  // namespace
}  // namespace vgp
