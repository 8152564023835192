// Text measured in the installed Liberation and Noto fonts through the Qt
// port, with the Symbol stand-in and the CJK family behind a face.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>

#include "platform/drawing/qt_graphics_port.h"
#include "platform/drawing/qt_system_fonts.h"
#include "platform/drawing/system_font_list.h"
#include "platform/services/qt_platform_services.h"
#include "support/qt_test_application.h"

namespace vgp {
namespace {

class QtSystemFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    vgp::testing::EnsureGuiApplication();
    ASSERT_TRUE(EnumerateSystemFonts());
    ASSERT_TRUE(port_.BeginMeasuring());
  }
  void TearDown() override {
    port_.EndMeasuring();
    SystemFonts().Reset(0);
  }
  // 12 points are 16 pixels.
  int Measure(std::u16string_view face, std::u16string_view text, int size = 12) {
    PortFont font;
    font.fontIndex = FindFontIndexByName(face) + 1;
    font.size = size;
    port_.SelectTextFont(font, 0);
    return port_.MeasureText(text);
  }
  QtGraphicsPort port_;
};

TEST_F(QtSystemFonts, DocumentFacesAreListedAndDrawnWithTheirStandIns) {
  struct Case {
    std::u16string_view face;
    const char* family;
  };
  for (const Case& c : {Case{u"Arial", "Liberation Sans"}, Case{u"Times New Roman", "Liberation Serif"},
                        Case{u"Courier New", "Liberation Mono"}, Case{u"SimSun", "Noto Serif CJK SC"},
                        Case{u"SimHei", "Noto Sans CJK SC"}, Case{u"Liberation Sans", "Liberation Sans"}}) {
    const int32_t index = FindFontIndexByName(c.face);
    ASSERT_GT(index, 0) << c.family;
    PortFont key;
    key.fontIndex = index + 1;
    EXPECT_EQ(QFontInfo(QtFontForPortFont(key)).family().toStdString(), c.family);
  }
  EXPECT_EQ(SystemFonts()[SystemFonts().ArialIndex()].name, u"Arial");
  EXPECT_EQ(SystemFonts()[SystemFonts().TimesIndex()].name, u"Times New Roman");
}

// The preference defaults ask the installed services for their faces.
TEST_F(QtSystemFonts, ThePlatformServicesFindTheListedFaces) {
  QtPlatformServices services;
  InstallPlatformServices(&services);
  EXPECT_EQ(FirstInstalledFace(u"Segoe UI|Arial"), FindFontIndexByName(u"Segoe UI"));
  EXPECT_EQ(FirstInstalledFace(u"No Such Face|arial"), FindFontIndexByName(u"Arial"));
  EXPECT_GT(FirstInstalledFace(u"No Such Face|arial"), 0);
  EXPECT_EQ(FirstInstalledFace(u"No Such Face"), 0);
  InstallPlatformServices(nullptr);
}

TEST_F(QtSystemFonts, ListIsSortedWithEachFamilyOnce) {
  const SystemFontList& list = SystemFonts();
  ASSERT_GT(list.Count(), 10);
  for (int32_t i = 2; i < list.Count(); ++i) EXPECT_LT(list[i - 1].name, list[i].name);
  EXPECT_FALSE(list[0].name.empty());
  const FontRecord& serif = list[FindFontIndexByName(u"Liberation Serif")];
  EXPECT_EQ(serif.flags & kFontRoman, kFontRoman);
  const FontRecord& mono = list[FindFontIndexByName(u"Liberation Mono")];
  EXPECT_EQ(mono.flags & kFontFixedPitch, kFontFixedPitch);
}

// Advance widths in font units of the fonts the packages install: Liberation
// Sans and Serif on 2048 units, Noto CJK on 1000 (every ideograph a full em).
// A style's size is its height in pixels: size 12 is an em of 12 pixels.
// Hinting rounds each advance to whole pixels, so a Latin string may differ
// from the unhinted sum by half a pixel a character.
TEST_F(QtSystemFonts, MeasuresKnownStringsInTheInstalledFonts) {
  struct Case {
    std::u16string_view face, text;
    double units, em;
  };
  const Case cases[] = {
      {u"Arial", u"Hello", 1479 + 1139 + 455 + 455 + 1139, 2048},
      {u"Arial", u"Wii", 1933 + 455 + 455, 2048},
      {u"Times New Roman", u"Hello", 1479 + 909 + 569 + 569 + 1024, 2048},
      {u"SimSun", u"\u4E2D\u6587", 2000, 1000},
      {u"SimHei", u"\u51E0\u4F55\u753B\u677F", 4000, 1000},
  };
  for (const Case& c : cases) {
    const double unhinted = c.units * 12 / c.em;
    EXPECT_NEAR(Measure(c.face, c.text), unhinted, 0.5 * c.text.size() + 0.5)
        << std::string(c.face.begin(), c.face.end());
  }
  // Ideographs are whole ems: exact at any size.
  EXPECT_EQ(Measure(u"SimSun", u"\u4E2D\u6587", 12), 24);
  EXPECT_EQ(Measure(u"SimSun", u"\u4E2D\u6587", 24), 48);
}

TEST_F(QtSystemFonts, CharactersTheFaceLacksComeFromTheSymbolAndCjkFamilies) {
  // Liberation Sans has no "for all" or "element of"; the Symbol stand-in (DejaVu Sans, whose math characters are
  // Unicode-mapped) has.
  QFont symbol(QStringLiteral("DejaVu Sans"));
  symbol.setPixelSize(12);
  const QFontMetrics symbolMetrics(symbol);
  for (std::u16string_view ch : {u"\u2200", u"\u2208", u"\u2203"}) {
    const QString text = QString::fromUtf16(ch.data(), 1);
    ASSERT_TRUE(symbolMetrics.inFont(text.front()));
    EXPECT_EQ(Measure(u"Arial", ch), symbolMetrics.horizontalAdvance(text));
  }
  // An ideograph in a Latin face is a full em from the CJK family.
  EXPECT_EQ(Measure(u"Arial", u"\u4E2D"), 12);
  EXPECT_EQ(Measure(u"Arial", u"A\u4E2D\u2200"), Measure(u"Arial", u"A") + 12 + Measure(u"Arial", u"\u2200"));
}

TEST_F(QtSystemFonts, AChineseRunDrawsInkWhereItWasMeasured) {
  QImage image(80, 24, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  port_.EndMeasuring();
  ASSERT_TRUE(port_.BeginOnDevice(&image));
  const int width = Measure(u"SimSun", u"\u4E2D\u6587");
  port_.DrawText(2, 18, u"\u4E2D\u6587");
  port_.EndOnDevice();
  ASSERT_TRUE(port_.BeginMeasuring());
  int left = image.width(), right = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  ASSERT_GE(right, 0) << "nothing drawn";
  EXPECT_GE(left, 2);
  EXPECT_LE(right, 2 + width);
  EXPECT_GT(right - left, width / 2);
}

}  // namespace
}  // namespace vgp
