// Animations in timed steps run by the idle passes: each step when it is
// due, the end once; finished early oldest first, with those an end starts;
// a sketch's own dropped when it is destroyed, the others left running.

#include "VGPCore/construction/sketch/step_animations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VGPCore/construction/recording_sketch_services.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "support/recording_host.h"
#include "support/step_animation_clock.h"

namespace vgp {
namespace {

// Drives scheduled animations against a recorded clock and compares one shared log, so the order
// of steps and ends across several animations is checked, not just their number. Probes write to
// that log; a test starts them and then runs them out, finishes them early or destroys the sketch
// one belongs to. The fixture empties the log before each test.
std::vector<std::string> g_log;

// Logs "name step@ms" for each step and "name end" or "name dropped";
// answers the delays given, then that it is over.
class Probe final : public StepAnimation {
 public:
  Probe(std::string name, std::vector<int32_t> delays, testing::RecordingPlatform& clock)
      : name_(std::move(name)), delays_(std::move(delays)), clock_(clock) {}
  std::function<void()> onEnd;

  int32_t Step() override {
    g_log.push_back(name_ + " step@" + std::to_string(clock_.now));
    // The step is logged before this check, so a probe with n delays steps n + 1 times: {30}
    // started at 20 logs steps at 20 and 50, and the second answers -1.
    if (next_ >= delays_.size()) return -1;
    return delays_[next_++];
  }
  void End(bool finished) override {
    g_log.push_back(name_ + (finished ? " end" : " dropped"));
    // Runs after the line is logged, so whatever the callback starts is logged behind this end.
    if (onEnd) onEnd();
  }

 private:
  std::string name_;
  std::vector<int32_t> delays_;
  size_t next_ = 0;
  testing::RecordingPlatform& clock_;
};

class StepAnimationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    SetObjectSizeSource(&testing::TestObjectSize);
  }
  void TearDown() override {
    // Leftover probes hold a reference to platform_, so they must end while the fixture's members
    // still exist.
    FinishStepAnimations();
    SetObjectSizeSource(nullptr);
  }
  std::unique_ptr<Probe> Make(const std::string& name, std::vector<int32_t> delays, Sketch* sketch = nullptr) {
    auto probe = std::make_unique<Probe>(name, std::move(delays), platform_);
    probe->sketch = sketch;
    return probe;
  }
  testing::ScopedRecordingPlatform platform_;
  testing::ScopedRecordingHost host_;
  testing::ScopedRecordingSketchServices services_;
};

TEST_F(StepAnimationsTest, EachStepComesWhenDueAndTheEndOnceAfterTheLast) {
  StartStepAnimation(Make("a", {50, 50}), 0);
  StartStepAnimation(Make("b", {30}), 20);
  EXPECT_TRUE(g_log.empty()) << "nothing runs before an idle pass";
  EXPECT_EQ(testing::RunStepAnimationsOut(platform_), 100);
  // Both are due at 50: b, started later, steps first and ends before a takes its step.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a step@0", "b step@20", "b step@50", "b end", "a step@50", "a step@100",
                                             "a end"}));
  EXPECT_FALSE(StepAnimationsRunning());
  EXPECT_EQ(IdleTask_ListHead(), nullptr) << "no task is left scheduled";
}

TEST_F(StepAnimationsTest, FinishingEndsTheOldestFirstAndThoseTheirEndsStart) {
  auto first = Make("a", {50, 50, 50});
  // Set before the move below, after which first no longer owns the probe.
  first->onEnd = [this] { StartStepAnimation(Make("c", {50}), 0); };
  StartStepAnimation(std::move(first), 0);
  StartStepAnimation(Make("b", {50}), 0);
  IdleTask_RunDue();
  FinishStepAnimations();
  // The single pass steps b before a, yet finishing goes in start order. c, started by a's end, is
  // finished in the same call without ever stepping.
  EXPECT_EQ(g_log, (std::vector<std::string>{"b step@0", "a step@0", "a end", "b end", "c end"}));
  EXPECT_FALSE(StepAnimationsRunning());
  EXPECT_EQ(IdleTask_ListHead(), nullptr);
}

TEST_F(StepAnimationsTest, DestroyingASketchDropsItsAnimationsAndLeavesTheOthersRunning) {
  Sketch* doomed = Sketch_Create(nullptr);
  Sketch* kept = Sketch_Create(nullptr);
  ASSERT_NE(doomed, nullptr);
  ASSERT_NE(kept, nullptr);
  StartStepAnimation(Make("gone", {50}, doomed), 0);
  StartStepAnimation(Make("stays", {50}, kept), 0);
  Sketch_Destroy(doomed);
  // Dropped before any idle pass, so no step precedes it.
  EXPECT_EQ(g_log, (std::vector<std::string>{"gone dropped"}));
  testing::RunStepAnimationsOut(platform_);
  EXPECT_EQ(g_log, (std::vector<std::string>{"gone dropped", "stays step@0", "stays step@50", "stays end"}));
  Sketch_Destroy(kept);
  SetCurrentSketch(nullptr);
}

}  // namespace
}  // namespace vgp
