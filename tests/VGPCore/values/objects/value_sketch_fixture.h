/*
 * Gives each test a fresh sketch and puts the process-wide state back afterwards. Tests start from
 * points, build on them with Make, Calculation and FreeValue, and read results with Value; new
 * objects are recomputed on the way out, so their values are ready to read. Drag then pushes a
 * moved point through everything that depends on it. Units live in the current preferences and
 * affect a value only at its next recompute. TearDown compares the count of live core blocks with
 * the one SetUp took, so a test that leaks an object fails there.
 */
#pragma once
// A front sketch with the geometric kinds and the value kinds registered:
// free test points, segments and circles built through the core, and
// measurements and calculations made the way the tools make them.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/construction/test_point_kind.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/loci/parameter_driver.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/paths/path_object_geometry.h"
#include "VGPCore/kinds/points/point_solvers.h"
#include "VGPCore/kinds/records/parent_values.h"
#include "VGPCore/kinds/transforms/transform_solver.h"
#include "VGPCore/values/expressions/unit_conversion.h"
#include "VGPCore/values/objects/free_value.h"
#include "VGPCore/values/objects/parameter_steps.h"
#include "VGPCore/values/objects/value_kinds.h"
#include "VGPCore/values/objects/value_objects.h"
#include "support/recording_host.h"
#include "support/recording_platform.h"

namespace vgp::testing {

// Parent-value tokens of an expression.
inline ExpressionToken P(uint32_t slot) { return token::Make(token::kParentValue, slot); }

// Takes back what registering the value kinds installed beside the kind table.
inline void RemoveValueKindRoutines() {
  // These settings belong to the process and not to the sketch, so whatever stayed installed would
  // still be there for the next test.
  SetParentValueReader(nullptr);
  SetObjectValueReader(nullptr);
  SetReuseComparison(14, nullptr);
  SetValueColorRoutines(nullptr, nullptr);
  ResetParameterSeries();
  SetParameterDriverRoutines({});
  InstallObjectKindServices(nullptr);
  ResetPathGeometryReaders();
}

class ValueSketchTest : public ::testing::Test {
 public:
  void SetUp() override {
    // Counted before the reserves and the sketch are allocated, so the same number is due again
    // once both are freed.
    live_ = CoreLiveBlocks();
    savedPreferences_ = GlobalPreferences();
    // Fixed scales keep the expected numbers independent of the machine: 1 for pixels, 96 / 2.54
    // (about 37.8) pixels to the centimetre and 96 to the inch.
    GlobalPreferences().pixelsPerUnit[0] = 1;
    GlobalPreferences().pixelsPerUnit[1] = 96 / 2.54;
    GlobalPreferences().pixelsPerUnit[2] = 96;
    GlobalPreferences().screenResolution = 96;
    AllocateMemoryReserves();
    ResetKindTable();
    RegisterBuiltInKinds();
    RegisterValueKinds();
    sketch_ = Sketch_Create(nullptr);
    ASSERT_NE(sketch_, nullptr);
    SetCurrentSketch(sketch_);
    ActivateCurrentSketch();
    // Units writes through GetCurrentPreferences, so it runs once the sketch is current.
    Units(kDistancePixels, kAngleRadians);
  }

  void TearDown() override {
    // The sketch goes first, while the kind table and the value routines are still in place for
    // the objects it holds.
    Sketch_Destroy(sketch_);
    SetCurrentSketch(nullptr);
    ActivateCurrentSketch();
    FreeMemoryReserves();
    // An EXPECT and not an ASSERT, so that a leak still lets the steps below restore the shared
    // state.
    EXPECT_EQ(CoreLiveBlocks(), live_);
    RemoveValueKindRoutines();
    ResetKindTable();
    GlobalPreferences() = savedPreferences_;
  }

  static void Units(int32_t distance, int32_t angle) {
    SketchDefaults* prefs = GetCurrentPreferences();
    prefs->distanceUnit = distance;
    prefs->angleUnit = angle;
  }

