// The main window takes its title from the resources.

#include "app/frame/main_frame.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "app/frame/resource_text.h"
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

}  // namespace
}  // namespace vgp
