// The preferences file's place: the application-data folder by default, the
// "pref" option's file made absolute, and a folder made on the first write.

#include "app/startup/preferences_location.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <filesystem>

#include "VGPCore/construction/sketch/preferences_defaults.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "app/startup/program_services.h"
#include "support/qt_widget_application.h"

namespace vgp {
namespace {

TEST(PreferencesLocation, TheProgramKeepsItsPreferencesInTheApplicationDataFolder) {
  // The program's one application: a second one beside the shell tests' would
  // initialise Qt's globals twice.
  testing::EnsureWidgetApplication();
  {
    ProgramServices services;
    EXPECT_NE(dynamic_cast<AppPreferencesStorage*>(&PreferencesStorageInUse()), nullptr);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    EXPECT_EQ(QString::fromStdU16String(PreferencesFilePath()), folder + "/VGP.dat");
  }
  EXPECT_EQ(dynamic_cast<PreferencesFileStorage*>(&PreferencesStorageInUse()), nullptr);
}

TEST(PreferencesLocation, TheOptionsPathIsMadeAbsolute) {
  EXPECT_EQ(PreferencesPathFromOption("conf/mine.dat"), QDir::current().absoluteFilePath("conf/mine.dat"));
  EXPECT_EQ(PreferencesPathFromOption("/etc/../tmp/p.dat"), "/tmp/p.dat");
}

TEST(PreferencesLocation, TheFirstWriteMakesTheFolder) {
  std::string pattern = ::testing::TempDir() + "vgpprefsappXXXXXX";
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::string path = pattern + "/new/folder/VGP.dat";
  const std::u16string saved = PreferencesFilePath();
  SetPreferencesFilePath(QString::fromStdString(path).toStdU16String());
  ASSERT_TRUE(StreamTable_Create());
  PreferencesRecord prefs;
  Prefs_SetDefaults(prefs, true);
  AppPreferencesStorage storage;
  EXPECT_TRUE(storage.Write(prefs));
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
  PreferencesRecord read;
  Prefs_SetDefaults(read, true);
  EXPECT_TRUE(storage.Read(read));
  StreamTable_Destroy();
  SetPreferencesFilePath(saved);
  std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace vgp
