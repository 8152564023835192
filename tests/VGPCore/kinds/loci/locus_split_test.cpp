// Splitting an object of a locus's chain from its definition: the locus's
// chain is collected again in construction order, without the object that
// no longer follows the driver, and undo brings the old chain back.

#include "VGPCore/construction/commands/merge_split.h"
#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/kinds/loci/locus_fixture.h"

namespace vgp::testing {
namespace {

class LocusSplitTest : public LocusTest {
 protected:
  void SetUp() override {
    LocusTest::SetUp();
    saved_ = GlobalPreferences();
    GlobalPreferences().locusSamples = 60;
    GlobalPreferences().maximumSamples = 250'000;
  }
  void TearDown() override {
    GlobalPreferences() = saved_;
    LocusTest::TearDown();
  }
  static std::vector<GObj*> Parents(const GObj* object) {
    std::vector<GObj*> out;
    for (size_t i = 0; i < PointerList_Count(object->parents); ++i) {
      out.push_back(static_cast<GObj*>(PointerList_At(object->parents, i)));
    }
    return out;
  }
  PreferencesRecord saved_;
};

TEST_F(LocusSplitTest, AChainObjectSplitFromItsPathLeavesTheChain) {
  GObj* circle = Circle(FreePoint(300, 200), FreePoint(400, 200));
  GObj* driver = OnPath(circle, 0.3);
  GObj* a = FreePoint(100, 200);
  GObj* spoke = Segment(driver, a);
  GObj* rider = OnPath(spoke, 0.25);
  GObj* middle = Build(kMidpointRow, {spoke});
  GObj* traced = Mid(middle, rider);
  GObj* span = static_cast<GObj*>(PointerList_At(traced->parents, 0));
  GObj* locus = Locus(circle, traced, driver);
  ASSERT_NE(locus, nullptr);
  const std::vector<GObj*> before = Parents(locus);
  ASSERT_EQ(before, (std::vector<GObj*>{traced, circle, driver, spoke, rider, middle, span, traced}));

  Selection_Clear();
  Selection_Add(rider);
  ASSERT_EQ(Command_Split(kSplitFromDefinition), 0);
  ASSERT_EQ(rider->constraint, kFreeRow);
  EXPECT_EQ(Parents(locus), (std::vector<GObj*>{traced, circle, driver, spoke, middle, span, traced}));
  // The rider stays put: the locus is the half-size circle about the middle
  // of (200, 200) and the rider's new place.
  const PointD fixed = PointPosition(rider);
  ASSERT_EQ(locus->defined, 1);
  for (const PointLocusSample& s : PointSamples(locus)) {
    ASSERT_NE(s.state, kSampleUndefined);
    EXPECT_NEAR(std::hypot(s.x - (200 + fixed.x) / 2, s.y - (200 + fixed.y) / 2), 25, 1e-9);
  }
  const std::vector<ObjectState> chain = ChainStates(locus);
  Resample(locus);
  EXPECT_TRUE(ChainRestored(chain, locus));

  ASSERT_EQ(UndoRedoRepeatedly(0), 0);
  EXPECT_EQ(rider->constraint, kPointOnPathRow);
  EXPECT_EQ(Parents(locus), before);
  ASSERT_EQ(UndoRedoRepeatedly(kUndoCommandRedo), 0);
  EXPECT_EQ(Parents(locus), (std::vector<GObj*>{traced, circle, driver, spoke, middle, span, traced}));
}

// Splitting the driver itself from its path leaves the chain as it is: the
// locus is still driven along the same path.
TEST_F(LocusSplitTest, TheDriverSplitFromItsPathKeepsTheChain) {
  GObj* circle = Circle(FreePoint(300, 200), FreePoint(400, 200));
  GObj* driver = OnPath(circle, 0.3);
  GObj* traced = Mid(driver, FreePoint(100, 200));
  GObj* locus = Locus(circle, traced, driver);
  ASSERT_NE(locus, nullptr);
  const std::vector<GObj*> before = Parents(locus);
  Selection_Clear();
  Selection_Add(driver);
  ASSERT_EQ(Command_Split(kSplitFromDefinition), 0);
  EXPECT_EQ(Parents(locus), before);
  EXPECT_EQ(locus->defined, 1);
}

}  // namespace
}  // namespace vgp::testing
