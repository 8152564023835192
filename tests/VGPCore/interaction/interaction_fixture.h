#pragma once
// A front sketch with the built-in kinds, the interaction services installed
// (command groups, activities, the toolbox), the recording host and platform,
// and helpers that build small constructions and select them.

#include <gtest/gtest.h>

#include <initializer_list>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/command_conditions.h"
#include "VGPCore/interaction/command_state_sources.h"
#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/execute_handlers.h"
#include "VGPCore/interaction/interaction_services.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/interaction/pointer_state.h"
#include "VGPCore/interaction/state_rules.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/paths/path_object_geometry.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/records/parameter_block_codes.h"
#include "support/recording_host.h"
#include "support/recording_platform.h"

namespace vgp::testing {

class InteractionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    live_ = CoreLiveBlocks();
    AllocateMemoryReserves(nullptr);
    ResetKindTable();
    ResetPathGeometryReaders();
    RegisterBuiltInKinds();
    InstallInteractionServices();
    sketch_ = Sketch_Create(nullptr);
    ASSERT_NE(sketch_, nullptr);
    SetCurrentSketch(sketch_);
    ActivateCurrentSketch();
    sketch_->visibleRect = Rect16{0, 0, 800, 600};
  }
  void TearDown() override {
    Sketch_Destroy(sketch_);
    SetCurrentSketch(nullptr);
    ActivateCurrentSketch();
    RemoveInteractionServices();
    ResetCommandStateSources();
    ResetCommandExecuteHandlers();
    ResetCurrentTool();
    StoreCommandShiftState(false);
    while (IdleTask_RunDue()) {
    }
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
    uint16_t flags = 99;
    GObj* object = CreateConstrainedObject(0, ConstraintRow{row}, parents.size() ? List(parents) : 0, nullptr, block,
                                           true, false, &flags);
    EXPECT_NE(object, nullptr);
    if (object && flags == kCreatedNew) RecomputeObject(object, nullptr, false);
    return object;
  }
  GObj* Point(double x, double y) {
    GObj* point = Build(kFreeRow, {});
    Point_SetPosition(point, x, y, 1, nullptr, false);
    return point;
  }
  GObj* Segment(GObj* a, GObj* b) { return Build(kSegmentRow, {a, b}); }
  GObj* Line(GObj* a, GObj* b) { return Build(kLineRow, {a, b}); }
  GObj* Ray(GObj* a, GObj* b) { return Build(kRayRow, {a, b}); }
  GObj* Circle(GObj* centre, GObj* through) { return Build(kCircleCentrePointRow, {centre, through}); }
  GObj* Polygon(std::initializer_list<GObj*> vertices) { return Build(kPolygonRow, vertices); }
  GObj* Arc(GObj* a, GObj* b, GObj* c) { return Build(93, {a, b, c}); }
  // A point on a path at a parameter.
  GObj* OnPath(GObj* path, double t) {
    const PathMethods* methods = PathMethodsOf(path);
    EXPECT_NE(methods, nullptr);
    return Build(kPointOnPathRow, {path},
                 MakeParameterBlockList(methods->encodeParameter(path, t), methods->parameterWords));
  }

  // Selects the objects in this order (the last one becomes the head).
  static void Select(std::initializer_list<GObj*> objects) {
    Selection_Clear();
    for (GObj* o : objects) Selection_Add(o);
  }

  // The state of a row for the front sketch's selection as it is now.
  static CommandState StateOf(int32_t row, int32_t* enabled = nullptr) {
    UpdateCommandConditions();
    CommandState state;
    const int32_t on = EvaluateCommandRow(row, 0, state);
    if (enabled) *enabled = on;
    return state;
  }

  ScopedRecordingHost host_;
  ScopedRecordingPlatform platform_;
  Sketch* sketch_ = nullptr;
  int64_t live_ = 0;
};

}  // namespace vgp::testing
