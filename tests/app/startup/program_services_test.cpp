// The program's services are in force while it runs, and gone after.

#include "app/startup/program_services.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/interaction/commands/online_link_command.h"
#include "VGPCore/interaction/interaction_services.h"
#include "VGPCore/interaction/toolbox.h"
#include "app/startup/app_settings.h"
#include "support/qt_widget_application.h"

namespace vgp {
namespace {

TEST(ProgramServices, InstallsTheQtServicesAndTheKindsAndTakesTheServicesBack) {
  // The program's one application: a second one beside the shell tests' would
  // initialise Qt's globals twice.
  testing::EnsureWidgetApplication();
  QStandardPaths::setTestModeEnabled(true);
  const QString hostKey = QStringLiteral("Settings/") + QString::fromLatin1(kOnlineServiceHost);
  QSettings().setValue(hostKey, QStringLiteral("classes.school.test"));
  std::u16string link;
  {
    ProgramServices services;
    // The online commands' host comes from the settings while the program runs.
    ASSERT_TRUE(BuildOnlineLink(kSwapyardRow, u"k", link));
    EXPECT_EQ(link, u"rdb://classes.school.test/exchangekey/k");
    EXPECT_EQ(&Host(), &services.HostBridge());
    EXPECT_NE(dynamic_cast<QtPlatformServices*>(&Platform()), nullptr);
    // A midpoint is solved by the points' own code, which only the built-in
    // kinds supply.
    EXPECT_NE(SolverRoutineOf(SolverId::Point_SolveMidpoint), nullptr);
    // The sketch's hooks reach the command table, and the toolbox is there.
    EXPECT_NE(dynamic_cast<InteractionSketchServices*>(&SketchServicesInUse()), nullptr);
    EXPECT_NE(InstalledToolbox(), nullptr);
  }
  EXPECT_TRUE(IsPlainSketchServices(SketchServicesInUse()));
  EXPECT_EQ(InstalledToolbox(), nullptr);
  ASSERT_TRUE(BuildOnlineLink(kSwapyardRow, u"k", link));
  EXPECT_EQ(link, u"rdb://swapyard.example.com/exchangekey/k");
  QSettings().remove(hostKey);
  EXPECT_EQ(dynamic_cast<QtHostBridge*>(&Host()), nullptr);
  EXPECT_EQ(dynamic_cast<QtPlatformServices*>(&Platform()), nullptr);
}

}  // namespace
}  // namespace vgp
