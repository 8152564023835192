// The help folder is found beside the program, by its real place.

#include "app/startup/help_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/services/string_list_table.h"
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

// The build writes the help pages beside the program as they are installed:
// every help topic the program can open names a page that is there.
TEST(HelpPages, EveryHelpTopicNamesAPageOfTheBuiltHelpFolder) {
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
  const fs::path folder = program / "Quillory Help";
  ASSERT_TRUE(HelpFolderUrlUnder(QString::fromStdString(program.string()))) << folder;
  int topics = 0;
  for (int topic = 1; topic < 100; ++topic) {
    const std::string link = testing::Utf8(GetListString(21, topic));
    if (link.empty()) break;
    ASSERT_EQ(link.rfind("help://", 0), 0u) << link;
    EXPECT_TRUE(fs::is_regular_file(folder / link.substr(7))) << link;
    ++topics;
  }
  EXPECT_EQ(topics, 68);
}

}  // namespace
}  // namespace vgp