  GObj* Point(double x, double y) {
    uint16_t flags = 0;
    GObj* point = CreateConstrainedObject(0, ConstraintRow{0}, 0, nullptr, 0, true, false, &flags);
    EXPECT_NE(point, nullptr);
    if (point) {
      // A free point has no parents to be computed from, so its position and its defined flag are
      // set by hand.
      MovePoint(point, x, y);
      point->defined = 1;
    }
    return point;
  }
  GObj* Make(int32_t row, std::initializer_list<GObj*> parents, void* data = nullptr, int32_t visibility = 0) {
    uint16_t flags = 0;
    GObj* object =
        CreateConstrainedObject(visibility, ConstraintRow{row}, ParentList(parents), data, 0, true, false, &flags);
    EXPECT_NE(object, nullptr) << "row " << row;
    // An object that was reused instead of created keeps the state it already has.
    if (object && flags == kCreatedNew) RecomputeObject(object, nullptr, false);
    return object;
  }
  GObj* Calculation(std::initializer_list<GObj*> parents, std::vector<ExpressionToken> tokens, int32_t visibility = 0) {
    ValueObjectParams params;
    params.tokens = std::move(tokens);
    return Make(kCalculationRow, parents, &params, visibility);
  }
  // A free value object: a parameter when the tokens are a plain number.
  GObj* FreeValue(std::vector<ExpressionToken> tokens) {
    ValueObjectParams params;
    params.tokens = std::move(tokens);
    // Null is passed on without a failure, so a test has to check the result itself.
    GObj* object = CreateFreeValueObject(params);
    if (object) RecomputeObject(object, nullptr, false);
    return object;
  }
  // Reports a failure for a missing or invalid value but still returns a number, so the test runs
  // on. The number is in the units of the last recompute.
  static double Value(const GObj* object) {
    const ValuePart* part = ValuePartOf(object);
    EXPECT_TRUE(part && part->valueValid && object->defined) << "no valid value";
    return part ? part->value : 0;
  }
  // Reports nothing, so tests can also assert that a value is invalid. The object itself must not
  // be null.
  static bool Valid(const GObj* object) {
    const ValuePart* part = ValuePartOf(object);
    return object->defined && part && part->valueValid;
  }
  static void Drag(GObj* point, double x, double y) {
    MovePoint(point, x, y);
    // MovePoint alone would leave the dependents at their old values.
    RecomputeDependents(point);
  }
  // A square coordinate system with its origin at (x, y), 10 pixels to the unit.
  GObj* SquareSystem(double x, double y) {
    GObj* origin = Point(x, y);
    uint16_t flags = 0;
    GObj* unit = CreateConstrainedObject(0, ConstraintRow{kUnitPointXRow}, ParentList({origin}), nullptr,
                                         MakeParameterBlockList(MakeSingleParameterBlock(10), 2), true, false, &flags);
    EXPECT_NE(unit, nullptr);
    // Created without Make, which would have recomputed it, so it is done here before the axes
    // read it.
    RecomputeObject(unit, nullptr, false);
    AxisParameters horizontal{1, 0};
    AxisParameters vertical{0, 0};
    GObj* xAxis = Make(kAxisByUnitPointRow, {origin, unit}, &horizontal);
    // The second unit point is tied to the first, so both axes take their scale from the one
    // parameter of 10.
    GObj* yAxis = Make(kAxisByUnitPointRow, {origin, Make(kUnitPointTiedRow, {unit})}, &vertical);
    CoordinateSystemParameters square{kGridSquare};
    return Make(kCoordinateSystemRow, {xAxis, yAxis}, &square);
  }
  static ListHandle ParentList(std::initializer_list<GObj*> parents) {
    ListHandle list = 0;
    if (parents.size() == 0) return 0;
    // ASSERT needs a function returning void, so failures here are reported with EXPECT.
    EXPECT_TRUE(PointerList_Alloc(parents.size(), &list, false));
    for (GObj* parent : parents) EXPECT_TRUE(PointerList_Append(&list, parent));
    return list;
  }

  // Members are built before SetUp and destroyed after TearDown, so both recorders are in place
  // for the sketch's whole life.
  ScopedRecordingHost host_;
  ScopedRecordingPlatform platform_;
  Sketch* sketch_ = nullptr;
  int64_t live_ = 0;
  PreferencesRecord savedPreferences_;
};

}  // namespace vgp::testing
