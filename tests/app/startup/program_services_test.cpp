// The program's services are in force while it runs, and gone after.

#include "app/startup/program_services.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/interaction/interaction_services.h"
#include "VGPCore/interaction/toolbox.h"

namespace vgp {
namespace {

TEST(ProgramServices, InstallsTheQtServicesAndTheKindsAndTakesTheServicesBack) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  {
    ProgramServices services;
    EXPECT_EQ(&Host(), &services.HostBridge());
    EXPECT_NE(dynamic_cast<QtPlatformServices*>(&Platform()), nullptr);
    // A midpoint is solved by the points' own code, which only the built-in
    // kinds supply.
    EXPECT_TRUE(IsSolverAvailable(SolverId::Point_SolveMidpoint));
    // The sketch's hooks reach the command table, and the toolbox is there.
    EXPECT_NE(dynamic_cast<InteractionSketchServices*>(&SketchServicesInUse()), nullptr);
    EXPECT_NE(InstalledToolbox(), nullptr);
  }
  EXPECT_TRUE(IsPlainSketchServices(SketchServicesInUse()));
  EXPECT_EQ(InstalledToolbox(), nullptr);
  EXPECT_EQ(dynamic_cast<QtHostBridge*>(&Host()), nullptr);
  EXPECT_EQ(dynamic_cast<QtPlatformServices*>(&Platform()), nullptr);
}

}  // namespace
}  // namespace vgp
