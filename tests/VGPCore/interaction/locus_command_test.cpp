// The Locus command through the command table: the item's state after the
// deferred test of the selection, and the locus it makes as one undo step.

#include "VGPCore/interaction/locus_command.h"
#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/interaction/command_execution.h"
#include "VGPCore/interaction/command_predicates.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "interaction_fixture.h"

namespace vgp::testing {
namespace {

int g_menu = 0;

class LocusCommandTest : public InteractionTest {
 protected:
  void SetUp() override {
    InteractionTest::SetUp();
    ASSERT_TRUE(ReserveMenuItemBindings(4));
    saved_ = GlobalPreferences();
    GlobalPreferences().locusSamples = 100;
    GlobalPreferences().maximumSamples = 250'000;
    centre_ = Point(300, 200);
    circle_ = Circle(centre_, Point(400, 200));
    driver_ = OnPath(circle_, 0.3);
    fixed_ = Point(100, 200);
    middle_ = Build(kMidpointRow, {Segment(fixed_, driver_)});
  }
  void TearDown() override {
    GlobalPreferences() = saved_;
    InteractionTest::TearDown();
  }
  static uint16_t Bind(int32_t row) {
    const int32_t slot = BindMenuItem(MenuItemRef{kBoundMenuItem, &g_menu, 0}, row);
    EXPECT_GE(slot, 0);
    return static_cast<uint16_t>(slot);
  }
  // Brings the bound items up to date as the idle passes would.
  static void Settle() {
    MarkCommandGroupDirty(1);
    while (RunCommandStateTask()) {
    }
    while (IdleTask_RunDue()) {
    }
  }
  static size_t Loci(const Sketch* sketch) {
    size_t n = 0;
    for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) n += o->kind == kPointArrayKind;
    return n;
  }
  PreferencesRecord saved_;
  GObj* centre_ = nullptr;
  GObj* circle_ = nullptr;
  GObj* driver_ = nullptr;
  GObj* fixed_ = nullptr;
  GObj* middle_ = nullptr;
};

// A point on a circle and a point that depends on it make a locus; the
// dependent point with an unrelated point does not.
TEST_F(LocusCommandTest, TheItemIsAvailableOnlyForADriverAndAPointItMoves) {
  const uint16_t item = Bind(kLocusCommandRow);
  Select({driver_, middle_});
  Settle();
  EXPECT_EQ(BoundItem(item)->enabled, 1u);
  EXPECT_EQ(BoundItem(item)->display, kLocusItemText);
  const LocusSelection found = FindLocusSelection();
  EXPECT_EQ(found.driver, driver_);
  EXPECT_EQ(found.traced, middle_);
  EXPECT_EQ(found.path, circle_);

  Select({middle_, Point(10, 10)});
  Settle();
  EXPECT_EQ(BoundItem(item)->enabled, 0u);
  EXPECT_EQ(BoundItem(item)->display, kLocusItemText);
  EXPECT_EQ(FindLocusSelection().driver, nullptr);
}

// With three or more objects the path is one of the selected objects, and
// must not depend on the driver.
TEST_F(LocusCommandTest, OfSeveralSelectedObjectsThePathIsTheSelectedOne) {
  GObj* a = Point(0, 300);
  GObj* b = Point(200, 300);
  GObj* track = Segment(a, b);
  Select({driver_, middle_, track});
  LocusSelection found = FindLocusSelection();
  EXPECT_EQ(found.driver, driver_);
  EXPECT_EQ(found.path, track);
  GObj* dependent = Segment(driver_, a);
  Select({driver_, middle_, dependent});
  found = FindLocusSelection();
  EXPECT_EQ(found.driver, nullptr);
  EXPECT_TRUE(found.pointDriver);
}

TEST_F(LocusCommandTest, TheCommandMakesTheLocusAsOneUndoStep) {
  Bind(kLocusCommandRow);
  Select({driver_, middle_});
  Settle();
  ASSERT_TRUE(ExecuteCommandRow(kLocusCommandRow));
  ASSERT_EQ(Loci(sketch_), 1u);
  GObj* locus = sketch_->selectionHead;
  ASSERT_NE(locus, nullptr);
  EXPECT_EQ(locus->kind, kPointArrayKind);
  EXPECT_EQ(locus->nextSelected, nullptr);
  EXPECT_EQ(locus->defined, 1);
  EXPECT_EQ(PointArrayOf(locus)->sampleCount, 100);
  EXPECT_EQ(PointerList_At(locus->parents, 0), middle_);
  ASSERT_EQ(UndoRedoRepeatedly(0), 0);
  EXPECT_EQ(Loci(sketch_), 0u);
  ASSERT_EQ(UndoRedoRepeatedly(kUndoCommandRedo), 0);
  EXPECT_EQ(Loci(sketch_), 1u);
}

TEST_F(LocusCommandTest, WithoutAPairTheCommandShowsTheLocusError) {
  Select({middle_, Point(10, 10)});
  const size_t before = host_.calls.size();
  Command_Locus(0);
  EXPECT_EQ(Loci(sketch_), 0u);
  ASSERT_EQ(host_.calls.size(), before + 1);
  EXPECT_EQ(host_.calls.back().rfind("ShowErrorMessage", 0), 0u) << host_.calls.back();
}

}  // namespace
}  // namespace vgp::testing
