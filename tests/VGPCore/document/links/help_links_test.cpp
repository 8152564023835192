// Help query pairs, help links expanded from their codes, and help topics.

#include "VGPCore/document/links/help_links.h"

#include <gtest/gtest.h>

#include "platform/services/system_version_text.h"
#include "support/recording_host.h"

namespace vgp {
namespace {

using testing::Utf8;

// The system's text differs between machines, so index 3 is checked only for its key and for
// characters that must be escaped. Index 5 is past the last pair and gives nullopt.
TEST(HelpQueryValues, KeysAndPercentEncodedValuesByLetter) {
  EXPECT_EQ(Utf8(HelpQueryValue(0).value()), "product=Quillory%20%E7%89%88%E6%9C%AC5");
  EXPECT_EQ(Utf8(HelpQueryValue(1).value()), "variant=zh-CN");
  EXPECT_EQ(Utf8(HelpQueryValue(2).value()), "version=5.06");
  EXPECT_EQ(Utf8(HelpQueryValue(4).value()), "build=1074");
  const std::string os = Utf8(HelpQueryValue(3).value());
  // A search from position 0 backwards can match only at the start, so this tests the prefix.
  ASSERT_EQ(os.rfind("os=", 0), 0u);
  EXPECT_EQ(os.find_first_of(" ()/"), std::string::npos) << os;  // all escaped
  EXPECT_FALSE(GetSystemVersionText().empty());
  EXPECT_FALSE(HelpQueryValue(5));
}

// Codes are taken off the front one at a time until the text no longer starts with "?", and the
// return value counts the pairs added. The first pair is joined with "?", or with "&" when
// hasQuery says the link already has a query; later ones take "&".
TEST(HelpQueries, CodesAtTheFrontBecomePairsAtTheEnd) {
  const struct {
    std::u16string_view text;
    bool hasQuery;
    std::u16string_view expanded;
    int pairs;
  } cases[] = {
      {u"?P?Vhttp://x.org/h", false, u"http://x.org/h?product=Quillory%20%E7%89%88%E6%9C%AC5&version=5.06", 2},
      {u"?X?Bhttp://x.org/h", false, u"http://x.org/h?build=1074", 1},  // a letter outside the table adds nothing
      {u"?Bhttp://x.org/h?a=1", true, u"http://x.org/h?a=1&build=1074", 1},
      {u"?V", false, u"?version=5.06", 1},  // the pair appended is not read as a code in turn
      {u"http://x.org/?B", false, u"http://x.org/?B", 0},
      {u"?", false, u"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.text));
    std::u16string text(c.text);
    EXPECT_EQ(AppendHelpQuery(text, kHelpLinkCapacity, c.hasQuery), c.pairs);
    EXPECT_EQ(Utf8(text), Utf8(c.expanded));
  }
}

TEST(HelpQueries, APairThatWouldReachTheCapacityIsDropped) {
  // "?V?Bab" is six units; "?version=5.06" is thirteen more: 19 reaches a capacity of 19. The
  // codes still unread count: after it, "?Bab?version=5.06" and "&build=1074" make 28.
  std::u16string text = u"?V?Bab";
  // Dropping the version pair does not stop the expansion: "?Bab" and "?build=1074" make 15, which
  // fits, and the build pair still opens with "?" because no pair came before it.
  EXPECT_EQ(AppendHelpQuery(text, 19, false), 1);
  EXPECT_EQ(Utf8(text), "ab?build=1074");
  text = u"?V?Bab";
  EXPECT_EQ(AppendHelpQuery(text, 28, false), 1);
  EXPECT_EQ(Utf8(text), "ab?version=5.06");
  text = u"?V?Bab";
  // One unit more than the 28 needed lets both pairs in.
  EXPECT_EQ(AppendHelpQuery(text, 29, false), 2);
  EXPECT_EQ(Utf8(text), "ab?version=5.06&build=1074");
}

// Calls the base method first so that the link is still recorded in calls, then returns the result
// the test chose; 0 counts as success.
class LinkAnsweringHost : public testing::ScopedRecordingHost {
 public:
  int answer = 0;
  int OpenLink(HostDocument* document, std::u16string_view link) override {
    RecordingHost::OpenLink(document, link);
    return answer;
  }
};

TEST(HelpTopics, TopicsOpenTheirPageThroughTheHost) {
  const struct {
    int32_t topic;
    const char* link;
  } cases[] = {
      {1, "OpenLink help://Reference Center/index.html"},
      {34, "OpenLink help://Reference Center/menus_graph_plotpoints.htm"},
      {35, "OpenLink help://Reference Center/menus_graph_plotpoints.htm"},
      {67, "OpenLink help://Learning Center/index2.html"},
      {68, "OpenLink help://Reference Center/app_license.htm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topic);
    // A new host for each row starts with no calls, so the single entry checked below belongs to
    // this topic. Topics 34 and 35 share one page.
    LinkAnsweringHost host;
    EXPECT_EQ(OpenHelpTopic(c.topic), 0);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0], c.link);
  }
}

// The host's nonzero answer must come back unchanged to the caller, after an error message has
// been shown.
TEST(HelpTopics, AFailedOpenIsShownAndAnswered) {
  LinkAnsweringHost host;
  host.answer = 416;
  // The "?B" code is expanded before the link reaches the host, so the recorded link ends in the
  // build pair.
  EXPECT_EQ(OpenHelpTopicUrl(u"?Bhttp://x.org/help"), 416);
  // Stops the test here if a call is absent, since the next lines index both entries: the open
  // first, then the message.
  ASSERT_EQ(host.calls.size(), 2u);
  EXPECT_EQ(host.calls[0], "OpenLink http://x.org/help?build=1074");
  EXPECT_EQ(host.calls[1].rfind("ShowErrorMessage", 0), 0u) << host.calls[1];
}

}  // namespace
}  // namespace vgp
