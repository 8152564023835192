// The plot dialogs' refresh: hover and pick changes raise the change count
// and schedule one refresh on an idle pass, which reaches the open dialog
// once for a burst of changes and never after its session ended.

#include "VGPCore/interaction/commands/plot_picking.h"

#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "plot_command_fixture.h"

namespace vgp::testing {
namespace {

class PlotRefreshTest : public PlotCommandTest {
 protected:
  void SetUp() override {
    PlotCommandTest::SetUp();
    refreshes_ = 0;
    lastChanges_ = 0;
    SetPlotDialogRefresher(&Record);
  }
  void TearDown() override {
    SetPlotDialogRefresher(nullptr);
    PlotCommandTest::TearDown();
  }
  static void Record(uint32_t changes) {
    ++refreshes_;
    lastChanges_ = changes;
  }
  // The scheduled tasks of the refresh's priority.
  static size_t RefreshTasks() {
    size_t n = 0;
    for (IdleTask* t = IdleTask_ListHead(); t; t = t->next) n += t->priority == kPlotDialogRefreshPriority ? 1 : 0;
    return n;
  }
  static void RunIdle() {
    while (IdleTask_RunDue()) {
    }
  }
  static inline int refreshes_ = 0;
  static inline uint32_t lastChanges_ = 0;
};

TEST_F(PlotRefreshTest, ABurstOfHoverAndPickChangesIsOneRefreshAtIdlePriorityFive) {
  GObj* value = Measured(2);
  PlotPointModel model;
  const PlotPickSession session(model);
  RunIdle();
  const uint32_t start = PlotDialog_ChangeCount();
  const size_t tasksBefore = RefreshTasks();
  const auto data = reinterpret_cast<uintptr_t>(&model);
  PlotDialog_Refresh(nullptr, value, kPlotPickFirst, data);  // the pointer comes over the value
  PlotDialog_Refresh(value, nullptr, kPlotPickFirst, data);  // and leaves it
  PickHandler handler = nullptr;
  PlotPoint_Pick(value, nullptr, kPlotPickFirst, data, &handler);
  EXPECT_EQ(model.first.value, value);
  EXPECT_NE(handler, nullptr);
  EXPECT_EQ(PlotDialog_ChangeCount(), start + 3);
  EXPECT_TRUE(PlotDialog_RefreshPending());
  EXPECT_EQ(RefreshTasks(), tasksBefore + 1) << "scheduled once, however many changes";
  EXPECT_EQ(refreshes_, 0) << "nothing is redrawn before the idle pass";
  RunIdle();
  EXPECT_EQ(refreshes_, 1);
  EXPECT_EQ(lastChanges_, start + 3);
  EXPECT_FALSE(PlotDialog_RefreshPending());
  // A later change schedules the next one.
  PlotDialog_Refresh(nullptr, nullptr, kPlotPickSecond, data);
  RunIdle();
  EXPECT_EQ(refreshes_, 2);
}

TEST_F(PlotRefreshTest, EveryPlotDialogsPickRaisesTheCount) {
  GObj* value = Measured(1);
  GObj* function = StandInOf(kFunctionGenus, 0);
  PlotValueModel valueModel;
  PlotCurveModel curveModel;
  const uint32_t start = PlotDialog_ChangeCount();
  PlotValue_Pick(value, nullptr, kPlotValuePickValue, reinterpret_cast<uintptr_t>(&valueModel), nullptr);
  EXPECT_EQ(valueModel.value, value);
  PlotCurve_Pick(function, nullptr, kPlotCurvePickFirst, reinterpret_cast<uintptr_t>(&curveModel), nullptr);
  EXPECT_EQ(curveModel.functions[0], function);
  EXPECT_EQ(PlotDialog_ChangeCount(), start + 2);
  RunIdle();
  EXPECT_EQ(refreshes_, 1);
  // A pick into no field changes nothing and asks for no refresh.
  PlotPointModel pointModel;
  PlotPoint_Pick(value, nullptr, kPlotPickNone, reinterpret_cast<uintptr_t>(&pointModel), nullptr);
  EXPECT_EQ(PlotDialog_ChangeCount(), start + 2);
  EXPECT_FALSE(PlotDialog_RefreshPending());
}

TEST_F(PlotRefreshTest, TheEndOfTheSessionDropsARefreshStillPending) {
  PlotCurveModel model;
  {
    const PlotPickSession session(model);
    PlotDialog_Refresh(nullptr, nullptr, 0, reinterpret_cast<uintptr_t>(&model));
    EXPECT_TRUE(PlotDialog_RefreshPending());
  }
  EXPECT_FALSE(PlotDialog_RefreshPending());
  RunIdle();
  EXPECT_EQ(refreshes_, 0);
}

}  // namespace
}  // namespace vgp::testing
