/*
 * Gives each test a fresh current sketch and short ways to build and inspect figures. SetUp notes
 * the number of live core blocks before anything is allocated, and TearDown compares against it
 * only after the sketch and the memory reserves are gone, so a block that a test forgets to free
 * fails that test. FreePoint and Midpoint create through CreateConstrainedObject, while Order and
 * UndoDepth walk the sketch's own lists.
 */
#pragma once
// A front sketch with the test point kind, the recording host and platform,
// and checks that every object made was destroyed exactly once and that no
// core block was left behind.

#include <gtest/gtest.h>

#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "support/recording_host.h"
#include "support/recording_platform.h"
#include "test_point_kind.h"

namespace vgp::testing {

class ConstructionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    live_ = CoreLiveBlocks();
    AllocateMemoryReserves();
    TestPointKind::Register();
    sketch_ = Sketch_Create(nullptr);
    ASSERT_NE(sketch_, nullptr);
    SetCurrentSketch(sketch_);
    ActivateCurrentSketch();
  }
  void TearDown() override {
    Sketch_Destroy(sketch_);
    SetCurrentSketch(nullptr);
    ActivateCurrentSketch();
    EXPECT_TRUE(TestPointKind::live.empty());
    EXPECT_EQ(TestPointKind::strayDestroys, 0);
    FreeMemoryReserves();
    EXPECT_EQ(CoreLiveBlocks(), live_);
    ResetKindTable();
  }

  GObj* FreePoint(double x, double y, bool undo = true) {
    uint16_t flags = 99;
    GObj* point = CreateConstrainedObject(0, ConstraintRow{0}, 0, nullptr, 0, true, undo, &flags);
    if (point) {
      MovePoint(point, x, y);
      // A free point has no parents to be solved from, so it is placed and marked defined by hand.
      point->defined = 1;
    }
    return point;
  }
  GObj* Midpoint(GObj* a, GObj* b, uint16_t* flags = nullptr, bool undo = true, int32_t visibility = 0) {
    uint16_t f = 99;
    GObj* m = CreateConstrainedObject(visibility, ConstraintRow{1}, ParentList({a, b}), nullptr, 0, true, undo, &f);
    if (flags) *flags = f;
    // An existing object found by the creation call is returned as it stands; only a new one still
    // needs its first position.
    if (m && f == kCreatedNew) RecomputeObjectForTest(m);
    return m;
  }
  static void RecomputeObjectForTest(GObj* object) { RecomputeObject(object, nullptr, false); }

  std::vector<GObj*> Order() const {
    std::vector<GObj*> order;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) order.push_back(o);
    return order;
  }
  size_t UndoDepth() const {
    size_t n = 0;
    for (UndoRecord* r = sketch_->undoHead; r; r = r->older) ++n;
    return n;
  }
  static double X(GObj* o) { return TestPointKind::Of(o)->x; }
  static double Y(GObj* o) { return TestPointKind::Of(o)->y; }

  // As members, the recorders are in place before SetUp and outlast TearDown, so they cover the
  // sketch's whole life.
  ScopedRecordingHost host_;
  ScopedRecordingPlatform platform_;
  Sketch* sketch_ = nullptr;
  int64_t live_ = 0;
};

}  // namespace vgp::testing
