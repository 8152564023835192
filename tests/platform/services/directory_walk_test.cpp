// The directory walk: order, depth limit, link loops, leaving a folder early, stepping and ending.

#include "platform/services/directory_walk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "temp_tree.h"

namespace vgp {
namespace {

using ::testing::ElementsAre;

// The walk below root stepped to its end, as the tool-folder scan steps it
// when asked for everything at once.
void WalkDirectory(int32_t depthLimit, WalkFileCallback onFile, std::u16string_view root) {
  DirectoryWalk walk;
  // A failure here returns from this helper only; the calling test then goes on with whatever was
  // collected, which is nothing.
  ASSERT_TRUE(BeginDirectoryWalk(depthLimit, std::move(onFile), walk));
  PushWalkFolder(walk, root);
  // The body is empty because the condition does the work: each call handles one entry and answers
  // false once the walk is over.
  while (StepDirectoryWalk(walk)) {
  }
}

// Builds small trees in a temporary folder and compares the reported paths as a list, so order and
// repeats count as well as names.
class DirectoryWalkTest : public testing::TempTree {
 protected:
  // The files a whole walk reports, as paths below the root.
  std::vector<std::string> Walk(int32_t depth, std::function<bool(const std::string&)> keepGoing = nullptr) {
    std::vector<std::string> seen;
    // The callback captures by reference, which holds because the walk has run to its end before
    // Walk returns.
    WalkDirectory(
        depth,
        [&](std::u16string_view full, std::u16string_view, uint32_t) {
          // The extra one drops the slash after the root: with root "/t/x", "/t/x/sub/c.vgp" is
          // cut at 5 and gives "sub/c.vgp".
          const std::string path = Narrow(full).substr(root_.size() + 1);
          // The path is recorded before keepGoing is asked, so a file that is answered with false
          // still appears in the result.
          seen.push_back(path);
          // Calling an empty std::function throws, so the default argument has to be tested;
          // without a callback the walk goes on.
          return keepGoing ? keepGoing(path) : true;
        },
        Wide(root_));
    return seen;
  }
};

// Folders take their place among the files by name: the contents of sub come after b.vgp and
// before z.txt, not after all files of the root.
TEST_F(DirectoryWalkTest, FilesComeInNameOrderFolderByFolderAndFoldersAreNotReported) {
  MakeFile("b.vgp");
  MakeFile("A.vgp");
  MakeFile("sub/c.vgp");
  MakeFile("sub/deeper/d.vgp");
  MakeFile("z.txt");
  EXPECT_THAT(Walk(5), ElementsAre("A.vgp", "b.vgp", "sub/c.vgp", "sub/deeper/d.vgp", "z.txt"));
}

// five.vgp lies five folders below the root and is still reported at limit 5; six.vgp lies one
// folder deeper and is not.
TEST_F(DirectoryWalkTest, TheDepthLimitStopsBelowItsLevel) {
  MakeFile("1/2/3/4/5/five.vgp");
  MakeFile("1/2/3/4/5/6/six.vgp");
  EXPECT_THAT(Walk(5), ElementsAre("1/2/3/4/5/five.vgp"));
  EXPECT_THAT(Walk(0), ElementsAre());
}

TEST_F(DirectoryWalkTest, ALinkBackToAnOpenFolderIsNotEnteredAgain) {
  MakeFile("tools/a.vgp");
  MakeLink("tools/up", root_);
  // Both this link and the one above lead to folders that are open while tools is being read, so
  // neither is entered.
  MakeLink("tools/self", At("tools"));
  MakeLink("tools/gone", At("nowhere"));  // a dangling link is skipped
  MakeFolder("other");
  MakeFile("other/b.vgp");
  // A followed link reports its files under the target's own path, so the second visit gives
  // "other/b.vgp" again and not "tools/other/b.vgp".
  MakeLink("tools/other", At("other"));
  // "other" is reached twice, once through the link and once directly: each
  // visit is a different branch, not a loop.
  EXPECT_THAT(Walk(5), ElementsAre("other/b.vgp", "tools/a.vgp", "other/b.vgp"));
}

// The answer false for a/2.vgp drops a/3.vgp, the rest of that folder, while the walk continues
// with b.
TEST_F(DirectoryWalkTest, ACallbackAnsweringFalseLeavesOnlyItsFolder) {
  MakeFile("a/1.vgp");
  MakeFile("a/2.vgp");
  MakeFile("a/3.vgp");
  MakeFile("b/4.vgp");
  EXPECT_THAT(Walk(5, [](const std::string& path) { return path != "a/2.vgp"; }),
              ElementsAre("a/1.vgp", "a/2.vgp", "b/4.vgp"));
}

TEST_F(DirectoryWalkTest, AttributesTellReadOnlyAndHiddenFiles) {
  MakeFile("plain.vgp");
  MakeFile(".hidden.vgp");
  MakeFile("locked.vgp");
  ::chmod(At("locked.vgp").c_str(), 0444);
  std::vector<std::pair<std::string, uint32_t>> seen;
  WalkDirectory(
      1,
      [&](std::u16string_view, std::u16string_view name, uint32_t attributes) {
        seen.emplace_back(Narrow(name), attributes);
        return true;
      },
      Wide(root_));
  // The values are compared whole, so the normal attribute stands alone and is not combined with
  // hidden or read-only.
  EXPECT_THAT(seen, ElementsAre(std::pair<std::string, uint32_t>{".hidden.vgp", kFileAttributeHidden},
                                std::pair<std::string, uint32_t>{"locked.vgp", kFileAttributeReadOnly},
                                std::pair<std::string, uint32_t>{"plain.vgp", kFileAttributeNormal}));
}

TEST_F(DirectoryWalkTest, EachStepHandlesOneEntryAndTheEndCallsTheCompletionOnce) {
  MakeFile("a.vgp");
  MakeFile("sub/b.vgp");
  DirectoryWalk walk;
  int files = 0, done = 0;
  // The comma expression counts the file and then answers true, so no folder is left early and the
  // step count stays exact.
  ASSERT_TRUE(BeginDirectoryWalk(
      5, [&](auto, auto, auto) { return ++files, true; }, walk));
  walk.onDone = [&] { ++done; };
  ASSERT_TRUE(PushWalkFolder(walk, Wide(root_)));
  // A refused push must leave the walk as it was; a second copy of the root would upset the counts
  // below.
  EXPECT_FALSE(PushWalkFolder(walk, Wide(root_)));  // already open
  // Only steps that answer true are counted. Leaving the root is the fifth action but answers
  // false, which gives 4.
  int steps = 0;
  while (StepDirectoryWalk(walk)) ++steps;
  // a.vgp, sub, b.vgp, then leaving sub and the root.
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(files, 2);
  EXPECT_EQ(done, 1);
  // Stepping a finished walk answers false again and does not repeat the completion.
  EXPECT_FALSE(StepDirectoryWalk(walk));
  EXPECT_EQ(done, 1);
}

TEST_F(DirectoryWalkTest, EndingEarlyFreesTheWalkWithoutTheCompletion) {
  MakeFile("a.vgp");
  DirectoryWalk walk;
  int done = 0;
  ASSERT_TRUE(BeginDirectoryWalk(
      5, [](auto, auto, auto) { return true; }, walk));
  walk.onDone = [&] { ++done; };
  ASSERT_TRUE(PushWalkFolder(walk, Wide(root_)));
  // The only file has been handled, but the root is still open, so the walk is not over and the
  // completion has not run.
  EXPECT_TRUE(StepDirectoryWalk(walk));
  EndDirectoryWalk(walk);
  EXPECT_TRUE(walk.stack.empty());
  EXPECT_FALSE(StepDirectoryWalk(walk));
  EXPECT_EQ(done, 0);
}

TEST_F(DirectoryWalkTest, AMissingRootOrAFileAsRootGivesAnEmptyWalk) {
  MakeFile("file.vgp");
  DirectoryWalk walk;
  // A null callback is accepted at the start; here it is never needed, since neither push opens a
  // folder.
  ASSERT_TRUE(BeginDirectoryWalk(5, nullptr, walk));
  EXPECT_FALSE(PushWalkFolder(walk, Wide(At("missing"))));
  EXPECT_FALSE(PushWalkFolder(walk, Wide(At("file.vgp"))));
  EXPECT_FALSE(StepDirectoryWalk(walk));
}

}  // namespace
}  // namespace vgp
