// Resolving symbolic links in paths: links in folders, a missing last name, dangling links, relative paths.

#include "platform/services/link_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "temp_tree.h"

namespace vgp {
namespace {

class LinkPathsTest : public testing::TempTree {};

TEST_F(LinkPathsTest, ALinkedFolderInThePathIsReplacedByItsTarget) {
  MakeFile("real/tools/a.vgp");
  MakeLink("shortcut", At("real"));
  std::u16string resolved;
  ASSERT_TRUE(ResolveShortcutsInPath(resolved, Wide(At("shortcut/tools/a.vgp"))));
  EXPECT_EQ(Narrow(resolved), At("real/tools/a.vgp"));
  // A path without links comes back as it is.
  ASSERT_TRUE(ResolveShortcutsInPath(resolved, Wide(At("real/tools/a.vgp"))));
  EXPECT_EQ(Narrow(resolved), At("real/tools/a.vgp"));
}

// Only the last name may be missing: the link before it is still replaced, and a missing folder
// makes the call fail.
TEST_F(LinkPathsTest, AFileAboutToBeMadeMayBeMissingButNotItsFolder) {
  MakeFolder("real");
  MakeLink("shortcut", At("real"));
  std::u16string resolved;
  ASSERT_TRUE(ResolveShortcutsInPath(resolved, Wide(At("shortcut/new.vgp"))));
  EXPECT_EQ(Narrow(resolved), At("real/new.vgp"));
  EXPECT_FALSE(ResolveShortcutsInPath(resolved, Wide(At("nowhere/new.vgp"))));
}

TEST_F(LinkPathsTest, ALinkWhoseTargetIsGoneCannotBeResolved) {
  MakeLink("dangling", At("gone"));
  MakeLink("dangling-folder", At("gone-folder"));
  // Filled beforehand so that the last check can show that a failed call leaves the output
  // untouched.
  std::u16string resolved = u"unchanged";
  EXPECT_FALSE(ResolveShortcutsInPath(resolved, Wide(At("dangling"))));
  // Here the dangling link stands in the middle of the path, not at its end as above; both cases
  // fail.
  EXPECT_FALSE(ResolveShortcutsInPath(resolved, Wide(At("dangling-folder/a.vgp"))));
  EXPECT_EQ(resolved, u"unchanged");
}

TEST_F(LinkPathsTest, ARelativePathIsResolvedFromTheCurrentFolder) {
  MakeFile("here/a.vgp");
  char saved[4096];
  ASSERT_NE(::getcwd(saved, sizeof saved), nullptr);
  // The current folder belongs to the whole process, so it is changed for a single call only.
  ASSERT_EQ(::chdir(At("here").c_str()), 0);
  std::u16string resolved;
  const bool ok = ResolveShortcutsInPath(resolved, u"a.vgp");
  // The folder is restored before the result is asserted; a failed ASSERT ends the test and would
  // otherwise leave later tests in the temporary folder.
  ASSERT_EQ(::chdir(saved), 0);
  ASSERT_TRUE(ok);
  EXPECT_EQ(Narrow(resolved), At("here/a.vgp"));
}

}  // namespace
}  // namespace vgp
