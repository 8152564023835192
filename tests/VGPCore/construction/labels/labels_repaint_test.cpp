// Repaints of an object take its label too: unions, selection, recomputes, refreshes and batches.

#include <gtest/gtest.h>

#include <functional>

#include "VGPCore/construction/commands/object_batch.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/real_kinds_fixture.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/sketch_services.h"

namespace vgp::testing {
namespace {

// Whatever repaints an object must repaint its label too: a label left out of
// the dirty area keeps its old picture on the screen.
class LabelsRepaintTest : public RealKindsTest {
 protected:
  void SetUp() override {
    RealKindsTest::SetUp();
    point_ = FreePoint(100, 100);
    ShowObjectLabel(point_, true, nullptr, false);
    ASSERT_TRUE(point_->label.shown);
    ASSERT_TRUE(GetLabelRect(point_, label_));
    // The label lies beside the point, not on it.
    ASSERT_FALSE(RectContains(point_->bounds, label_));
    Selection_Clear();
    sketch_->dirtyRect = kEmptyRect16;
  }
  static bool RectContains(const Rect16& outer, const Rect16& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
  }
  Rect16 Dirty() const { return sketch_->dirtyRect; }

  GObj* point_ = nullptr;
  Rect16 label_{};
};

TEST_F(LabelsRepaintTest, TheUnionOfAnObjectHoldsItsBoundsAndItsLabel) {
  Rect16 area = kEmptyRect16;
  UnionObjectBounds(point_, area);
  EXPECT_TRUE(RectContains(area, point_->bounds));
  EXPECT_TRUE(RectContains(area, label_));
  // A hidden label adds nothing, and a hidden object nothing at all.
  ShowObjectLabel(point_, false, nullptr, false);
  area = kEmptyRect16;
  UnionObjectBounds(point_, area);
  EXPECT_EQ(area, point_->bounds);
  ShowObjectLabel(point_, true, nullptr, false);
  point_->defined = 0;
  area = kEmptyRect16;
  UnionObjectBounds(point_, area);
  EXPECT_EQ(area, kEmptyRect16);
}

TEST_F(LabelsRepaintTest, EveryRepaintOfTheObjectTakesItsLabel) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"selecting", [&] { Selection_Add(point_); }},
      {"deselecting",
       [&] {
         Selection_Add(point_);
         sketch_->dirtyRect = kEmptyRect16;
         Selection_RemoveObject(point_);
       }},
      {"recomputing everything with the old areas", [&] { RecomputeAllObjects(true); }},
      {"recomputing everything", [&] { RecomputeAllObjects(false); }},
      {"a batch that hands it back",
       [&] {
         auto reuse = [](size_t, void* context, uint16_t* flags) -> GObj* {
           *flags = 1;
           return *static_cast<GObj**>(context);
         };
         RunObjectBatch(false, false, 1, reuse, &RollBackBatchEntry, &point_, kNoUndoName);
       }},
      {"recomputing one object into a rectangle",
       [&] {
         Rect16 area = kEmptyRect16;
         RecomputeObject(point_, &area, false);
         InvalidateSketchRect(&area);
       }},
  };
  for (const auto& [name, repaint] : cases) {
    Selection_Clear();
    sketch_->dirtyRect = kEmptyRect16;
    repaint();
    EXPECT_TRUE(RectContains(Dirty(), label_)) << name;
    EXPECT_TRUE(RectContains(Dirty(), point_->bounds)) << name;
  }
}

// With services of its own installed, the recompute pass asks them rather
// than uniting in place, and they still take the label.
TEST_F(LabelsRepaintTest, InstalledServicesUniteTheLabelToo) {
  SketchServices own;
  InstallSketchServices(&own);
  RecomputeAllObjects(true);
  InstallSketchServices(nullptr);
  EXPECT_TRUE(RectContains(Dirty(), label_));
}

}  // namespace
}  // namespace vgp::testing
