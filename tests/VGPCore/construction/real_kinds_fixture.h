/*
 * Sets up the kind tables, services and a current sketch around each test, then takes them down
 * and checks that no core memory block is left over. Objects are made by construction row through
 * the normal creation and recompute calls, so tests exercise the same route for points, paths and
 * polygons. Tests then drag points, select objects or read positions and label anchors.
 */
#pragma once
// A front sketch with every built-in kind registered, so that labels, merges
// and splits meet real points, segments, circles and polygons read through
// their path classes. Labels measure through a fake of the styled-text part
// (6 pixels a character, 12 high), which is all these tests replace.

#include <gtest/gtest.h>

#include <initializer_list>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/kinds/kind_object_services.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/paths/path_object_geometry.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/records/parameter_block_codes.h"
#include "support/recording_host.h"
#include "support/recording_platform.h"

namespace vgp::testing {

class MeasuringKindServices : public KindObjectServices {
 public:
  void DrawObjectLabel(GObj* object, GraphicsPort*, int, int, bool measuring, float) override {
    // Actual drawing does nothing; only the label size is set. Whatever is not overridden here
    // behaves as in KindObjectServices.
    if (!measuring) return;
    object->labelWidth = static_cast<int16_t>(6 * LabelTextOf(object).size());
    object->labelHeight = 12;
  }
};

class RealKindsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Counted before the reserves are allocated, so TearDown has to free them, and destroy the
    // sketch, before it compares.
    live_ = CoreLiveBlocks();
    AllocateMemoryReserves();
    // Both resets come before registration, so nothing an earlier test registered carries over.
    ResetKindTable();
    ResetPathGeometryReaders();
    RegisterBuiltInKinds();
    InstallObjectKindServices(&kinds_);
    sketch_ = Sketch_Create(nullptr);
    ASSERT_NE(sketch_, nullptr);
    SetCurrentSketch(sketch_);
    ActivateCurrentSketch();
  }
  void TearDown() override {
    // Destroyed while the kinds and services are still in place, since its objects belong to those
    // kinds.
    Sketch_Destroy(sketch_);
    SetCurrentSketch(nullptr);
    ActivateCurrentSketch();
    InstallObjectKindServices(nullptr);
    FreeMemoryReserves();
    EXPECT_EQ(CoreLiveBlocks(), live_);
    ResetPathGeometryReaders();
    RemoveParameterBlockCodeTables();
    ResetKindTable();
  }

  static ListHandle List(std::initializer_list<GObj*> parents) {
    ListHandle list = 0;
    for (GObj* p : parents) EXPECT_TRUE(PointerList_Append(&list, p));
    return list;
  }
  GObj* Build(int32_t row, std::initializer_list<GObj*> parents, ListHandle block = 0) {
    // Starts at a value other than zero, so a creation call that leaves the flag untouched is not
    // read as having answered zero.
    uint16_t flags = 99;
    GObj* object = CreateConstrainedObject(0, ConstraintRow{row}, parents.size() ? List(parents) : 0, nullptr, block,
                                           true, true, &flags);
    EXPECT_NE(object, nullptr);
    if (object && flags == kCreatedNew) RecomputeObject(object, nullptr, false);
    return object;
  }
  GObj* FreePoint(double x, double y) {
    GObj* point = Build(0, {});
    Point_SetPosition(point, x, y, 1, nullptr, false);
    return point;
  }
  GObj* Segment(GObj* a, GObj* b) { return Build(2, {a, b}); }
  GObj* Line(GObj* a, GObj* b) { return Build(71, {a, b}); }
  GObj* Circle(GObj* centre, GObj* through) { return Build(3, {centre, through}); }
  GObj* Polygon(std::initializer_list<GObj*> vertices) { return Build(8, vertices); }
  GObj* OnPath(GObj* path, double t) {
    const PathMethods* methods = PathMethodsOf(path);
    EXPECT_NE(methods, nullptr);
    // The path's own methods encode t and say how many words it takes, so the same helper serves
    // different kinds of path.
    return Build(15, {path}, MakeParameterBlockList(methods->encodeParameter(path, t), methods->parameterWords));
  }
  static size_t Drag(GObj* point, double x, double y) {
    Point_SetPosition(point, x, y, 1, nullptr, false);
    // Unlike FreePoint, this also recomputes what depends on the point and passes on the result of
    // that call.
    return RecomputeDependents(point);
  }
  void Select(std::initializer_list<GObj*> objects) {
    Selection_Clear();
    for (GObj* o : objects) Selection_Add(o);
  }
  static double X(const GObj* o) { return PointPosition(o).x; }
  static double Y(const GObj* o) { return PointPosition(o).y; }
  // The label's anchor: where its offset is measured from.
  static SketchPoint Anchor(const GObj* o) {
    // With left 100, label position 15 and offset 5, the anchor is at 110. The sums are computed
    // as int, so the casts are needed to fill the 16-bit fields in braces.
    return SketchPoint{static_cast<int16_t>(o->bounds.left + o->labelPosition.x - o->label.anchorOffset.x),
                       static_cast<int16_t>(o->bounds.top + o->labelPosition.y - o->label.anchorOffset.y)};
  }

  ScopedRecordingHost host_;
  ScopedRecordingPlatform platform_;
  MeasuringKindServices kinds_;
  Sketch* sketch_ = nullptr;
  int64_t live_ = 0;
};

}  // namespace vgp::testing
