// The Symbol fallback with the installed fonts: what the Liberation families
// lack, runs cut and measured through the Qt port, and captions drawn through
// the styled-text engine compared with small stored images. Set
// VGP_WRITE_REFERENCES=1 to write the images anew (then look at them before
// keeping them).

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <cmath>
#include <cstdlib>
#include <string>

#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_memory.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "platform/drawing/font_coverage.h"
#include "platform/drawing/font_face_map.h"
#include "platform/drawing/qt_graphics_port.h"
#include "platform/drawing/qt_system_fonts.h"
#include "platform/drawing/styled_runs.h"
#include "platform/drawing/system_font_list.h"
#include "support/qt_test_application.h"
#include "tests_source_dir.h"

namespace vgp {
namespace {

class QtFontFallback : public ::testing::Test {
 protected:
  void SetUp() override {
    vgp::testing::EnsureGuiApplication();
    ASSERT_TRUE(EnumerateSystemFonts());
    arial_ = FindFontIndexByName(u"Arial") + 1;
    simsun_ = FindFontIndexByName(u"SimSun") + 1;
    ASSERT_GT(arial_, 1);
    ASSERT_GT(simsun_, 1);
  }
  void TearDown() override {
    SetMissingGlyphProbe(nullptr);
    SystemFonts().Reset(0);
  }
  int32_t arial_ = 0;
  int32_t simsun_ = 0;
};

TEST_F(QtFontFallback, TheLiberationSansFamilyLacksTheQuantifiersButHasGreek) {
  const FontRecord& arial = FontRecordAt(arial_);
  EXPECT_EQ(SymbolFallbackCode(u'∀', arial), 34);
  EXPECT_EQ(SymbolFallbackCode(u'∃', arial), 36);
  EXPECT_EQ(SymbolFallbackCode(u'α', arial), 0);
  EXPECT_EQ(SymbolFallbackCode(u'≤', arial), 0);
  EXPECT_FALSE(KeywordForMissingChar(u'α', arial).has_value());
  // The Symbol stand-in itself lacks none of them.
  const FontRecord& symbol = FontRecordAt(SystemFonts().SymbolIndex() + 1);
  EXPECT_EQ(symbol.name, u"Symbol");
  EXPECT_EQ(SymbolFallbackCode(u'∀', symbol), 0);
}

TEST_F(QtFontFallback, ARunIsMeasuredAsItsPiecesAndItsCookieLearnsWhichItNeeds) {
  QtGraphicsPort port;
  ASSERT_TRUE(port.BeginMeasuring());
  PortFont font;
  font.fontIndex = arial_;
  font.size = 12;
  port.SelectTextFont(font, 0);
  TextRunCookie cookie = 1;
  const int width = MeasureStyledRun(port, arial_, &cookie, u"x∀y");
  EXPECT_EQ(RunCookieState(cookie), kRunNeedsSymbolFont);
  EXPECT_EQ(width, port.MeasureText(u"x") + port.MeasureSymbolText("\x22") + port.MeasureText(u"y"));
  // The quantifier is as wide as in the Symbol stand-in at 12 pixels: a
  // style's size is its height in pixels.
  QFont dejaVu(QString::fromUtf16(SymbolFallbackFace().data(), static_cast<qsizetype>(SymbolFallbackFace().size())));
  dejaVu.setPixelSize(12);
  EXPECT_EQ(port.MeasureSymbolText("\x22"), QFontMetrics(dejaVu).horizontalAdvance(QChar(0x2200)));
  TextRunCookie latin = 1;
  EXPECT_EQ(MeasureStyledRun(port, arial_, &latin, u"xy"), port.MeasureText(u"xy"));
  EXPECT_EQ(RunCookieState(latin), kRunInOwnFont);
  port.EndMeasuring();
}

TEST_F(QtFontFallback, TheScreenResolutionIsThePrimaryScreens) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int expected = screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
  EXPECT_EQ(SystemFonts().ScreenResolution(), expected);
}

constexpr int kImageWidth = 64;
constexpr int kImageHeight = 24;

QImage RenderCaption(int32_t fontField, std::u16string_view text) {
  QtGraphicsPort port;
  SketchColorScheme scheme;
  scheme.background = 0xFFFFFF;
  port.SetColorScheme(scheme);
  port.clipRect = {0, 0, kImageWidth, kImageHeight};
  port.SetBackBufferSize(kImageWidth, kImageHeight);
  port.BeginPortFrame(nullptr, nullptr);
  MfsNode* tree = CreateTextNode(nullptr, text);
  TextDrawState state;
  state.port = &port;
  state.style[kStyleFont] = static_cast<int16_t>(fontField);
  state.style[kStyleSize] = 12;
  state.penX = 2;
  state.penY = 18;
  DrawMfsTree(tree, state, nullptr);
  FreeMfsNode(tree);
  port.EndPortFrame();
  return port.BackBuffer().convertToFormat(QImage::Format_ARGB32);
}

// Pixels whose darkness differs by more than a third of the range. Text edges
// move a little between FreeType versions; a glyph drawn from another font or
// in another place changes many pixels.
int DifferingPixels(const QImage& a, const QImage& b) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 85) ++differing;
    }
  }
  return differing;
}

constexpr int kAllowedDifferingPixels = 12;

struct CaptionReference {
  const char* name;
  std::u16string_view face;
  std::u16string_view text;
};

constexpr CaptionReference kCaptions[] = {
    {"caption_latin_symbol", u"Arial", u"x∀y≤2"},
    {"caption_chinese", u"SimSun", u"中文ab"},
};

TEST_F(QtFontFallback, CaptionsMatchTheirStoredImages) {
  const std::string dir = std::string(VGP_TESTS_SOURCE_DIR) + "/platform/drawing/reference/";
  const bool write = std::getenv("VGP_WRITE_REFERENCES") != nullptr;
  for (const CaptionReference& c : kCaptions) {
    const QImage rendered = RenderCaption(FindFontIndexByName(c.face) + 1, c.text);
    const QString path = QString::fromStdString(dir + c.name + ".png");
    if (write) {
      ASSERT_TRUE(rendered.save(path)) << c.name;
      continue;
    }
    const QImage stored = QImage(path).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(stored.isNull()) << "missing " << path.toStdString();
    ASSERT_EQ(stored.size(), rendered.size()) << c.name;
    EXPECT_LE(DifferingPixels(stored, rendered), kAllowedDifferingPixels) << c.name;
  }
}

// Guards the comparison: the same caption with its symbol left to the run's
// own font, or moved by a pixel, must not pass.
TEST_F(QtFontFallback, ACaptionOffByAGlyphOrAPixelFailsTheComparison) {
  const QImage good = RenderCaption(arial_, u"x∀y≤2");
  EXPECT_GT(DifferingPixels(good, RenderCaption(arial_, u"x∃y≤2")), kAllowedDifferingPixels);
  QImage moved(good.size(), good.format());
  moved.fill(Qt::white);
  for (int y = 0; y < good.height(); ++y) {
    for (int x = 1; x < good.width(); ++x) moved.setPixel(x, y, good.pixel(x - 1, y));
  }
  EXPECT_GT(DifferingPixels(good, moved), kAllowedDifferingPixels);
}

TEST_F(QtFontFallback, AChineseCaptionKeepsItsInkWithinItsMeasuredWidth) {
  const QImage image = RenderCaption(simsun_, u"中文");
  int right = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) right = std::max(right, x);
    }
  }
  // Two 12-pixel characters from x = 2.
  EXPECT_GT(right, 2 + 12);
  EXPECT_LT(right, 2 + 24);
}

}  // namespace
}  // namespace vgp
