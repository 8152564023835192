// The help folder is found beside the program, by its real place.

#include "app/startup/help_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/recording_host.h"

namespace vgp {
namespace {

namespace fs = std::filesystem;

class HelpFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("quillory-help-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "bin");
  }
  void TearDown() override { fs::remove_all(root); }
  QString Folder(const char* name) { return QString::fromStdString((root / name).string()); }
  fs::path root;
};

TEST_F(HelpFolder, AnInstalledFolderGivesAFileUrlEndingInASlash) {
  fs::create_directories(root / "bin" / "Quillory Help");
  EXPECT_EQ(testing::Utf8(HelpFolderUrlUnder(Folder("bin")).value()),
            "file://" + (root / "bin" / "Quillory Help").string() + "/");
}

TEST_F(HelpFolder, AMissingFolderGivesNone) { EXPECT_FALSE(HelpFolderUrlUnder(Folder("bin"))); }

TEST_F(HelpFolder, ALinkedFolderIsKnownByItsTarget) {
  fs::create_directories(root / "shared" / "help");
  fs::create_directory_symlink(root / "shared" / "help", root / "bin" / "Quillory Help");
  EXPECT_EQ(testing::Utf8(HelpFolderUrlUnder(Folder("bin")).value()),
            "file://" + (root / "shared" / "help").string() + "/");
}

}  // namespace
}  // namespace vgp
