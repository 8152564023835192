#pragma once
// A front sketch with the built-in geometric kinds registered, built and
// recomputed through the core's creation and recompute: free points of the
// construction tests' point kind (here also mapped by transformations),
// values and angle marks of minimal test kinds whose numbers the kinds read
// through the installed readers, and checks that every object and core block
// made was released.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/test_point_kind.h"
#include "VGPCore/kinds/kind_registration.h"
#include "VGPCore/kinds/records/parent_values.h"
#include "VGPCore/kinds/transforms/transform_params.h"
#include "VGPCore/kinds/transforms/transform_solver.h"
#include "VGPCore/values/objects/value_objects.h"
#include "platform/drawing/render_context.h"
#include "support/recording_host.h"
#include "support/recording_platform.h"
#include "support/recording_port.h"

namespace vgp::testing {

// Exact equality of two points, with both printed when they differ.
inline ::testing::AssertionResult SamePoint(PointD actual, PointD expected) {
  if (actual.x == expected.x && actual.y == expected.y) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                       << expected.y << ")";
}
inline ::testing::AssertionResult SamePoints(const std::vector<PointD>& actual, const std::vector<PointD>& expected) {
  if (actual.size() != expected.size()) return ::testing::AssertionFailure() << "point counts differ";
  for (size_t i = 0; i < actual.size(); ++i) {
    if (::testing::AssertionResult same = SamePoint(actual[i], expected[i]); !same) return same << " at " << i;
  }
  return ::testing::AssertionSuccess();
}

struct TestNumber {
  GObj header;
  double number;
};

// Stands in for a kind's draw slot: records what the snapshot reads of each
// object drawn.
struct DrawRecorder {
  static inline std::function<std::vector<double>(GObj*)> snapshot;
  static inline std::vector<std::vector<double>> seen;
  static void Draw(GObj* object, GraphicsPort*) { seen.push_back(snapshot ? snapshot(object) : std::vector<double>{}); }
  static void Install(int32_t kind) {
    KindOperations ops;
    ops.draw = &Draw;
    RegisterKindOperations(KindId{kind}, ops);
    seen.clear();
  }
};

class KindSketchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    live_ = CoreLiveBlocks();
    savedPreferences_ = GlobalPreferences();
    GlobalPreferences().pickRadius = 2;
    GlobalPreferences().pixelsPerUnit[0] = 1;
    GlobalPreferences().pixelsPerUnit[1] = 96 / 2.54;
    GlobalPreferences().pixelsPerUnit[2] = 96;
    GlobalPreferences().screenResolution = 96;
    GlobalPreferences().currentStyles[1] = 1;  // width code 1: 1 pixel
    AllocateMemoryReserves();
    TestPointKind::Register();
    KindOperations point;
    point.transform = &TransformTestPoint;
    RegisterKindOperations(KindId{kPointKind}, point);
    KindOperations number;
    // As large as a value object: the value routines may read one from it.
    number.instanceSize = std::max(sizeof(TestNumber), sizeof(ValueObject));
    RegisterKindOperations(KindId{kValueKind}, number);
    RegisterKindOperations(KindId{kAngleMarkKind}, number);
    // Free test values keep the number they were given when recomputed.
    RegisterSolver(SolverId::ValueObject_Solve, [](GObj*, GObj* const*, size_t) {});
    SetParentValueReader(&ReadNumber);
    SetAngleMarkSweepReader(&ReadSweep);
    RegisterStraightKinds();
    RegisterCircleKinds();
    RegisterPolygonKind();
    RegisterArcKinds();
    RegisterTransformSolvers();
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
    SetParentValueReader(nullptr);
    SetAngleMarkSweepReader(nullptr);
    SetValueColorRoutines(nullptr, nullptr);
    DrawRecorder::snapshot = nullptr;
    DrawRecorder::seen.clear();
    ResetKindTable();
    GlobalPreferences() = savedPreferences_;
  }

  // A transformed point is mapped like any kind's geometry.
  static void TransformTestPoint(const GObj* source, GObj* destination, const TransformParams* params,
                                 PointTransform transform) {
    double xy[2] = {TestPointKind::Of(const_cast<GObj*>(source))->x, TestPointKind::Of(const_cast<GObj*>(source))->y};
    if (params && transform) transform(xy, xy, 1, *params);
    MovePoint(destination, xy[0], xy[1]);
  }
  static bool ReadNumber(const GObj* object, double& value) {
    if (object->kind != kValueKind) return false;
    value = reinterpret_cast<const TestNumber*>(object)->number;
    return true;
  }
  static bool ReadSweep(const GObj* object, double& sweep) {
    if (object->kind != kAngleMarkKind) return false;
    sweep = reinterpret_cast<const TestNumber*>(object)->number;
    return true;
  }

  GObj* Point(double x, double y) {
    uint16_t flags = 0;
    GObj* point = CreateConstrainedObject(0, ConstraintRow{0}, 0, nullptr, 0, true, false, &flags);
    EXPECT_NE(point, nullptr);
    if (point) {
      MovePoint(point, x, y);
      point->defined = 1;
    }
    return point;
  }
  GObj* Number(int32_t kind, double number, bool defined = true) {
    GObj prototype{};
    prototype.kind = kind;
    prototype.layerOrder = kLayerOrderUnset;
    prototype.opacity = 1.0f;
    uint16_t flags = 0;
    GObj* object = CreateObject(prototype, nullptr, 0, 0, nullptr, true, false, &flags, false);
    EXPECT_NE(object, nullptr);
    if (object) {
      reinterpret_cast<TestNumber*>(object)->number = number;
      object->defined = defined ? 1 : 0;
    }
    return object;
  }
  GObj* Value(double number, bool defined = true) { return Number(kValueKind, number, defined); }
  GObj* Mark(double sweep) { return Number(kAngleMarkKind, sweep); }

  // Builds an object of the row on the parents (and block) and recomputes it.
  GObj* Make(int32_t row, std::initializer_list<GObj*> parents, ListHandle block = 0) {
    uint16_t flags = 0;
    GObj* object =
        CreateConstrainedObject(0, ConstraintRow{row}, ParentList(parents), nullptr, block, true, false, &flags);
    EXPECT_NE(object, nullptr) << "row " << row;
    if (object && flags == kCreatedNew) RecomputeObject(object, nullptr, false);
    return object;
  }
  GObj* MakeTransformed(int32_t row, std::initializer_list<GObj*> parents, const TransformBlock& block) {
    ListHandle list = 0;
    const ConstraintRecord* record = ConstraintRecordAt(ConstraintRow{row});
    EXPECT_TRUE(TransformBlock_MakeList(RawValue(record->namingClass), block, &list));
    return Make(row, parents, list);
  }
  // Moves a free point and recomputes everything built on it.
  static void Drag(GObj* point, double x, double y) {
    MovePoint(point, x, y);
    RecomputeDependents(point);
  }
  static PointD At(const GObj* point) {
    return {TestPointKind::Of(const_cast<GObj*>(point))->x, TestPointKind::Of(const_cast<GObj*>(point))->y};
  }
  static int HitTest(const GObj* object, int x, int y) {
    return KindDescriptorOf(object)->hitTest(SketchPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)}, object);
  }
  // Runs the kind's scaled draw slot in a printing pass of the given output.
  static void DrawScaled(GObj* object, double offsetX, double offsetY, double scale) {
    RecordingPort port;
    RenderContext context(&port);
    context.scaledOutput.offsetX = static_cast<int16_t>(offsetX);
    context.scaledOutput.offsetY = static_cast<int16_t>(offsetY);
    context.scaledOutput.scale = scale;
    context.scaledOutput.active = true;
    port.SetCurrentRenderContext(&context);
    KindDescriptorOf(object)->drawScaled(object, &port);
    port.SetCurrentRenderContext(nullptr);
  }
  static int MeetsRect(const GObj* object, Rect16 rect) {
    return KindDescriptorOf(object)->intersectsRect(rect, object);
  }

  ScopedRecordingHost host_;
  ScopedRecordingPlatform platform_;
  Sketch* sketch_ = nullptr;
  int64_t live_ = 0;
  PreferencesRecord savedPreferences_;
};

}  // namespace vgp::testing
