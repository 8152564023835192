// The overlay list: drawn oldest first so that the newest lies on top, only
// over its own sketch (or every sketch when it names none), safe against
// linking twice, and an unlinked record no longer drawn.

#include "platform/drawing/objects/sketch_overlays.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/drawing/objects/drawn_sketch_fixture.h"

namespace vgp {
namespace {

// Each overlay's callback appends the number its data points at to this shared list, so a test
// reads the drawing order as a plain vector. The fixture's Drawn() empties the list before it
// dispatches over the current sketch. A test that dispatches over other_ itself has to clear the
// list first, or the numbers of the previous pass stay in front.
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
    // The records are members of the fixture, so none may stay linked once it is destroyed.
    // Unlinking one that was not linked does nothing, so all four go through whatever the test
    // linked.
    for (SketchOverlay* overlay : {&first_, &second_, &elsewhere_, &everywhere_}) UnlinkSketchOverlay(*overlay);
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
  const int four_ = 4;
  SketchOverlay everywhere_{&RecordDraw, nullptr, nullptr, &four_};
};

TEST_F(SketchOverlaysTest, TheLastLinkedIsDrawnLastAndOnlyOverItsOwnSketch) {
  LinkSketchOverlay(first_);
  LinkSketchOverlay(elsewhere_);
  LinkSketchOverlay(second_);
  EXPECT_EQ(Drawn(), (std::vector<int>{1, 2}));
  g_drawn.clear();
  DispatchSketchOverlays(&other_, port_);
  EXPECT_EQ(g_drawn, (std::vector<int>{3}));
}

TEST_F(SketchOverlaysTest, LinkingTwiceKeepsOneEntryAndUnlinkingStopsTheDrawing) {
  LinkSketchOverlay(first_);
  LinkSketchOverlay(second_);
  // Linking again does not move the record either: had first_ become the newest, the order would
  // be 2, 1.
  LinkSketchOverlay(first_);
  EXPECT_EQ(Drawn(), (std::vector<int>{1, 2}));
  UnlinkSketchOverlay(second_);
  EXPECT_FALSE(SketchOverlayLinked(second_));
  EXPECT_TRUE(SketchOverlayLinked(first_));
  EXPECT_EQ(Drawn(), (std::vector<int>{1}));
  UnlinkSketchOverlay(second_);  // not linked: nothing happens
  UnlinkSketchOverlay(first_);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(SketchOverlaysTest, AnOverlayOfNoSketchIsDrawnOverEverySketchInItsPlace) {
  LinkSketchOverlay(first_);
  LinkSketchOverlay(everywhere_);
  LinkSketchOverlay(elsewhere_);
  EXPECT_EQ(Drawn(), (std::vector<int>{1, 4}));
  g_drawn.clear();
  // The dispatch returns elsewhere_, here both the newest record and the last one drawn.
  EXPECT_EQ(DispatchSketchOverlays(&other_, port_), &elsewhere_);
  EXPECT_EQ(g_drawn, (std::vector<int>{4, 3}));
}

TEST_F(SketchOverlaysTest, AddingTakesTheCurrentSketchAndDrawsTheNewestOnTop) {
  SketchOverlay added{nullptr, nullptr, &other_, &three_};
  AddSketchOverlay(added, &RecordDraw);
  EXPECT_EQ(added.sketch, CurrentSketch());
  LinkSketchOverlay(first_);
  EXPECT_EQ(Drawn(), (std::vector<int>{3, 1}));
  // This record is local to the test, so TearDown does not unlink it.
  RemoveSketchOverlay(added);
  EXPECT_FALSE(SketchOverlayLinked(added));
  EXPECT_EQ(Drawn(), (std::vector<int>{1}));
}

}  // namespace
}  // namespace vgp
