// Recomputing every object in construction order and the dirty areas it leaves, with and without the old bounds.

#include <gtest/gtest.h>

#include <vector>

#include "VGPCore/construction/construction_fixture.h"
#include "VGPCore/construction/graph/recompute.h"

namespace vgp::testing {
namespace {

// Points are one pixel: a point at (x, y) has the bounds {x, y, x, y}.
class RecomputeAllTest : public ConstructionTest {
 protected:
  void SetUp() override {
    ConstructionTest::SetUp();
    a_ = FreePoint(10, 10);
    b_ = FreePoint(30, 40);
    m_ = Midpoint(a_, b_);
    n_ = Midpoint(m_, b_);
    ASSERT_NE(n_, nullptr);
    // The parent moves without its dependents following.
    MovePoint(a_, 210, 240);
    sketch_->dirtyRect = kEmptyRect16;
  }
  GObj* a_ = nullptr;
  GObj* b_ = nullptr;
  GObj* m_ = nullptr;
  GObj* n_ = nullptr;
};

TEST_F(RecomputeAllTest, EveryObjectIsRecomputedInConstructionOrderAndItsNewAreaMadeDirty) {
  ASSERT_EQ(X(m_), 20);
  ASSERT_EQ(X(n_), 25);
  GObj* const all[] = {a_, b_, m_, n_};
  int32_t before[4];
  for (size_t i = 0; i < 4; ++i) before[i] = all[i]->recomputeCount;
  RecomputeAllObjects(false);
  EXPECT_EQ(X(m_), 120);
  EXPECT_EQ(Y(m_), 140);
  // n is recomputed after m, from m's new place.
  EXPECT_EQ(X(n_), 75);
  EXPECT_EQ(Y(n_), 90);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(all[i]->recomputeCount, before[i] + 1);
  // The old places of m (20, 25) and n (25, 33) are left out.
  EXPECT_EQ(sketch_->dirtyRect, (Rect16{30, 40, 210, 240}));
}

TEST_F(RecomputeAllTest, WithTheOldBoundsTheAreasBeforeTheRecomputeAreDirtyToo) {
  RecomputeAllObjects(true);
  EXPECT_EQ(sketch_->dirtyRect, (Rect16{20, 25, 210, 240}));
}

TEST_F(RecomputeAllTest, HiddenObjectsAreRecomputedButAddNoArea) {
  b_->visibility = kObjectHiddenByUser;
  MovePoint(b_, 1000, 1000);
  RecomputeAllObjects(true);
  EXPECT_EQ(X(m_), 605);
  EXPECT_EQ(sketch_->dirtyRect, (Rect16{20, 25, 803, 810}));

  sketch_->dirtyRect = kEmptyRect16;
  for (GObj* o : {a_, m_, n_}) o->visibility = kObjectHiddenByUser;
  RecomputeAllObjects(true);
  EXPECT_TRUE(RectIsEmpty(sketch_->dirtyRect));
}

// A drag's pass, with the plain services: the area of each shown member
// before and after its recompute is made dirty, the start's too.
TEST_F(RecomputeAllTest, ADragMakesTheOldAndNewAreasOfEveryShownMemberDirty) {
  struct Case {
    const char* what;
    std::vector<GObj*> hidden;
    Rect16 dirty;  // kEmptyRect16 when nothing is
  };
  // a moves to (210, 240); m goes from (20, 25) to (120, 140), n from
  // (25, 33) to (75, 90); b is no member.
  const Case cases[] = {
      {"all shown", {}, Rect16{20, 25, 210, 240}},
      {"m hidden", {m_}, Rect16{25, 33, 210, 240}},
      {"a and m hidden", {a_, m_}, Rect16{25, 33, 75, 90}},
      {"all hidden", {a_, m_, n_}, kEmptyRect16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (GObj* o : {a_, m_, n_}) o->visibility = kObjectShown;
    MovePoint(a_, 10, 10);
    RecomputeDependents(a_);
    ASSERT_EQ(Y(n_), 32.5);
    for (GObj* o : c.hidden) o->visibility = kObjectHiddenByUser;
    MovePoint(a_, 210, 240);
    sketch_->dirtyRect = kEmptyRect16;
    EXPECT_EQ(RecomputeDependents(a_), 3u);
    EXPECT_EQ(X(m_), 120);
    EXPECT_EQ(Y(n_), 90);
    EXPECT_EQ(sketch_->dirtyRect, c.dirty);
  }
}

}  // namespace
}  // namespace vgp::testing
