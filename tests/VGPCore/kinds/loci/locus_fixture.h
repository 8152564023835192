#pragma once
// Loci over real constructions: a driver on a circle or segment, the objects
// it moves, and a check that sampling put every object of a locus's chain
// back exactly as it was.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "VGPCore/construction/sketch/worker_pool.h"
#include "VGPCore/kinds/loci/locus_chain.h"
#include "VGPCore/kinds/loci/locus_create.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/point_kinds_fixture.h"
#include "VGPCore/kinds/polygons/polygon_kinds.h"
#include "VGPCore/kinds/shapes/shape_samples.h"

namespace vgp::testing {

// What an object's state is: its kind's data byte for byte and the header
// fields that a recompute writes (its recompute count aside).
struct ObjectState {
  const GObj* object = nullptr;
  std::vector<uint8_t> data;
  int16_t defined = 0;
  Rect16 bounds;
  Rect16 extent;
  int32_t flags = 0;
  int32_t genus = 0;
  uint32_t color = 0;

  static ObjectState Of(const GObj* object) {
    ObjectState state;
    state.object = object;
    if (const PolygonObject* polygon = object->kind == kPolygonKind ? PolygonOf(object) : nullptr) {
      // A polygon's edge table is a cache that reading the path refreshes;
      // its vertices are what it is.
      const auto* vertices = reinterpret_cast<const uint8_t*>(polygon->vertices);
      const auto* screen = reinterpret_cast<const uint8_t*>(polygon->screen);
      state.data.assign(vertices, vertices + polygon->vertexCount * sizeof(PointD));
      state.data.insert(state.data.end(), screen, screen + polygon->vertexCount * sizeof(SketchPoint));
    } else {
      const size_t size = ObjectRecordSize(object->kind);
      const auto* bytes = reinterpret_cast<const uint8_t*>(object);
      state.data.assign(bytes + sizeof(GObj), bytes + size);
    }
    state.defined = object->defined;
    state.bounds = object->bounds;
    state.extent = object->extent;
    state.flags = object->flags;
    state.genus = object->genus;
    state.color = object->color;
    return state;
  }
  bool operator==(const ObjectState& other) const {
    return object == other.object && data == other.data && defined == other.defined && bounds == other.bounds &&
           extent == other.extent && flags == other.flags && genus == other.genus && color == other.color;
  }
};

// The states of every object of a locus's chain, its driver's path included.
inline std::vector<ObjectState> ChainStates(const GObj* locus) {
  std::vector<ObjectState> states;
  const size_t count = PointerList_Count(locus->parents);
  for (size_t i = 1; i < count; ++i) {
    states.push_back(ObjectState::Of(static_cast<const GObj*>(PointerList_At(locus->parents, i))));
  }
  return states;
}

// Fails when some object of the chain differs from what was kept.
inline ::testing::AssertionResult ChainRestored(const std::vector<ObjectState>& before, const GObj* locus) {
  const std::vector<ObjectState> after = ChainStates(locus);
  if (after.size() != before.size()) return ::testing::AssertionFailure() << "the chain changed its length";
  for (size_t i = 0; i < after.size(); ++i) {
    if (!(after[i] == before[i])) {
      return ::testing::AssertionFailure()
             << "chain object " << i + 1 << " (kind " << after[i].object->kind << ") was not put back";
    }
  }
  return ::testing::AssertionSuccess();
}

class LocusTest : public PointKindsTest {
 protected:
  // The analysis of point samples runs on the worker pool, which must be
  // gone before the program exits.
  void TearDown() override {
    PointKindsTest::TearDown();
    WorkerPool_Teardown();
  }
  // A locus made the way the command makes it; fails the test without one.
  GObj* Locus(GObj* path, GObj* traced, GObj* driver) {
    const std::vector<ObjectState> before = StatesAround(driver, traced);
    int32_t error = -1;
    GObj* locus = Locus_Create(path, traced, driver, false, error);
    EXPECT_NE(locus, nullptr) << "error " << error;
    EXPECT_EQ(error, 0);
    if (locus) {
      EXPECT_TRUE(ChainRestored(before, locus));
    }
    return locus;
  }
  // The chain's states before the locus exists: path, driver, then the
  // objects between driver and traced object in construction order.
  std::vector<ObjectState> StatesAround(GObj* driver, GObj* traced) {
    std::vector<ObjectState> states;
    GObj* head = nullptr;
    GObj* path = driver->kind == kPointKind ? static_cast<GObj*>(PointerList_At(driver->parents, 0)) : nullptr;
    if (!Locus_CollectChain(path, driver, traced, true, &head)) return states;
    if (path) states.push_back(ObjectState::Of(path));
    for (GObj* o = head; o; o = o->workLink) states.push_back(ObjectState::Of(o));
    return states;
  }
  // Recomputes the locus alone, and checks that its chain came back.
  static void Resample(GObj* locus) {
    const std::vector<ObjectState> before = ChainStates(locus);
    RecomputeObject(locus, nullptr, false);
    EXPECT_TRUE(ChainRestored(before, locus));
  }

  // The midpoint of the segment from a to b (the segment made first).
  GObj* Mid(GObj* a, GObj* b) { return Build(kMidpointRow, {Segment(a, b)}); }
  static int HitTestAt(const GObj* object, int x, int y) {
    return KindDescriptorOf(object)->hitTest(SketchPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)}, object);
  }
  static const PointArrayObject& Array(const GObj* locus) { return *PointArrayOf(locus); }
  static std::vector<PointLocusSample> PointSamples(const GObj* locus) {
    const PointArrayObject& array = Array(locus);
    std::vector<PointLocusSample> out(static_cast<size_t>(array.sampleCount));
    for (size_t i = 0; i < out.size(); ++i) std::memcpy(&out[i], array.samples + i * array.stride, sizeof out[i]);
    return out;
  }
};

}  // namespace vgp::testing
