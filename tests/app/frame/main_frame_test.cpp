// The main window takes its title from the resources.

#include "app/frame/main_frame.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "app/frame/resource_text.h"

namespace vgp {
namespace {

TEST(MainFrame, TakesItsTitleFromTheResources) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  CMainFrame frame;
  EXPECT_FALSE(frame.windowTitle().isEmpty());
  EXPECT_EQ(frame.windowTitle(), ResourceQString(57344));
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("Quillory"));
}

}  // namespace
}  // namespace vgp
