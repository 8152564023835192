// The main window takes its title from the resources; it makes its bars and
// its one-second timer, which follows the screen saver.

#include "app/frame/main_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "app/frame/frame_bars.h"
#include "app/frame/frame_status_bar.h"
#include "app/frame/resource_text.h"
#include "app/frame/toolbox_bar.h"
#include "app/startup/idle_driver.h"
#include "support/qt_widget_application.h"

namespace vgp {
namespace {

using testing::EnsureWidgetApplication;

TEST(MainFrame, TakesItsTitleFromTheResources) {
  EnsureWidgetApplication();
  CMainFrame frame;
  EXPECT_FALSE(frame.windowTitle().isEmpty());
  EXPECT_EQ(frame.windowTitle(), ResourceQString(57344));
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("Quillory"));
}

TEST(MainFrame, DocksTheToolboxLeftAndKeepsTheStatusBarReady) {
  testing::EnsureWidgetApplication();
  CMainFrame frame;
  ASSERT_TRUE(frame.IsCreated());
  FrameBars* bars = FrameBarsOf(&frame);
  ASSERT_NE(bars, nullptr);
  VGPToolBar* toolbox = bars->Toolbox();
  ASSERT_NE(toolbox, nullptr);
  EXPECT_EQ(frame.toolBarArea(toolbox), Qt::LeftToolBarArea);
  EXPECT_EQ(toolbox->allowedAreas(), Qt::AllToolBarAreas);
  EXPECT_EQ(toolbox->orientation(), Qt::Vertical);
  // The frame's own status bar, ready for the core's texts once the frame stands.
  EXPECT_EQ(frame.statusBar(), bars->StatusBar());
  ASSERT_NE(FrameStatusBarOf(&frame), nullptr);
  EXPECT_TRUE(FrameStatusBarOf(&frame)->IsReady());
  EXPECT_EQ(FrameStatusBarOf(&frame)->PaneText(), ResourceQString(57345));
}

TEST(MainFrame, TheOneSecondTimerNotesThatNoScreenSaverRuns) {
  testing::EnsureWidgetApplication();
  CMainFrame frame;
  FrameBars* bars = FrameBarsOf(&frame);
  ASSERT_NE(bars, nullptr);
  ASSERT_NE(bars->Timer(), nullptr);
  EXPECT_TRUE(bars->Timer()->isActive());
  EXPECT_EQ(bars->Timer()->interval(), 1000);
  // A flag left set (the saver ran, the idle work paused) is cleared by the next tick.
  ScreenSaverRunning() = true;
  bars->OnTimer();
  EXPECT_FALSE(ScreenSaverRunning());
  // The running timer does the same on its own.
  ScreenSaverRunning() = true;
  EXPECT_TRUE(QTest::qWaitFor([] { return !ScreenSaverRunning(); }, 3000));
}

}  // namespace
}  // namespace vgp
