// Resolving links against the document's, the program's and the help folder.

#include "VGPCore/document/links/absolute_links.h"

#include <gtest/gtest.h>

#include "support/recording_host.h"

namespace vgp {
namespace {

using testing::Utf8;

// HelpFolder takes no argument, so its answer passes through this global; an empty value plays a
// program without a help folder.
std::optional<std::u16string> g_helpFolder;
std::optional<std::u16string> HelpFolder() { return g_helpFolder; }

// SetUp fills the folder again before each test because a test may empty it, and TearDown
// unregisters the routine so that it does not stay set for later tests.
class AbsoluteLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    g_helpFolder = u"file:///opt/quillory/Quillory Help/";
    SetHelpFolderUrlRoutine(&HelpFolder);
  }
  void TearDown() override { SetHelpFolderUrlRoutine(nullptr); }
};

TEST_F(AbsoluteLinks, EveryRowResolvesToItsLocation) {
  const struct {
    std::u16string_view link;
    std::u16string_view resolved;
    int32_t type;
  } cases[] = {
      {u"quillnav://Samples/a.vgp", u"file:///opt/quillory/Samples/a.vgp", 8},
      {u"quilldoc://data/b.rdb", u"file:///home/u/docs/data/b.rdb", 9},
      {u"help://Reference Center/index.html", u"file:///opt/quillory/Quillory Help/Reference Center/index.html", 4},
      {u"http://x.org/p", u"http://x.org/p", 5},
      {u"HTTPS://x.org/A.VGP", u"HTTPS://x.org/A.VGP", 8},
      {u"file:///tmp/a.txt", u"file:///tmp/a.txt", 7},
      {u"rdl://x.org/d", u"http://x.org/d", 8},
      {u"rdb://x.org/c.txt", u"http://x.org/c.txt", 9},
      {u"notes/a.vgp", u"notes/a.vgp", 1},
      {u"http:/x.org", u"http:/x.org", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.link));
    // No row expects -1, so a call that leaves either output unwritten fails.
    int32_t type = -1;
    int32_t result = -1;
    const std::optional<std::u16string> out =
        MakeAbsoluteLink(std::u16string_view(u"/home/u/docs/"), u"/opt/quillory/", c.link, &type, result);
    EXPECT_EQ(result, 0);
    ASSERT_TRUE(out);
    EXPECT_EQ(Utf8(*out), Utf8(c.resolved));
    EXPECT_EQ(type, c.type);
  }
}

// A nullopt folder stands for an unsaved document, and the type pointer may be null.
TEST_F(AbsoluteLinks, DocumentLinksNeedASavedDocumentAndHelpLinksAHelpFolder) {
  int32_t result = 0;
  EXPECT_FALSE(MakeAbsoluteLink(std::nullopt, u"/opt/q/", u"quilldoc://a.vgp", nullptr, result));
  EXPECT_EQ(result, kResultLinkNeedsSavedDocument);
  // An unsaved document still reaches the program's folder.
  EXPECT_EQ(MakeAbsoluteLink(std::nullopt, u"/opt/q/", u"quillnav://a.vgp", nullptr, result), u"file:///opt/q/a.vgp");
  // The failure above left its code in result, so this shows that success writes 0.
  EXPECT_EQ(result, 0);
  g_helpFolder.reset();
  EXPECT_FALSE(MakeAbsoluteLink(std::nullopt, u"/opt/q/", u"help://x.htm", nullptr, result));
  EXPECT_EQ(result, kResultNoHelpFolder);
  // Before this the routine was registered but answered nothing; now there is none, and the result
  // must be the same.
  SetHelpFolderUrlRoutine(nullptr);
  // Clears the code left by the previous call, which would otherwise satisfy the last check.
  result = 0;
  EXPECT_FALSE(MakeAbsoluteLink(std::nullopt, u"/opt/q/", u"help://x.htm", nullptr, result));
  EXPECT_EQ(result, kResultNoHelpFolder);
}

TEST(RelativeParts, SchemesMakeLocationsAbsoluteAndLeadingSlashesAreDropped) {
  const struct {
    std::u16string_view location;
    std::optional<std::u16string_view> relative;
  } cases[] = {
      {u"http://x.org/a", std::nullopt},
      {u"svn+ssh2.x-y:z", std::nullopt},  // letters, digits, "+", "-" and "." before the colon
      {u"a/b:c", u"a/b:c"},               // a slash before the colon: relative
      {u"//a/b", u"a/b"},
      {u"/a", u"a"},
      {u"a.vgp", u"a.vgp"},
      {u":x", u":x"},  // nothing before the colon
      {u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.location));
    // Both sides are optionals, so an empty location must give an empty string and not nullopt,
    // which marks an absolute one.
    EXPECT_EQ(Url_RelativePart(c.location), c.relative);
  }
}

}  // namespace
}  // namespace vgp
