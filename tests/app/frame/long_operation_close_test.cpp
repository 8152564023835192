// While a long operation's window is up and lets events through, neither a
// document window nor the program closes; once the work ends both can.

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "VGPCore/construction/sketch/long_operation_begin.h"
#include "app/shell_fixture.h"
#include "dialogs/widgets/delay_dialog.h"
#include "platform/bridge/long_operation.h"
#include "platform/services/platform_services.h"

namespace vgp::testing {
namespace {

class LongOperationClose : public ShellTest {};

TEST_F(LongOperationClose, DocumentsAndTheProgramStayOpenWhileTheWorkLetsEventsThrough) {
  QMdiSubWindow* window = frame_->Workspace()->activeSubWindow();
  ASSERT_NE(window, nullptr);
  LongOperation operation;
  LongOperation_Begin(1, 10, true, operation);
  // The work has run for two seconds: this poll opens the window.
  operation.startTick -= MillisecondsToTicks(2000);
  EXPECT_TRUE(LongOperation_Progress(operation, 1));
  ASSERT_NE(operation.hostData, nullptr);
  ASSERT_TRUE(LongOperationPassesEvents());
  EXPECT_NE(dynamic_cast<DelayDialog*>(static_cast<QDialog*>(operation.hostData)), nullptr);

  EXPECT_FALSE(window->close());
  EXPECT_FALSE(frame_->close());
  Settle();
  ASSERT_EQ(frame_->Workspace()->subWindowList().size(), 1);
  EXPECT_EQ(frame_->Workspace()->subWindowList().front(), window);
  EXPECT_TRUE(frame_->isVisible());

  LongOperation_End(operation);
  EXPECT_FALSE(LongOperationPassesEvents());
  EXPECT_TRUE(frame_->isEnabled());
  Document()->SetModifiedFlag(false);
  EXPECT_TRUE(window->close());
  Settle();
  EXPECT_TRUE(frame_->Workspace()->subWindowList().isEmpty());
}

}  // namespace
}  // namespace vgp::testing
