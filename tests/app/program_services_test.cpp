// The program's services are in force while it runs, and gone after.

#include "app/program_services.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "VGPCore/construction/sketch/kind_table.h"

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
  }
  EXPECT_EQ(dynamic_cast<QtHostBridge*>(&Host()), nullptr);
  EXPECT_EQ(dynamic_cast<QtPlatformServices*>(&Platform()), nullptr);
}

}  // namespace
}  // namespace vgp
