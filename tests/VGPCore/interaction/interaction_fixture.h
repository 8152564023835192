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
#include "VGPCore/kinds/point_kinds_fixture.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/records/parameter_block_codes.h"
#include "support/recording_host.h"
#include "support/recording_platform.h"

namespace vgp::testing {

class InteractionTest : public PointKindsTest {
 protected:
  void SetUp() override {
    PointKindsTest::SetUp();
    InstallInteractionServices();
  }
  void TearDown() override {
    // The sketch goes while the interaction's services still answer for it.
    Sketch_Destroy(sketch_);
    sketch_ = nullptr;
    SetCurrentSketch(nullptr);
    ActivateCurrentSketch();
    RemoveInteractionServices();
    ResetCommandStateSources();
    ResetCommandExecuteHandlers();
    ResetCurrentTool();
    StoreCommandShiftState(false);
    while (IdleTask_RunDue()) {
    }
    PointKindsTest::TearDown();
  }

  GObj* Point(double x, double y) { return FreePoint(x, y); }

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
};

}  // namespace vgp::testing
