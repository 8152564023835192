// Document titles: counted untitled names that skip open ones, names from URLs made unique, extensions and title sizes.

#include "VGPCore/construction/labels/document_naming.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "VGPCore/base/wide_strings.h"
#include "support/recording_host.h"

namespace vgp::testing {
namespace {

// A host with a set of open document titles.
class OpenDocumentsHost : public ScopedRecordingHost {
 public:
  // Titles the host reports as open. The tests add to it between calls, so a later lookup meets
  // names taken since the earlier one.
  std::set<std::u16string> open;
  // The base is still called, but its answer is dropped. The set alone decides: 0 for a title in
  // it, 1 for any other.
  int CheckDocumentNotOpen(std::u16string_view title) override {
    RecordingHost::CheckDocumentNotOpen(title);
    return open.count(std::u16string(title)) ? 0 : 1;
  }
};

class DocumentNamingTest : public ::testing::Test {
 protected:
  // Copies the result out of the local buffer, which ends with the call.
  std::u16string FromUrl(const char16_t* url) {
    char16_t title[kUniqueNameCapacity];
    DocumentNameFromUrl(title, url);
    return title;
  }
  // Renaming happens in place, so the text is first copied into a buffer with room for the longer
  // title. The tests expect a copy suffix here even when the given title is not open.
  std::u16string Unique(const char16_t* text) {
    char16_t title[kUniqueNameCapacity];
    WideCopyTruncate(title, text, kUniqueNameCapacity);
    MakeUniqueDocumentName(title);
    return title;
  }
  static std::u16string Number(uint32_t n) {
    std::u16string s;
    for (char c : std::to_string(n)) s.push_back(static_cast<char16_t>(c));
    return s;
  }
  OpenDocumentsHost host_;
};

TEST_F(DocumentNamingTest, UntitledDocumentsAreCountedAndSkipOpenTitles) {
  // The counter may have moved on in an earlier test, so the expectations are relative to its
  // value at the start.
  const uint32_t base = UntitledCounter();
  char16_t title[kUntitledNameCapacity];
  MakeUntitledName(title);
  EXPECT_EQ(std::u16string(title), u"未命名" + Number(base + 1));
  MakeUntitledName(title);
  EXPECT_EQ(std::u16string(title), u"未命名" + Number(base + 2));
  // With base + 3 taken, the next name is base + 4, and the counter moves past the skipped number
  // as well.
  host_.open.insert(u"未命名" + Number(base + 3));
  MakeUntitledName(title);
  EXPECT_EQ(std::u16string(title), u"未命名" + Number(base + 4));
  EXPECT_EQ(UntitledCounter(), base + 4);
}

TEST_F(DocumentNamingTest, ANameFromAUrlIsMadeUniqueAsACopy) {
  EXPECT_EQ(FromUrl(u"http://example.org/lessons/circle.vgp"), u"circle.vgp");
  host_.open.insert(u"circle.vgp");
  EXPECT_EQ(FromUrl(u"http://example.org/lessons/circle.vgp"), u"circle的副本.vgp");
  host_.open.insert(u"circle的副本.vgp");
  EXPECT_EQ(FromUrl(u"http://example.org/lessons/circle.vgp"), u"circle的副本2.vgp");
  host_.open.insert(u"circle的副本2.vgp");
  // All three earlier forms are open by now, so the number goes on to 3. A drive path with forward
  // slashes is cut like a URL.
  EXPECT_EQ(FromUrl(u"C:/docs/circle.vgp"), u"circle的副本3.vgp");
}

TEST_F(DocumentNamingTest, SegmentsWithoutAUsableNameGiveAnUntitledTitle) {
  const uint32_t base = UntitledCounter();
  // Covered here are one-character names, an empty last segment, a text without a slash, a missing
  // name and another extension. Each takes one untitled number, hence base + 6 below.
  for (const char16_t* url : {u"http://h/a.vgp", u"http://h/x.VGP", u"http://h/dir/", u"circle.vgp", u"http://h/.vgp",
                              u"http://h/readme.txt"}) {
    EXPECT_EQ(FromUrl(url).rfind(u"未命名", 0), 0u) << testing::Utf8(url);
  }
  EXPECT_EQ(UntitledCounter(), base + 6);
}

TEST_F(DocumentNamingTest, TheCharacterBeforeTheDotIsKeptWhateverItIs) {
  EXPECT_EQ(FromUrl(u"http://h/ab-.vgp"), u"ab-.vgp");
  // Only the run of name characters before it counts.
  EXPECT_EQ(FromUrl(u"http://h/x y%_'2.vgp"), u"y%_'2.vgp");
  // A one-character name is passed over for a later occurrence.
  EXPECT_EQ(FromUrl(u"http://h/a.vgp.bb.vgp"), u"bb.vgp");
  // What follows the extension stays in the title.
  EXPECT_EQ(FromUrl(u"http://h/p/name.vgp?x=1"), u"name.vgp?x=1");
}

TEST_F(DocumentNamingTest, ALongNameIsCutToTheTitleSize) {
  // The cut at the title size drops the extension, so the copy suffix below goes at the very end.
  std::u16string url = u"http://h/" + std::u16string(300, u'n') + u".vgp";
  const std::u16string title = FromUrl(url.c_str());
  EXPECT_EQ(title.size(), kUntitledNameCapacity - 1);
  // Its copy title is longer than the untitled size, so the buffer is larger.
  host_.open.insert(title);
  EXPECT_EQ(FromUrl(url.c_str()), title + u"的副本");
  // A copy title is cut to its own size.
  const std::u16string longName = std::u16string(240, u'm') + u".vgp";
  EXPECT_EQ(Unique(longName.c_str()), std::u16string(240, u'm') + u"的副本.vgp");
  const std::u16string longer = std::u16string(250, u'm') + u".vgp";
  // 250 + 3 + 4 characters make 257. The cut leaves 255, so only ".v" remains of the extension.
  EXPECT_EQ(Unique(longer.c_str()), std::u16string(250, u'm') + u"的副本.v");
}

TEST_F(DocumentNamingTest, OnlyAFourCharacterSuffixAfterADotIsAnExtension) {
  EXPECT_EQ(Unique(u"graph.vgp"), u"graph的副本.vgp");
  // The dot needs something before it: a title that is nothing but ".vgp" counts as a name, and
  // the suffix follows it.
  EXPECT_EQ(Unique(u".vgp"), u".vgp的副本");
  EXPECT_EQ(Unique(u"notes"), u"notes的副本");
  EXPECT_EQ(Unique(u"a.txt"), u"a的副本.txt");
}

TEST(DocumentExtension, MatchesOnlyTheLowerCaseExtension) {
  const char16_t* text = u".vgp and more";
  // The answer points just past the four matched characters, and whatever follows them is ignored.
  EXPECT_EQ(MatchDocumentExtension(text), text + 4);
  EXPECT_EQ(MatchDocumentExtension(u".VGP"), nullptr);
  EXPECT_EQ(MatchDocumentExtension(u".vg"), nullptr);
  EXPECT_EQ(MatchDocumentExtension(u"vgp."), nullptr);
}

}  // namespace
}  // namespace vgp::testing
