// Dot segments removed from file URLs, and URLs that would climb too far.

#include "VGPCore/document/links/file_url_path.h"

#include <gtest/gtest.h>

#include "support/recording_host.h"

namespace vgp {
namespace {

using testing::Utf8;

TEST(FileUrlPaths, DotSegmentsAreRemoved) {
  const struct {
    std::u16string_view url;
    std::u16string_view normalized;
  } cases[] = {
      {u"file:///a/b/../c", u"file:///a/c"},
      {u"file:///a/./b", u"file:///a/b"},
      {u"file:///a/b/c/../../d", u"file:///a/d"},
      {u"file:///a/b/..", u"file:///a/"},
      {u"file:///a/.b/..c", u"file:///a/.b/..c"},  // dots inside a name are a name
      {u"file:///a//../b", u"file:///a//../b"},    // a doubled slash does not separate
      {u"file:///a/b/./../c", u"file:///a/c"},
      {u"file:///x", u"file:///x"},
      {u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.url));
    std::u16string url(c.url);
    EXPECT_EQ(NormalizeFileUrlPath(url), 0);
    EXPECT_EQ(Utf8(url), Utf8(c.normalized));
  }
}

TEST(FileUrlPaths, TwoPointsWithoutAFolderBeforeThemAreRefused) {
  // Climbing above the first folder would otherwise step into the slashes
  // after the scheme and make the next folder a host name.
  for (std::u16string_view bad :
       {u"file:/../x", u"a/../b", u"x/..", u"file:///a/../../etc/x", u"file:///a/b/../../.."}) {
    SCOPED_TRACE(Utf8(bad));
    std::u16string url(bad);
    EXPECT_EQ(NormalizeFileUrlPath(url), kResultLinkFailed);
  }
}

}  // namespace
}  // namespace vgp
