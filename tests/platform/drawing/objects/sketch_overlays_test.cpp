// The overlay list: drawn last linked first, only over its own sketch, safe
// against linking twice, and an unlinked record no longer drawn.

#include "platform/drawing/objects/sketch_overlays.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/drawing/objects/drawn_sketch_fixture.h"

namespace vgp {
namespace {

std::vector<int> g_drawn;

void RecordDraw(const SketchOverlay& overlay, GraphicsPort&) {
  g_drawn.push_back(*static_cast<const int*>(overlay.data));
}

class SketchOverlaysTest : public testing::DrawnSketchTest {
 protected:
  void SetUp() override {
    testing::DrawnSketchTest::SetUp();
    g_drawn.clear();
    // The fixture's sketch exists only from here on.
    first_.sketch = CurrentSketch();
    second_.sketch = CurrentSketch();
  }
  void TearDown() override {
    for (SketchOverlay* overlay : {&first_, &second_, &elsewhere_}) UnlinkSketchOverlay(*overlay);
    testing::DrawnSketchTest::TearDown();
  }
  std::vector<int> Drawn() {
    g_drawn.clear();
    DispatchSketchOverlays(CurrentSketch(), port_);
    return g_drawn;
  }
  const int one_ = 1, two_ = 2, three_ = 3;
  Sketch other_{};
  SketchOverlay first_{&RecordDraw, nullptr, nullptr, &one_};
  SketchOverlay second_{&RecordDraw, nullptr, nullptr, &two_};
  SketchOverlay elsewhere_{&RecordDraw, nullptr, &other_, &three_};
};

TEST_F(SketchOverlaysTest, TheLastLinkedIsDrawnFirstAndOnlyOverItsOwnSketch) {
  LinkSketchOverlay(first_);
  LinkSketchOverlay(elsewhere_);
  LinkSketchOverlay(second_);
  EXPECT_EQ(Drawn(), (std::vector<int>{2, 1}));
  g_drawn.clear();
  DispatchSketchOverlays(&other_, port_);
  EXPECT_EQ(g_drawn, (std::vector<int>{3}));
}

TEST_F(SketchOverlaysTest, LinkingTwiceKeepsOneEntryAndUnlinkingStopsTheDrawing) {
  LinkSketchOverlay(first_);
  LinkSketchOverlay(second_);
  LinkSketchOverlay(first_);
  EXPECT_EQ(Drawn(), (std::vector<int>{2, 1}));
  UnlinkSketchOverlay(second_);
  EXPECT_FALSE(SketchOverlayLinked(second_));
  EXPECT_TRUE(SketchOverlayLinked(first_));
  EXPECT_EQ(Drawn(), (std::vector<int>{1}));
  UnlinkSketchOverlay(second_);  // not linked: nothing happens
  UnlinkSketchOverlay(first_);
  EXPECT_TRUE(Drawn().empty());
}

}  // namespace
}  // namespace vgp
