// Which characters a family lacks, found once through the glyph probe: the
// Symbol codes that stand in, the bitmap rule, and keywords of missing characters.

#include <gtest/gtest.h>

#include <string>

#include "platform/drawing/font_coverage.h"
#include "platform/drawing/font_texts.h"
#include "platform/drawing/symbol_code_table.h"

namespace vgp {
namespace {

// Checks symbol fallback and keyword lookup against made-up families, so no real font is needed.
// The fixture installs a probe and a keyword list through global setters, and the tests then ask
// for a character's code or keyword in a family. This counter, reset before each test, shows how
// often the probe was consulted.
int g_probeCalls = 0;

// "Greekless" lacks every Greek letter and ∀; "Complete" lacks nothing.
bool ProbeByName(const FontRecord& record, std::span<char16_t> chars) {
  ++g_probeCalls;
  if (record.name != u"Greekless") return false;
  bool any = false;
  // The probe answers in place: a missing character is overwritten with 0 and the rest stay. α
  // (0x03B1) falls in the range and is zeroed, ≤ (0x2264) is kept.
  for (char16_t& ch : chars) {
    if ((ch >= 0x0391 && ch <= 0x03C9) || ch == u'∀') {
      ch = 0;
      any = true;
    }
  }
  return any;
}

std::u16string Keywords(int list, int item) {
  if (list != 23) return u"";
  // Each keyword is followed by its character, so item 2 is {forall} and item 3 is ∀.
  static const char16_t* const kPairs[] = {u"{alpha}", u"α", u"{forall}", u"∀", u"{le}", u"≤", u""};
  return item < 7 ? kPairs[item] : u"";
}

std::u16string KeywordOf(char16_t ch, const FontRecord& record) {
  const auto keyword = KeywordForMissingChar(ch, record);
  return keyword ? std::u16string(*keyword) : u"(none)";
}

class FontCoverage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The setter hands back the probe it replaces, which TearDown needs to restore.
    previous_ = SetMissingGlyphProbe(ProbeByName);
    SetFontTextSource({nullptr, Keywords});
    g_probeCalls = 0;
  }
  void TearDown() override {
    SetMissingGlyphProbe(previous_);
    SetFontTextSource({});
  }
  static FontRecord Family(std::u16string name, int32_t type = kTrueTypeFont) {
    FontRecord r;
    r.name = std::move(name);
    r.fontType = type;
    return r;
  }
  MissingGlyphProbe previous_ = nullptr;
};

TEST_F(FontCoverage, MissingFallbackCharactersGetTheirSymbolCodes) {
  const FontRecord greekless = Family(u"Greekless");
  const FontRecord complete = Family(u"Complete");
  struct Case {
    char16_t ch;
    uint16_t greekless, complete;
  } cases[] = {{u'α', 97, 0}, {u'θ', 113, 0}, {u'∀', 34, 0}, {u'≤', 0, 0}, {u'A', 0, 0}, {u'中', 0, 0}};
  // Twelve lookups over two families cost four probe calls in the end, so answers must be kept per
  // family.
  for (const Case& c : cases) {
    EXPECT_EQ(SymbolFallbackCode(c.ch, greekless), c.greekless) << static_cast<int>(c.ch);
    EXPECT_EQ(SymbolFallbackCode(c.ch, complete), c.complete) << static_cast<int>(c.ch);
  }
  // Each family probed once for the fallback set and once for the keywords.
  EXPECT_EQ(g_probeCalls, 4);
}

TEST_F(FontCoverage, ABitmapFamilyLackingAnyFallsBackForEverythingPastLatinOne) {
  const FontRecord bitmap = Family(u"Greekless", kRasterFont);
  // The probe reports ≤ as present, yet a raster family that lacks anything gives it up too: 163
  // here, against 0 for the TrueType family above.
  EXPECT_EQ(SymbolFallbackCode(u'≤', bitmap), 163);
  EXPECT_EQ(SymbolFallbackCode(u'–', bitmap), kSymbolMinusCode);
  EXPECT_EQ(SymbolFallbackCode(u'±', bitmap), 0);  // Latin-1 stays
  const FontRecord completeBitmap = Family(u"Complete", kRasterFont);
  EXPECT_EQ(SymbolFallbackCode(u'≤', completeBitmap), 0);
}

TEST_F(FontCoverage, KeywordsOnlyForCharactersTheFamilyLacks) {
  const FontRecord greekless = Family(u"Greekless");
  EXPECT_EQ(KeywordOf(u'α', greekless), u"{alpha}");
  EXPECT_EQ(KeywordOf(u'∀', greekless), u"{forall}");
  // ≤ has the keyword {le}, but this family can show it, so no keyword is given.
  EXPECT_EQ(KeywordOf(u'≤', greekless), u"(none)");
  EXPECT_EQ(KeywordOf(u'β', greekless), u"(none)");  // no keyword
  // A family that lacks no keyword character keeps every character.
  const FontRecord complete = Family(u"Complete");
  EXPECT_EQ(KeywordOf(u'α', complete), u"(none)");
}

TEST_F(FontCoverage, WithoutAProbeEveryFamilyShowsEverything) {
  // With a null probe nothing counts as missing, so α gets 0 here instead of 97.
  SetMissingGlyphProbe(nullptr);
  const FontRecord greekless = Family(u"Greekless");
  EXPECT_EQ(SymbolFallbackCode(u'α', greekless), 0);
  EXPECT_EQ(KeywordOf(u'α', greekless), u"(none)");
  EXPECT_EQ(g_probeCalls, 0);
}

}  // namespace
}  // namespace vgp
