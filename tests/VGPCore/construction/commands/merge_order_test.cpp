// Construction-order moves for merges: renumbering, moving objects behind their latest parent, and the refresh list.

#include "VGPCore/construction/graph/construction_order_moves.h"

#include <gtest/gtest.h>

#include "VGPCore/construction/names_fixture.h"

namespace vgp::testing {
namespace {

using MergeOrderTest = NamesTest;

// Reads the stored indexes in list order, so 0, 1, 2, 3 means that each index matches its object's
// place.
std::vector<int32_t> Indexes(const std::vector<GObj*>& order) {
  std::vector<int32_t> out;
  for (GObj* o : order) out.push_back(o->constructionIndex);
  return out;
}

TEST_F(MergeOrderTest, MovingAnObjectRenumbersTheOrder) {
  GObj* a = Point();
  GObj* b = Point();
  GObj* c = Point();
  GObj* d = Point();
  MoveObjectAfter(a, c);
  EXPECT_EQ(Order(), (std::vector<GObj*>{b, c, a, d}));
  EXPECT_EQ(Indexes(Order()), (std::vector<int32_t>{0, 1, 2, 3}));
  // Moves the last object forward, which leaves a at the end; the sketch's lastObject must follow,
  // as checked below.
  MoveObjectAfter(d, b);
  EXPECT_EQ(Order(), (std::vector<GObj*>{b, d, c, a}));
  EXPECT_EQ(Indexes(Order()), (std::vector<int32_t>{0, 1, 2, 3}));
  // Moving an object behind itself must change nothing.
  MoveObjectAfter(a, a);
  EXPECT_EQ(Order(), (std::vector<GObj*>{b, d, c, a}));
  EXPECT_EQ(sketch_->lastObject, a);
}

TEST_F(MergeOrderTest, ObjectsMoveBehindTheirLatestParentAndTakeTheirChildren) {
  GObj* a = Point();
  GObj* b = Point();
  GObj* m = Midpoint(a, b);
  GObj* n = Midpoint(m, a);
  GObj* late = Point();
  RenumberConstructionOrder();
  // Already behind both parents, so there is nothing to move and the answer is false.
  EXPECT_FALSE(MoveBehindLatestParent(m));
  // Tie the midpoint to a point that comes after it, as a merge would.
  PointerList_Remove(b->children, m, false);
  size_t count = 0;
  ListItem* items = PointerList_Items(m->parents, &count);
  // Slot 1 held b. The parent list and the children lists of b and late must change together, or
  // the links would disagree.
  items[1] = late;
  ASSERT_TRUE(PointerList_Append(&late->children, m));
  EXPECT_TRUE(MoveBehindLatestParent(m));
  // Moving m alone gives a, b, n, late, m, with n ahead of its parent; this step brings n behind
  // m.
  ReorderChildrenAfter(m);
  EXPECT_EQ(Order(), (std::vector<GObj*>{a, b, late, m, n}));
  // The link runs through m: n reaches late but no longer b, and never the other way round.
  EXPECT_TRUE(IsAncestor(n, late));
  EXPECT_FALSE(IsAncestor(n, b));
  EXPECT_FALSE(IsAncestor(late, n));
}

}  // namespace
}  // namespace vgp::testing
