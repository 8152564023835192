// The end of a scaled pass against the footprints taken before it: what
// came back as it was is not repainted, what moved or grew is repainted
// where it was and where it is, and a sketch whose objects changed in
// between is repainted whole.

#include "VGPCore/interaction/printing/screen_footprints.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/interaction/printing/print_page_layout.h"
#include "VGPCore/interaction/printing/print_scaling.h"
#include "platform/drawing/objects/drawn_sketch_fixture.h"

namespace vgp {
namespace {

// A point's bounds have no width: an area made dirty takes in its sides.
bool Covers(const Rect16& area, int x, int y) {
  return x >= area.left && x <= area.right && y >= area.top && y <= area.bottom;
}

class ScreenFootprintsTest : public testing::DrawnSketchTest {
 protected:
  void SetUp() override {
    DrawnSketchTest::SetUp();
    a_ = FreePoint(40, 40);
    b_ = FreePoint(300, 200);
    far_ = FreePoint(700, 500);
    NothingDirty();
  }
  Sketch* Page() const { return CurrentSketch(); }
  void NothingDirty() const { SetDirtyArea(Page(), kEmptyRect16); }

  GObj* a_ = nullptr;
  GObj* b_ = nullptr;
  GObj* far_ = nullptr;
};

TEST_F(ScreenFootprintsTest, APassAtTwiceTheScaleThatLeavesTheScreenAsItWasRepaintsNothing) {
  // Laid out for the screen, as a paint leaves them.
  EndPrintScaling(Page());
  NothingDirty();
  const ScreenFootprints before(Page());
  PrintPageLayout layout;
  InitPrintPageLayout(layout);
  layout.scale = 100;
  layout.fitToPage = 0;
  layout.extentOption = 1;
  layout.deviceResolution = 2 * static_cast<int32_t>(ScreenResolutionInEffect());
  layout.pageWidth = 2000;
  layout.pageHeight = 1400;
  MeasureSketchExtent(layout.extentOption);
  BeginPrintScaling(0, layout, ScaledOutputTarget::kPicture);
  DrawPrintPage(Page(), context_, layout);
  EXPECT_FALSE(port_.calls.empty());
  EndPrintScaling(Page(), before);
  EXPECT_TRUE(RectIsEmpty(Page()->dirtyRect));
  EXPECT_TRUE(before.InvalidateChanged(Page()));
  EXPECT_TRUE(RectIsEmpty(Page()->dirtyRect));
}

TEST_F(ScreenFootprintsTest, AnObjectLaidOutOtherwiseIsRepaintedWhereItWasAndWhereItIsAlone) {
  struct Case {
    std::string what;
    std::function<void(GObj*)> change;
    int x, y;  // a place it covers afterwards
  };
  const std::vector<Case> cases = {
      {"moved",
       [](GObj* o) {
         o->bounds = Rect16{420, 260, 420, 260};
       },
       420, 260},
      {"grown",
       [](GObj* o) {
         o->bounds = Rect16{300, 200, 360, 232};
       },
       355, 228},
      {"its label measured anew", [](GObj* o) { o->labelWidth = static_cast<int16_t>(o->labelWidth + 12); }, 300, 200},
      {"its label placed anew", [](GObj* o) { o->labelPosition.x = static_cast<int16_t>(o->labelPosition.x + 5); }, 300,
       200},
      {"its label shown", [](GObj* o) { o->label.shown = 1 - o->label.shown; }, 300, 200},
      {"a drawing flag left set", [](GObj* o) { o->drawFlags = static_cast<uint8_t>(o->drawFlags ^ 1); }, 300, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScreenFootprint original = ScreenFootprint::Of(b_);
    const ScreenFootprints before(Page());
    c.change(b_);
    const ScreenFootprint changed = ScreenFootprint::Of(b_);
    ASSERT_FALSE(changed == original);
    ASSERT_TRUE(before.InvalidateChanged(Page()));
    const Rect16 dirty = Page()->dirtyRect;
    EXPECT_TRUE(Covers(dirty, 300, 200));
    EXPECT_TRUE(Covers(dirty, c.x, c.y));
    EXPECT_FALSE(Covers(dirty, 40, 40));
    EXPECT_FALSE(Covers(dirty, 700, 500));
    // The object keeps what the pass's end gave it (a shown label is
    // measured as its area is taken).
    EXPECT_EQ(b_->bounds, changed.bounds);
    EXPECT_EQ(b_->labelPosition, changed.labelPosition);
    EXPECT_EQ(b_->label.shown, changed.labelShown);
    EXPECT_EQ(b_->drawFlags, changed.drawFlags);
    original.ApplyTo(b_);
    NothingDirty();
  }
}

TEST_F(ScreenFootprintsTest, ASketchWhoseObjectsChangedInBetweenIsRepaintedWhole) {
  {
    const ScreenFootprints before(Page());
    FreePoint(500, 100);
    NothingDirty();
    EXPECT_FALSE(before.InvalidateChanged(Page()));
    EXPECT_TRUE(RectIsEmpty(Page()->dirtyRect));
    EndPrintScaling(Page(), before);
    EXPECT_EQ(Page()->dirtyRect, kWholeViewArea);
  }
  NothingDirty();
  // Taken without a sketch: nothing to compare with.
  const ScreenFootprints none(nullptr);
  EXPECT_FALSE(none.InvalidateChanged(Page()));
  EndPrintScaling(Page(), none);
  EXPECT_EQ(Page()->dirtyRect, kWholeViewArea);
}

}  // namespace
}  // namespace vgp
