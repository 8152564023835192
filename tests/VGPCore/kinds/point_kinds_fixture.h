#pragma once
// A current sketch with the point kind and the path stand-ins registered, the
// recording host and platform, and a check that no core block is left behind.
// Objects are built through the core's creation and recomputed through its
// recompute, as the tools would build them.

#include <gtest/gtest.h>

#include <initializer_list>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/paths/path_object_geometry.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/points/point_rows.h"
#include "VGPCore/kinds/polygons/polygon_kinds.h"
#include "VGPCore/kinds/records/parameter_block_codes.h"
#include "VGPCore/kinds/shapes/hit_tests.h"
#include "support/recording_host.h"
#include "support/recording_platform.h"

namespace vgp::testing {

class PointKindsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Commands change the program's preferences (current styles and the
    // like); each test gets them back as it found them.
    savedPreferencesBase_ = GlobalPreferences();
    live_ = CoreLiveBlocks();
    AllocateMemoryReserves();
    ResetKindTable();
    ResetPathGeometryReaders();
    RegisterBuiltInKinds();
    sketch_ = Sketch_Create(nullptr);
    ASSERT_NE(sketch_, nullptr);
    SetCurrentSketch(sketch_);
    ActivateCurrentSketch();
    sketch_->visibleRect = kVisible;
  }
  void TearDown() override {
    // A fixture built on this one may have closed the sketch itself.
    if (sketch_) Sketch_Destroy(sketch_);
    SetCurrentSketch(nullptr);
    ActivateCurrentSketch();
    FreeMemoryReserves();
    EXPECT_EQ(CoreLiveBlocks(), live_);
    ResetPathGeometryReaders();
    RemoveParameterBlockCodeTables();
    ResetKindTable();
    GlobalPreferences() = savedPreferencesBase_;
  }

  static constexpr Rect16 kVisible{0, 0, 800, 600};

  // How far from its centre a point of the style is hit: half its pen, its
  // radius, the pick tolerance and the one pixel of rounding.
  static double PointHitReach(int32_t pointStyle) {
    const PointStyleSize size = PointStyleSizeOf(pointStyle);
    return size.penWidth / 2 + size.radius + GetHitTolerance() + 1;
  }

  static ListHandle List(std::initializer_list<GObj*> parents) {
    ListHandle list = 0;
    for (GObj* p : parents) EXPECT_TRUE(PointerList_Append(&list, p));
    return list;
  }

  // Builds an object of a row and recomputes it when it is new.
  GObj* Build(int32_t row, std::initializer_list<GObj*> parents, ListHandle block = 0) {
    uint16_t flags = 99;
    GObj* object = CreateConstrainedObject(0, ConstraintRow{row}, parents.size() ? List(parents) : 0, nullptr, block,
                                           true, false, &flags);
    EXPECT_NE(object, nullptr);
    if (object && flags == kCreatedNew) RecomputeObject(object, nullptr, false);
    return object;
  }
  GObj* FreePoint(double x, double y) {
    GObj* point = Build(kFreeRow, {});
    Point_SetPosition(point, x, y, 1, nullptr, false);
    return point;
  }
  GObj* Segment(GObj* a, GObj* b) { return Build(2, {a, b}); }
  GObj* Line(GObj* a, GObj* b) { return Build(71, {a, b}); }
  GObj* Ray(GObj* a, GObj* b) { return Build(72, {a, b}); }
  GObj* Circle(GObj* centre, GObj* through) { return Build(3, {centre, through}); }
  GObj* Polygon(std::initializer_list<GObj*> vertices) { return Build(8, vertices); }
  GObj* Arc(GObj* a, GObj* b, GObj* c) { return Build(93, {a, b, c}); }
  // A point on a path at a parameter, its block made by the path's class.
  GObj* OnPath(GObj* path, double t) {
    const PathMethods* methods = PathMethodsOf(path);
    EXPECT_NE(methods, nullptr);
    return Build(kPointOnPathRow, {path},
                 MakeParameterBlockList(methods->encodeParameter(path, t), methods->parameterWords));
  }

  // Drags a free point the way the arrow tool does: the point moves, then
  // everything built on it is recomputed in construction order.
  static size_t Drag(GObj* point, double x, double y) {
    Point_SetPosition(point, x, y, 1, nullptr, false);
    return RecomputeDependents(point);
  }

  static double X(const GObj* o) { return PointPosition(o).x; }
  static double Y(const GObj* o) { return PointPosition(o).y; }

  ScopedRecordingHost host_;
  ScopedRecordingPlatform platform_;
  Sketch* sketch_ = nullptr;
  int64_t live_ = 0;
  PreferencesRecord savedPreferencesBase_;
};

// Position and definedness of a point in one comparison.
#define EXPECT_POINT_AT(point, ex, ey)             \
  do {                                             \
    EXPECT_EQ((point)->defined, 1);                \
    EXPECT_NEAR(PointPosition(point).x, ex, 1e-9); \
    EXPECT_NEAR(PointPosition(point).y, ey, 1e-9); \
  } while (0)

}  // namespace vgp::testing
