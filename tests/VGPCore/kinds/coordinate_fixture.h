#pragma once
// A sketch with the built-in kinds, a minimal value kind whose numbers the
// kinds read, the screen's view metrics, and recorded command groups; with
// helpers that build axes and coordinate systems as the coordinate-system
// commands lay them out: a free origin, a unit point to its right, a
// horizontal x axis through both, a tied unit point above the origin and a
// vertical y axis.

#include <algorithm>
#include <vector>

#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/records/parent_values.h"
#include "VGPCore/values/objects/value_objects.h"
#include "VGPCore/values/records/value_records.h"
#include "point_kinds_fixture.h"

namespace vgp::testing {

class CommandGroupRecorder : public SketchServices {
 public:
  void MarkCommandGroupDirty(int32_t group) override { groups.push_back(group); }
  std::vector<int32_t> groups;
};

class CoordinateTest : public PointKindsTest {
 protected:
  // A stand-in value: an empty value part where the real kinds keep theirs
  // (code that reads captions finds none), then its number.
  struct TestValue {
    GObj header;
    ValuePart value;
    double number;
  };

  void SetUp() override {
    PointKindsTest::SetUp();
    savedPreferences_ = GlobalPreferences();
    GlobalPreferences().pixelsPerUnit[1] = 96 / 2.54;
    GlobalPreferences().pixelsPerUnit[2] = 96;
    SetDefaultViewMetrics();
    KindOperations value;
    // As large as a value object: the value routines may read one from it.
    value.instanceSize = std::max(sizeof(TestValue), sizeof(ValueObject));
    RegisterKindOperations(KindId{kValueKind}, value);
    RegisterSolver(SolverId::ValueObject_Solve, [](GObj*, GObj* const*, size_t) {});
    SetParentValueReader(&ReadNumber);
    InstallSketchServices(&recorder_);
  }
  void TearDown() override {
    InstallSketchServices(nullptr);
    SetParentValueReader(nullptr);
    PointKindsTest::TearDown();
    GlobalPreferences() = savedPreferences_;
  }

  static bool ReadNumber(const GObj* object, double& value) {
    if (object->kind != kValueKind) return false;
    value = reinterpret_cast<const TestValue*>(object)->number;
    return true;
  }

  GObj* Value(double number, bool defined = true) {
    GObj prototype{};
    prototype.kind = kValueKind;
    prototype.layerOrder = kLayerOrderUnset;
    prototype.opacity = 1.0f;
    uint16_t flags = 0;
    GObj* object = CreateObject(prototype, nullptr, 0, 0, nullptr, true, false, &flags, false);
    EXPECT_NE(object, nullptr);
    reinterpret_cast<TestValue*>(object)->number = number;
    object->defined = defined ? 1 : 0;
    return object;
  }
  static void SetValue(GObj* value, double number) { reinterpret_cast<TestValue*>(value)->number = number; }

  // An object of a row with its creation data, recomputed when new.
  GObj* BuildWith(int32_t row, std::initializer_list<GObj*> parents, void* data, ListHandle block = 0) {
    uint16_t flags = 99;
    GObj* object = CreateConstrainedObject(0, ConstraintRow{row}, List(parents), data, block, true, false, &flags);
    EXPECT_NE(object, nullptr);
    if (object && flags == kCreatedNew) RecomputeObject(object, nullptr, false);
    return object;
  }
  static ListHandle Distance(double d) { return MakeParameterBlockList(MakeSingleParameterBlock(d), 2); }
  static ListHandle Numbers(double a, double b) { return MakeParameterBlockList(MakeCircleParameterBlock(a, b), 4); }

  GObj* Axis(int32_t row, std::initializer_list<GObj*> parents, bool horizontal, bool trigonometric = false) {
    AxisParameters parameters{horizontal ? 1 : 0, trigonometric ? 1 : 0};
    return BuildWith(row, parents, &parameters);
  }
  GObj* System(GObj* x, GObj* y, int32_t form = kGridSquare, int32_t appearance = kGridLines) {
    CoordinateSystemParameters parameters{form, appearance};
    return BuildWith(kCoordinateSystemRow, {x, y}, &parameters);
  }

  // The usual frame: origin O, unit point U at distance d to its right, the x
  // axis through them, V above O as far as U, the y axis through O and V.
  struct Frame {
    GObj* origin;
    GObj* unit;
    GObj* xAxis;
    GObj* tied;
    GObj* yAxis;
    GObj* system;
  };
  Frame MakeFrame(double ox, double oy, double d, int32_t form = kGridSquare) {
    Frame f{};
    f.origin = FreePoint(ox, oy);
    f.unit = Build(kUnitPointXRow, {f.origin}, Distance(d));
    f.xAxis = Axis(66, {f.origin, f.unit}, true);
    f.tied = Build(kUnitPointTiedRow, {f.unit});
    f.yAxis = Axis(66, {f.origin, f.tied}, false);
    f.system = System(f.xAxis, f.yAxis, form);
    return f;
  }

  CommandGroupRecorder recorder_;
  PreferencesRecord savedPreferences_;
};

}  // namespace vgp::testing
