// The staged start of the subsystems: a failing stage leaves exactly the
// stages before it, and the shutdown undoes them all.

#include "app/startup/startup_stages.h"

#include <gtest/gtest.h>

#include <QDir>

#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/interaction/custom_tools/tool_folder.h"
#include "app/startup/core_stage.h"
#include "app/startup/program_services.h"
#include "support/qt_widget_application.h"

namespace vgp {
namespace {

class StartupStagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureWidgetApplication();
    ASSERT_FALSE(CoreStageRunning());
  }
  void TearDown() override {
    SetStartupStageFailureHook({});
    StopSubsystems();
  }
  static void FailAt(int32_t failing) {
    SetStartupStageFailureHook([failing](int32_t stage) { return stage == failing; });
  }
  ProgramServices services_;
};

TEST_F(StartupStagesTest, AllStagesStartTheCoreAndTheShutdownStopsIt) {
  ASSERT_TRUE(StartSubsystems());
  EXPECT_EQ(StartupStage(), 5);
  EXPECT_TRUE(CoreStageRunning());
  EXPECT_EQ(ProgramDecimalCharacter(), u'.');
  StopSubsystems();
  EXPECT_EQ(StartupStage(), 0);
  EXPECT_FALSE(CoreStageRunning());
}

TEST_F(StartupStagesTest, AFailureInTheCoreStageLeavesTheCoreStopped) {
  FailAt(4);
  EXPECT_FALSE(StartSubsystems());
  EXPECT_EQ(StartupStage(), 3);
  EXPECT_FALSE(CoreStageRunning());
}

TEST_F(StartupStagesTest, AFailureAfterTheCoreStageIsUndoneWithTheCore) {
  FailAt(5);
  EXPECT_FALSE(StartSubsystems());
  EXPECT_EQ(StartupStage(), 4);
  EXPECT_TRUE(CoreStageRunning());
  StopSubsystems();
  EXPECT_FALSE(CoreStageRunning());
  EXPECT_EQ(StartupStage(), 0);
}

TEST(StartupPaths, TheInitialFolderEndsInASeparatorAndTheToolFolderIsTheOneTheToolMenusScan) {
  testing::EnsureWidgetApplication();
  SetInitialFileFolder(QStringLiteral("/tmp/docs"));
  EXPECT_EQ(InitialFileFolder(), QStringLiteral("/tmp/docs/"));
  SetInitialFileFolder(QStringLiteral("/tmp/docs/"));
  EXPECT_EQ(InitialFileFolder(), QStringLiteral("/tmp/docs/"));
  SetInitialFileFolder(QString());
  // The "t" option's folder takes the place of the preference's, kept as
  // UTF-8 where the scan of the custom-tools menu reads its root.
  const std::u16string preference = ToolFolderPath();
  SetToolFolder(QStringLiteral("/tmp/工具"));
  EXPECT_EQ(ToolFolderPath(), u"/tmp/工具");
  EXPECT_EQ(std::string(GlobalPreferences().toolFolder), QStringLiteral("/tmp/工具").toUtf8().toStdString());
  SetToolFolderPath(preference);
}

}  // namespace
}  // namespace vgp
