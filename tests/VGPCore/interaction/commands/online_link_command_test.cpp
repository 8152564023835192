// The online commands: the link filled from the template, the encoding of
// the exchange key, the host setting, and links too long for their buffer.

#include "VGPCore/interaction/commands/online_link_command.h"

#include <string>

#include "VGPCore/interaction/commands/command_fixture.h"

namespace vgp::testing {
namespace {

class OnlineLinkTest : public CommandTest {
 protected:
  void TearDown() override {
    ResetOnlineTexts();
    CommandTest::TearDown();
  }
  static std::string Link(int32_t row, std::u16string_view text) {
    std::u16string link;
    if (!BuildOnlineLink(row, text, link)) return "(refused)";
    return Utf8(link);
  }
};

struct LinkCase {
  int32_t row;
  const char16_t* text;
  const char* link;
};

TEST_F(OnlineLinkTest, TheTextGoesIntoTheTemplateEncodedOnlyForTheExchange) {
  const LinkCase cases[] = {
      {kCoursewireRow, u"ab c", "rdb://coursewire.example.com/classpass/ab c_index.rdb"},
      {kSwapyardRow, u"ab c", "rdb://swapyard.example.com/exchangekey/ab%20c"},
      {kSwapyardRow, u"a/b~", "rdb://swapyard.example.com/exchangekey/a%2Fb~"},
      {kSwapyardRow, u"\u00e9", "rdb://swapyard.example.com/exchangekey/%C3%A9"},
      {16, u"x", "(refused)"},
  };
  for (const LinkCase& c : cases) EXPECT_EQ(Link(c.row, c.text), c.link) << Utf8(c.text);
}

TEST_F(OnlineLinkTest, TheHostSettingReplacesTheTemplatesHost) {
  SetOnlineServiceHost(u"classes.school.test");
  EXPECT_EQ(Link(kCoursewireRow, u"k1"), "rdb://classes.school.test/classpass/k1_index.rdb");
  EXPECT_EQ(Link(kSwapyardRow, u"k1"), "rdb://classes.school.test/exchangekey/k1");
  SetOnlineServiceHost(u"");
  EXPECT_EQ(Link(kSwapyardRow, u"k1"), "rdb://swapyard.example.com/exchangekey/k1");
}

// The host comes from a setting outside the program: one that is not a plain
// host name would move the link elsewhere, so it is refused and the template's
// host stays.
TEST_F(OnlineLinkTest, OnlyAPlainHostNameIsTakenFromTheSetting) {
  struct HostCase {
    std::u16string host;
    bool taken;
  };
  const HostCase cases[] = {
      {u"classes.school.test", true}, {u"localhost:8080", true}, {u"a-b.test", true}, {u"evil.test/other", false},
      {u"x@evil.test", false},        {u"evil.test?q=", false},  {u"file:", false},   {u".test", false},
      {u"h:123456", false},           {u"h\u00e9.test", false},  {u"h:", false},      {u"a b", false},
  };
  for (const HostCase& c : cases) {
    EXPECT_EQ(SetOnlineServiceHost(c.host), c.taken) << Utf8(c.host);
    const std::string expected =
        c.taken ? "rdb://" + Utf8(c.host) + "/exchangekey/k" : "rdb://swapyard.example.com/exchangekey/k";
    EXPECT_EQ(Link(kSwapyardRow, u"k"), expected) << Utf8(c.host);
    SetOnlineServiceHost(u"");
  }
}

// A long host from the setting and a long text together overflow the link
// buffer: the link is refused, never cut short or written past its end.
TEST_F(OnlineLinkTest, ALinkLongerThanItsBufferIsRefused) {
  const std::u16string text(255, u'k');
  EXPECT_NE(Link(kCoursewireRow, text), "(refused)");
  SetOnlineServiceHost(std::u16string(300, u'h'));
  EXPECT_EQ(Link(kCoursewireRow, text), "(refused)");
  // The exchange takes 128 characters at most; 128 spaces encode to 384,
  // which the 2048-character buffer holds.
  SetOnlineServiceHost(u"");
  EXPECT_NE(Link(kSwapyardRow, std::u16string(128, u' ')), "(refused)");
  EXPECT_EQ(Link(kSwapyardRow, std::u16string(129, u'k')), "(refused)");
}

TEST_F(OnlineLinkTest, TheCommandOpensTheLinkAndRemembersTheTextOnlyWhenItOpened) {
  host_.dialogAnswers = {true};
  host_.dialogTexts = {u"key 1"};
  Execute(8, kSwapyardRow);
  EXPECT_EQ(host_.calls.back(), "OpenLink rdb://swapyard.example.com/exchangekey/key%201");
  EXPECT_EQ(RememberedOnlineText(kSwapyardRow), u"key 1");
  // The next time the text is offered again; cancelling opens nothing.
  host_.calls.clear();
  Execute(8, kSwapyardRow);
  ASSERT_EQ(host_.calls.size(), 2u);
  EXPECT_EQ(host_.calls[1], "  text key 1");
  // An overlong link shows the link error and is not remembered.
  SetOnlineServiceHost(std::u16string(600, u'h'));
  host_.calls.clear();
  host_.dialogAnswers = {true};
  host_.dialogTexts = {u"other"};
  Execute(8, kCoursewireRow);
  EXPECT_EQ(RememberedOnlineText(kCoursewireRow), u"");
  bool shown = false;
  for (const std::string& call : host_.calls) shown = shown || call.rfind("ShowErrorMessage", 0) == 0;
  EXPECT_TRUE(shown);
  for (const std::string& call : host_.calls) EXPECT_NE(call.rfind("OpenLink", 0), 0u) << call;
}

}  // namespace
}  // namespace vgp::testing
