// Logical fonts of run fonts with the width rule, and the interface faces.

#include <gtest/gtest.h>

#include <string>

#include "platform/drawing/font_texts.h"
#include "platform/drawing/style_log_font.h"
#include "platform/drawing/system_font_list.h"
#include "platform/drawing/ui_font_faces.h"

namespace vgp {
namespace {

// Checks how logical fonts are filled from run fonts, which faces the interface picks, and how a
// font list keeps its screen resolution. The fixture fills the program's font list and swaps in a
// fixed width probe and text source, so the results do not depend on the machine. All three are
// shared state, which is why teardown resets them. This probe answers 7 only while the font's
// width is still 0, so measuring after the width was set would show up as -1.
int32_t AverageSeven(const LogFont& font) { return font.width == 0 ? 7 : -1; }

std::u16string Texts(uint16_t id) {
  if (id == 1432) return u"Segoe UI|Arial";
  if (id == 1358) return u"Tahoma";
  return u"";
}

class StyleLogFont : public ::testing::Test {
 protected:
  void SetUp() override {
    SystemFontList& list = SystemFonts();
    list.Reset(0);
    for (const char16_t* name : {u"Arial", u"Symbol", u"Tahoma"}) {
      FontRecord r;
      r.name = name;
      r.charSet = r.name == u"Symbol" ? kSymbolCharSet : 0;
      list.AddEnumerated(r);
    }
    list.FindDefaultFonts();
    // The call hands back the probe it replaces, which TearDown needs.
    previous_ = SetAverageCharWidthProbe(AverageSeven);
    SetFontTextSource({Texts, nullptr});
  }
  void TearDown() override {
    SetAverageCharWidthProbe(previous_);
    SetFontTextSource({});
    SystemFonts().Reset(0);
  }
  AverageCharWidthProbe previous_ = nullptr;
};

TEST_F(StyleLogFont, HeightWeightSlantUnderlineAndFaceOfTheListEntry) {
  PortFont font;
  // Fields count from 1: Tahoma as entry 0 is field 1, Arial is 2 and Symbol is 3.
  font.fontIndex = 3;  // Symbol
  font.size = 17;
  font.italic = true;
  font.underline = true;
  LogFont log;
  LogFontFromPortFont(font, log);
  // As in GDI, a negative height means the character height, not the cell height.
  EXPECT_EQ(log.height, -17);
  EXPECT_EQ(log.weight, kNormalWeight);
  EXPECT_TRUE(log.italic);
  EXPECT_TRUE(log.underline);
  EXPECT_EQ(log.face, u"Symbol");
  EXPECT_EQ(log.charSet, kSymbolCharSet);
  EXPECT_EQ(log.width, 0);
  // A field beyond the list names entry 0, the default family.
  font.fontIndex = 40;
  font.bold = true;
  LogFontFromPortFont(font, log);
  EXPECT_EQ(log.face, u"Tahoma");
  EXPECT_EQ(log.weight, kBoldWeight);
}

TEST_F(StyleLogFont, CondensedAndExpandedWidthsComeFromTheAverageWidth) {
  struct Case {
    // The divisions drop the remainder: 61 / 10 gives 6 and 37 / 4 gives 9.
    int widthMode;
    int32_t width;
  } cases[] = {{1, 0}, {2, 6}, {3, 9}};  // (8 x 7 + 5) / 10 and (5 x 7 + 2) / 4
  for (const Case& c : cases) {
    PortFont font;
    font.widthMode = c.widthMode;
    LogFont log;
    LogFontFromPortFont(font, log);
    EXPECT_EQ(log.width, c.width) << c.widthMode;
  }
}

TEST_F(StyleLogFont, InterfaceFacesTakeTheFirstInstalledOrTheirFallbacks) {
  // Segoe UI comes first in the text but is not in the list, so Arial is taken.
  EXPECT_EQ(GetDefaultUiFontFace(), u"Arial");
  // A name that is given is used as it stands, even though the list lacks it.
  EXPECT_EQ(GetStatusBarFontFace(u"Noto Sans"), u"Noto Sans");
  EXPECT_EQ(GetStatusBarFontFace(u""), u"Tahoma");
  SystemFonts().Reset(0);
  EXPECT_EQ(GetDefaultUiFontFace(), u"MS Sans Serif");
}

TEST(ScreenResolution, KeptAsGivenAndNinetySixWithoutAScreen) {
  SystemFontList list;
  EXPECT_EQ(list.ScreenResolution(), 96);
  list.SetScreenResolution(144);
  EXPECT_EQ(list.ScreenResolution(), 144);
  list.SetScreenResolution(0);
  EXPECT_EQ(list.ScreenResolution(), 96);
}

}  // namespace
}  // namespace vgp
