// Idle suspension guards: suspending for their lifetime, nesting, keeping guards and restoring what they found.

#include "platform/bridge/idle_suspension.h"

#include <gtest/gtest.h>

namespace vgp {
namespace {

// Leaves the flag as every test found it, whatever a failing test did.
class IdleSuspensionTest : public ::testing::Test {
 protected:
  void SetUp() override { IdleTasksSuspended() = 0; }
  void TearDown() override { IdleTasksSuspended() = 0; }
};

TEST_F(IdleSuspensionTest, SuspendsForItsLifeAndPutsBackWhatItFound) {
  struct Case {
    int32_t before;
    bool keepIdle;
    int32_t inside;
  };
  // A flag other than 0 or 1 shows that the guard restores the value it found
  // rather than clearing it.
  const Case cases[] = {
      {0, false, 1}, {1, false, 1}, {7, false, 1}, {0, true, 0}, {1, true, 1}, {7, true, 7},
  };
  for (const Case& c : cases) {
    IdleTasksSuspended() = c.before;
    {
      IdleSuspension guard(c.keepIdle);
      EXPECT_EQ(IdleTasksSuspended(), c.inside) << c.before << " keepIdle " << c.keepIdle;
    }
    EXPECT_EQ(IdleTasksSuspended(), c.before) << c.before << " keepIdle " << c.keepIdle;
  }
}

TEST_F(IdleSuspensionTest, NestedGuardsUnwindInOrder) {
  {
    IdleSuspension outer(false);
    EXPECT_EQ(IdleTasksSuspended(), 1);
    {
      IdleSuspension inner(false);
      EXPECT_EQ(IdleTasksSuspended(), 1);
    }
    EXPECT_EQ(IdleTasksSuspended(), 1) << "the outer message is still up";
  }
  EXPECT_EQ(IdleTasksSuspended(), 0);
}

TEST_F(IdleSuspensionTest, AKeepingGuardInsideLeavesTheOuterSuspensionAlone) {
  {
    IdleSuspension outer(false);
    {
      IdleSuspension inner(true);
      EXPECT_EQ(IdleTasksSuspended(), 1);
      // Something under the keeping guard changes the flag: that change stays,
      // as the guard never took the flag over.
      IdleTasksSuspended() = 0;
    }
    EXPECT_EQ(IdleTasksSuspended(), 0);
  }
  EXPECT_EQ(IdleTasksSuspended(), 0);
}

TEST_F(IdleSuspensionTest, AnInnerChangeIsUndoneByTheSuspendingGuard) {
  {
    IdleSuspension guard(false);
    IdleTasksSuspended() = 5;
  }
  EXPECT_EQ(IdleTasksSuspended(), 0);
}

}  // namespace
}  // namespace vgp
